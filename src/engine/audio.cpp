// The engine's audio requests: what plays on the music channel, the ambient player and the
// sound effects, and the two volumes, told to the run's outputs.
#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/run.h"
#include "engine/audio_recorder.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/resources.h"
#include "engine/settings_file.h"

namespace qm::engine {

namespace {

// Keeps one run's audio state and turns each request into a change of that state followed by a
// call to the outputs. The public functions fetch the state through State(), and those that change
// what is heard pass on the request with Tell(). Music and ambient each carry a generation number:
// starting, stopping or unloading raises it, so that a fade's posted end can see that it is out of
// date and do nothing. Looped sounds are kept by handle until stopped, while one-shot sounds are
// only announced. InitAudio supplies the description that ids are checked against, but a missing
// or incomplete one blocks no sound.
struct AudioState {
  std::string ambient_folder;
  std::string environmental_folder;
  std::string effects_description;
  // The file of each sound id the description names (a resource path); none read means every id
  // is taken as it comes.
  std::optional<std::map<std::string, std::string>> described;
  std::set<std::string> undescribed_noted;
  MusicInfo music;
  int music_generation = 0;  // a fade's end stops only the track it faded
  AmbientInfo ambient;
  int ambient_generation = 0;
  double music_volume = kMaxVolume;
  double sound_volume = kMaxVolume;
  std::map<int, std::string> looped_sounds;
  int next_sound = 1;
  // Must stand before outputs, whose initializer takes its address. A copied or moved state would
  // still point at the old object's recorder.
  AudioRecorder recorder;
  // Who hears the requests: the recorder, then the outputs added (a window's mixer).
  std::vector<AudioOutput*> outputs{&recorder};
};

AudioState& State() {
  return Run().Get<AudioState>();
}

// Tells every output of the run, the recorder first.
template <class Request>
void Tell(AudioState& s, const Request& request) {
  // Goes by index, so an output added from inside a request does not invalidate the loop.
  for (std::size_t i = 0; i < s.outputs.size(); ++i) request(*s.outputs[i]);
}

double ClampVolume(double v) {
  // NaN passes through std::clamp unchanged, as its comparisons are all false, so it is turned to
  // silence here.
  if (std::isnan(v)) return 0;
  return std::clamp(v, 0.0, kMaxVolume);
}

// The folder part of a resource path, with its slash ("assets/audio/sound/"); empty for none.
std::string FolderOf(const std::string& path) {
  // The slash is kept so that a file name can be appended directly: "a/b/c.ini" gives "a/b/".
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Reads the sound ids of the description's [effects] and [music] sections with their files (beside
// the description); nothing when the file cannot be found or read (logged).
std::optional<std::map<std::string, std::string>> ReadDescription(const std::string& path) {
  std::optional<std::string> file = FindResourceFile(path);
  std::optional<std::string> text = file ? ReadFile(*file) : std::nullopt;
  if (!text) {
    LogWarning("[audio] sound effects description not found: " + path);
    return std::nullopt;
  }
  const SettingsFile description = SettingsFile::Parse(*text);
  for (const auto& bad : description.bad_lines()) {
    LogWarning("[audio] " + path + ":" + std::to_string(bad.line) +
               ": expected \"[section]\" or \"sound_id = file\", line skipped: " + bad.text);
  }
  std::map<std::string, std::string> files;
  // Music is read last, so an id named in both sections ends with its music file.
  for (const char* section : {"effects", "music"})
    for (const std::string& id : description.Keys(section))
      files[id] = FolderOf(path) + description.Get(section, id).value_or("");
  return files;
}

// Notes once a sound id the description does not name; it is still recorded as played.
void CheckDescribed(AudioState& s, const std::string& sound_id) {
  // Without a description there is nothing to check against, so no id is reported.
  if (!s.described || s.described->count(sound_id) != 0) return;
  // insert() reports true only for an id not yet in the set, which keeps a repeated sound from
  // filling the log.
  if (s.undescribed_noted.insert(sound_id).second)
    LogWarning("[audio] sound not in the effects description: " + sound_id);
}

}  // namespace

void InitAudio(const std::string& ambient_folder, const std::string& environmental_folder,
               const std::string& effects_description) {
  auto& s = State();
  s.ambient_folder = ambient_folder;
  s.environmental_folder = environmental_folder;
  s.effects_description = effects_description;
  s.described = ReadDescription(effects_description);
  // The ids noted belong to the previous description; against the new one each may be logged
  // again.
  s.undescribed_noted.clear();
  Tell(s, [&](AudioOutput& o) { o.Init(effects_description); });
}

bool IsSoundDescribed(const std::string& sound_id) {
  const auto& described = State().described;
  return !described || described->count(sound_id) != 0;
}

std::optional<std::string> SoundFile(const std::string& sound_id) {
  const auto& described = State().described;
  // No description and an unknown id both give none here, though IsSoundDescribed tells them
  // apart: true for the first, false for the second.
  if (!described) return std::nullopt;
  const auto found = described->find(sound_id);
  if (found == described->end()) return std::nullopt;
  return found->second;
}

const std::string& AmbientSoundsFolder() {
  return State().ambient_folder;
}
const std::string& EnvironmentalFolder() {
  return State().environmental_folder;
}
const std::string& SoundEffectsDescription() {
  return State().effects_description;
}

void PlayMusic(const std::string& track, double fade_in_ms, double gain, bool loop) {
  auto& s = State();
  CheckDescribed(s, track);
  // Cuts off a pending fade: if it was posted under generation 3, this makes it 4, and its
  // callback returns without stopping the new track.
  ++s.music_generation;
  s.music = MusicInfo{track, loop, false, fade_in_ms, gain, s.music_volume};
  Tell(s, [&](AudioOutput& o) { o.MusicStarted(track, fade_in_ms, gain, loop); });
}

void FadeOutMusic(double ms) {
  auto& s = State();
  // A second call during a fade neither restarts nor shortens it, and the outputs are not told
  // again.
  if (s.music.track.empty() || s.music.fading_out) return;
  s.music.fading_out = true;
  Tell(s, [&](AudioOutput& o) { o.MusicFading(s.music.track, ms); });
  int generation = s.music_generation;
  // At game time 5000 a fade of 1000 ms ends at 6000. A negative length counts as 0, and even then
  // the stop comes through the posted callback, with the track still current and marked as fading
  // until it runs.
  PostAt(GameTimeMs() + std::max(0.0, ms), [generation] {
    // The state is fetched anew because the callback runs after this function has returned; only
    // the generation number is captured, by value.
    auto& st = State();
    if (st.music_generation != generation) return;
    StopMusic();
  });
}

void StopMusic() {
  auto& s = State();
  if (s.music.track.empty()) return;
  // Copied because the reset below empties the track name before the outputs are told which one
  // stopped.
  const std::string track = s.music.track;
  ++s.music_generation;
  s.music = MusicInfo{};
  Tell(s, [&](AudioOutput& o) { o.MusicStopped(track); });
}

MusicInfo CurrentMusic() {
  return State().music;
}

void SetMusicVolume(double volume) {
  auto& s = State();
  s.music_volume = ClampVolume(volume);
  // Keeps CurrentMusic() in step with the channel; PlayMusic gives the next track the same stored
  // volume.
  s.music.volume = s.music_volume;
  Tell(s, [&](AudioOutput& o) { o.MusicVolumeChanged(s.music_volume); });
}

double MusicVolume() {
  return State().music_volume;
}

void SetSoundVolume(double volume) {
  auto& s = State();
  s.sound_volume = ClampVolume(volume);
  Tell(s, [&](AudioOutput& o) { o.SoundVolumeChanged(s.sound_volume); });
}

double SoundVolume() {
  return State().sound_volume;
}

bool LoadAmbient(const std::string& description, const std::string& sounds_folder) {
  auto& s = State();
  // Comes before the checks, so a refused or missing description leaves nothing loaded rather than
  // the old one.
  UnloadAmbient();
  // An empty folder is accepted and skips the path check.
  if (!sounds_folder.empty() && !IsSafeRelativePath(sounds_folder)) {
    LogError("[audio] refused ambient sounds folder \"" + sounds_folder + "\"");
    return false;
  }
  if (!FindResourceFile(description)) {
    LogError("[audio] ambient description not found: " + description);
    return false;
  }
  ++s.ambient_generation;
  s.ambient = AmbientInfo{description, sounds_folder, false, false};
  Tell(s, [&](AudioOutput& o) { o.AmbientLoaded(description, sounds_folder); });
  return true;
}

void PlayAmbient() {
  auto& s = State();
  if (s.ambient.description.empty()) {
    LogWarning("[audio] no ambient description loaded to play");
    return;
  }
  // Playing again during a fade cancels the fade's end, which would otherwise mark the restarted
  // ambient as stopped.
  ++s.ambient_generation;
  s.ambient.playing = true;
  s.ambient.fading_out = false;
  Tell(s, [&](AudioOutput& o) { o.AmbientStarted(s.ambient.description); });
}

void FadeOutAmbient(double ms) {
  auto& s = State();
  if (!s.ambient.playing || s.ambient.fading_out) return;
  Tell(s, [&](AudioOutput& o) { o.AmbientFading(s.ambient.description, ms); });
  // With no length to wait for, the state changes at once and no callback is posted. The outputs
  // have already been told, with the length as given.
  if (ms <= 0) {
    s.ambient.playing = false;
    return;
  }
  s.ambient.fading_out = true;
  int generation = s.ambient_generation;
  PostAt(GameTimeMs() + ms, [generation] {
    auto& st = State();
    // The ambient was started again, unloaded or replaced during the fade, so its flags are no
    // longer this fade's to change.
    if (st.ambient_generation != generation) return;
    st.ambient.playing = false;
    st.ambient.fading_out = false;
  });
}

void UnloadAmbient() {
  auto& s = State();
  if (s.ambient.description.empty()) return;
  // Saved before the reset, since the outputs need the name of what was unloaded.
  const std::string description = s.ambient.description;
  ++s.ambient_generation;
  s.ambient = AmbientInfo{};
  Tell(s, [&](AudioOutput& o) { o.AmbientUnloaded(description); });
}

AmbientInfo CurrentAmbient() {
  return State().ambient;
}

int PlaySound(const std::string& sound_id, bool loop) {
  auto& s = State();
  CheckDescribed(s, sound_id);
  int handle = s.next_sound++;
  // Only looped sounds are remembered, so StopSound does nothing with the handle of a one-shot.
  // Handles count up from 1, and one-shots use up numbers too.
  if (loop) s.looped_sounds[handle] = sound_id;
  Tell(s, [&](AudioOutput& o) { o.SoundStarted(handle, sound_id, loop); });
  return handle;
}

void StopSound(int handle) {
  auto& s = State();
  auto it = s.looped_sounds.find(handle);
  if (it == s.looped_sounds.end()) return;
  const std::string id = it->second;
  s.looped_sounds.erase(it);
  Tell(s, [&](AudioOutput& o) { o.SoundStopped(handle, id); });
}

void StopAllSounds() {
  auto& s = State();
  // Takes the whole map out first, so the state already shows no loops while the outputs hear of
  // each stop in handle order. The clear() below is needed because a moved-from map has no
  // guaranteed content.
  const std::map<int, std::string> stopped = std::move(s.looped_sounds);
  s.looped_sounds.clear();
  for (const auto& [handle, id] : stopped)
    Tell(s, [&](AudioOutput& o) { o.SoundStopped(handle, id); });
}

std::vector<std::string> PlayingLoopedSounds() {
  std::vector<std::string> out;
  // Handle order is starting order, and an id looping twice is listed twice.
  for (const auto& [handle, id] : State().looped_sounds) out.push_back(id);
  return out;
}

void SetAudioFocus(bool gained) {
  auto& s = State();
  Tell(s, [&](AudioOutput& o) { o.FocusChanged(gained); });
}

void AdvanceAudio(double ms) {
  auto& s = State();
  Tell(s, [&](AudioOutput& o) { o.Advance(ms); });
}

void AddAudioOutput(AudioOutput& output) {
  auto& outputs = State().outputs;
  // An output listed twice would hear every request twice. Only its address is kept, and it is not
  // told of requests made before, InitAudio's included.
  if (std::find(outputs.begin(), outputs.end(), &output) == outputs.end())
    outputs.push_back(&output);
}

void RemoveAudioOutput(AudioOutput& output) {
  auto& outputs = State().outputs;
  // The remaining outputs keep their order; one that was not added changes nothing.
  outputs.erase(std::remove(outputs.begin(), outputs.end(), &output), outputs.end());
}

const std::vector<std::string>& AudioRecord() {
  return State().recorder.lines();
}

void ClearAudioRecord() {
  State().recorder.Clear();
}

}  // namespace qm::engine
