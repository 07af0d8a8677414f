// Recorded audio: music channel, ambient player, sound effects and volumes.
#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/number_text.h"
#include "core/run.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/resources.h"
#include "engine/settings_file.h"

namespace qm::engine {

namespace {

struct AudioState {
  std::string ambient_folder;
  std::string environmental_folder;
  std::string effects_description;
  // The sound ids the description names; none read means every id is taken as it comes.
  std::optional<std::set<std::string>> described;
  std::set<std::string> undescribed_noted;
  MusicInfo music;
  int music_generation = 0;  // a fade's end stops only the track it faded
  AmbientInfo ambient;
  int ambient_generation = 0;
  double music_volume = kMaxVolume;
  double sound_volume = kMaxVolume;
  std::map<int, std::string> looped_sounds;
  int next_sound = 1;
  std::vector<std::string> record;
};

AudioState& State() {
  return Run().Get<AudioState>();
}

constexpr std::size_t kRecordCapacity = 10000;

void Note(AudioState& s, std::string line) {
  if (s.record.size() >= kRecordCapacity) {
    s.record.erase(s.record.begin(), s.record.begin() + kRecordCapacity / 2);
  }
  s.record.push_back(std::move(line));
}

std::string Num(double v) {
  return FormatNumber14(v);
}

double ClampVolume(double v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, 0.0, kMaxVolume);
}

// Reads the sound ids of the description's [effects] and [music] sections; nothing when the file
// cannot be found or read (logged).
std::optional<std::set<std::string>> ReadDescription(const std::string& path) {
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
  std::set<std::string> ids;
  for (const char* section : {"effects", "music"})
    for (const std::string& id : description.Keys(section)) ids.insert(id);
  return ids;
}

// Notes once a sound id the description does not name; it is still recorded as played.
void CheckDescribed(AudioState& s, const std::string& sound_id) {
  if (!s.described || s.described->count(sound_id) != 0) return;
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
  Note(s, "init " + effects_description);
  s.described = ReadDescription(effects_description);
  s.undescribed_noted.clear();
}

bool IsSoundDescribed(const std::string& sound_id) {
  const auto& described = State().described;
  return !described || described->count(sound_id) != 0;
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
  ++s.music_generation;
  s.music = MusicInfo{track, loop, false, fade_in_ms, gain, s.music_volume};
  Note(s, "music play " + track + " " + Num(fade_in_ms) + " " + Num(gain) + (loop ? " loop" : ""));
}

void FadeOutMusic(double ms) {
  auto& s = State();
  if (s.music.track.empty() || s.music.fading_out) return;
  s.music.fading_out = true;
  Note(s, "music fade-out " + s.music.track + " " + Num(ms));
  int generation = s.music_generation;
  PostAt(GameTimeMs() + std::max(0.0, ms), [generation] {
    auto& st = State();
    if (st.music_generation != generation) return;
    StopMusic();
  });
}

void StopMusic() {
  auto& s = State();
  if (s.music.track.empty()) return;
  Note(s, "music stop " + s.music.track);
  ++s.music_generation;
  s.music = MusicInfo{};
}

MusicInfo CurrentMusic() {
  return State().music;
}

void SetMusicVolume(double volume) {
  auto& s = State();
  s.music_volume = ClampVolume(volume);
  s.music.volume = s.music_volume;
  Note(s, "volume music " + Num(s.music_volume));
}

double MusicVolume() {
  return State().music_volume;
}

void SetSoundVolume(double volume) {
  auto& s = State();
  s.sound_volume = ClampVolume(volume);
  Note(s, "volume sound " + Num(s.sound_volume));
}

double SoundVolume() {
  return State().sound_volume;
}

bool LoadAmbient(const std::string& description, const std::string& sounds_folder) {
  auto& s = State();
  UnloadAmbient();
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
  Note(s, "ambient load " + description);
  return true;
}

void PlayAmbient() {
  auto& s = State();
  if (s.ambient.description.empty()) {
    LogWarning("[audio] no ambient description loaded to play");
    return;
  }
  ++s.ambient_generation;
  s.ambient.playing = true;
  s.ambient.fading_out = false;
  Note(s, "ambient play " + s.ambient.description);
}

void FadeOutAmbient(double ms) {
  auto& s = State();
  if (!s.ambient.playing || s.ambient.fading_out) return;
  Note(s, "ambient fade-out " + s.ambient.description + " " + Num(ms));
  if (ms <= 0) {
    s.ambient.playing = false;
    return;
  }
  s.ambient.fading_out = true;
  int generation = s.ambient_generation;
  PostAt(GameTimeMs() + ms, [generation] {
    auto& st = State();
    if (st.ambient_generation != generation) return;
    st.ambient.playing = false;
    st.ambient.fading_out = false;
  });
}

void UnloadAmbient() {
  auto& s = State();
  if (s.ambient.description.empty()) return;
  Note(s, "ambient unload " + s.ambient.description);
  ++s.ambient_generation;
  s.ambient = AmbientInfo{};
}

AmbientInfo CurrentAmbient() {
  return State().ambient;
}

int PlaySound(const std::string& sound_id, bool loop) {
  auto& s = State();
  CheckDescribed(s, sound_id);
  int handle = s.next_sound++;
  if (loop) s.looped_sounds[handle] = sound_id;
  Note(s, (loop ? "sound loop " : "sound ") + sound_id);
  return handle;
}

void StopSound(int handle) {
  auto& s = State();
  auto it = s.looped_sounds.find(handle);
  if (it == s.looped_sounds.end()) return;
  Note(s, "sound stop " + it->second);
  s.looped_sounds.erase(it);
}

void StopAllSounds() {
  auto& s = State();
  for (const auto& [handle, id] : s.looped_sounds) Note(s, "sound stop " + id);
  s.looped_sounds.clear();
}

std::vector<std::string> PlayingLoopedSounds() {
  std::vector<std::string> out;
  for (const auto& [handle, id] : State().looped_sounds) out.push_back(id);
  return out;
}

const std::vector<std::string>& AudioRecord() {
  return State().record;
}

void ClearAudioRecord() {
  State().record.clear();
}

}  // namespace qm::engine
