// The engine's audio: one music channel (start a track, fade out, volume), the ambient player
// (load a description of ambient sounds, play, fade out, unload), sound effects and the two volume
// states (music and sound effects, 0 to kMaxVolume, the scale the save keeps them in). Every
// request is recorded so that tests and the text view can show it; headless nothing is heard, and
// a window adds an output that mixes the requests into sound (engine/audio_output.h). Fades take
// engine game time and finish on a later frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio_output.h"

namespace qm::engine {

inline constexpr double kMaxVolume = 100;
inline constexpr double kDefaultAudioFadeMs = 1000;

struct MusicInfo {
  std::string track;  // empty when no music plays
  bool looped = false;
  bool fading_out = false;
  double fade_in_ms = 0;
  double gain = 1;
  double volume = kMaxVolume;  // the volume the track plays at
};

struct AmbientInfo {
  std::string description;  // the loaded description file; empty when none
  std::string sounds_folder;
  bool playing = false;
  bool fading_out = false;
};

// Sets the folders of the ambient player and reads the sound-effects description (the game calls
// it once at start): an INI file whose sections [effects] and [music] give each sound id its file.
// A description that cannot be found is logged, and then every id plays unchecked; with one, a
// sound or track it does not name is logged once and still plays.
void InitAudio(const std::string& ambient_folder, const std::string& environmental_folder,
               const std::string& effects_description);
// True when the description names the sound id, or when no description was read.
bool IsSoundDescribed(const std::string& sound_id);
// The resource path of the file the description names for a sound id (beside the description:
// "assets/audio/sound/effects/button_click.wav"); none when it names none.
std::optional<std::string> SoundFile(const std::string& sound_id);
const std::string& AmbientSoundsFolder();
const std::string& EnvironmentalFolder();
const std::string& SoundEffectsDescription();

// Starts a track on the music channel, replacing what plays.
void PlayMusic(const std::string& track, double fade_in_ms = 0, double gain = 1, bool loop = true);
// Fades the music out; it stops when the fade ends. A track started meanwhile plays on.
void FadeOutMusic(double ms = kDefaultAudioFadeMs);
void StopMusic();
MusicInfo CurrentMusic();

// Volume states, clamped to 0..kMaxVolume. Setting the music volume also sets the playing track's.
void SetMusicVolume(double volume);
double MusicVolume();
void SetSoundVolume(double volume);
double SoundVolume();

// Loads an ambient description (a resource path, found through the search prefixes) with the
// folder of its sounds; false (logged) when it cannot be found or the path is refused.
bool LoadAmbient(const std::string& description, const std::string& sounds_folder);
void PlayAmbient();
// Fades the ambient sound out (0: at once); the description stays loaded.
void FadeOutAmbient(double ms = kDefaultAudioFadeMs);
void UnloadAmbient();
AmbientInfo CurrentAmbient();

// Plays a sound effect by id; a looped one plays until stopped. Returns its handle.
int PlaySound(const std::string& sound_id, bool loop = false);
void StopSound(int handle);
void StopAllSounds();
// The looped effects playing now.
std::vector<std::string> PlayingLoopedSounds();

// One line per request: "music play <track> <fade> <gain> loop", "music fade-out <track> <ms>",
// "music stop <track>", "volume music <v>", "volume sound <v>", "ambient load <file>",
// "ambient play <file>", "ambient fade-out <file> <ms>", "ambient unload <file>",
// "sound <id>", "sound loop <id>", "sound stop <id>".
const std::vector<std::string>& AudioRecord();
void ClearAudioRecord();

// The application lost or gained the focus: the outputs that make sound hold it meanwhile.
void SetAudioFocus(bool gained);
// The frame's time passes for the outputs (the frame pump calls it as each frame starts).
void AdvanceAudio(double ms);
// An output beside the recorder, told of every later request until it is removed; it outlives
// its place in the run.
void AddAudioOutput(AudioOutput& output);
void RemoveAudioOutput(AudioOutput& output);

}  // namespace qm::engine
