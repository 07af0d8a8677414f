// The background music and the ambient sound set of each screen, and the two volumes. The music of
// a screen depends on the screen and on the player's map skin; while the soundtrack pack is
// missing one default track plays instead, and an ambient set whose pack is missing gives way to a
// default set. A track that the next screen plays too keeps playing across the change of screen.
// The playing itself is the engine's (engine/audio.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/constants/game_constants.h"

namespace qm::AudioManager {

inline constexpr std::string_view AmbientFolder = "assets/audio/ambient/";
inline constexpr std::string_view EnvFolder = "assets/audio/environmental/";
inline constexpr std::string_view DefaultTrack = "qmh_i_want_to_know2_sel_snd";
// The ambient description played while a set's pack is missing (it ships with the game).
inline constexpr std::string_view DefaultAmbients = "default_ambient.tbl";

// The values the engine's music start takes after the track id: fade-in time and gain.
inline constexpr double kMusicFadeInMs = 70;
inline constexpr double kMusicGain = 1.0;

// The data unit of the two tables below: `AudioManager = { Areas = { ... }, Ambients = { ... } }`.
inline constexpr const char* kRowsUnit = "assets/data/scripts/managers/audio_manager";

// One row of `Areas`: a screen's track under the autumn skin and, where a skin changes it, the
// track of that skin.
struct SkinTrack {
  SelectorSkins skin;
  std::string track;
};
struct AreaRow {
  std::string screen_id;
  std::string autumn;  // empty: no music of its own
  std::vector<SkinTrack> skins;
};

// One row of `Ambients`: the description file inside EnvFolder and the pack that holds it (empty:
// the set ships with the game).
struct AmbientRow {
  std::string screen_id;
  std::string path;
  std::string pack_id;
};

struct Rows {
  std::vector<AreaRow> areas;
  std::vector<AmbientRow> ambients;
};

// The rows of the screen, or nothing. The rows are read from kRowsUnit at the first look-up of the
// run; a missing or damaged file is a GameError naming the file.
const AreaRow* FindArea(std::string_view screen_id);
const AmbientRow* FindAmbient(std::string_view screen_id);

// The track of a screen under the current map skin; the default track while content packs are in
// use and the soundtrack pack is not complete; the empty text when the screen has no music.
std::string GetSceneTrack(std::string_view screen_id);
// Starts the current screen's track, looped; a screen without a track leaves the music as it is,
// and a track already playing plays on.
void MusicFadeIn();
// Fades the music out when the screen being loaded plays another track than the current one.
void MusicFadeOut();
// Loads and plays the current screen's ambient set; logs when the screen has none.
void AmbientPlay();

struct State {
  std::optional<Rows> rows;  // read at the first look-up
};

// Set a volume in the engine and in the save's "settings" section ("music_volume",
// "effects_volume"); the music volume also applies to the track playing now.
void SetMusicVolume(double value);
void SetSoundVolume(double value);
// Sets both volumes from the save's "settings" (what every game screen does as it arrives); a
// volume the save lacks or holds as no number is left as it is.
void ApplySavedVolumes();
// The engine's current volume states.
double GetMusicVolume();
double GetSoundVolume();

}  // namespace qm::AudioManager
