// Music and ambient sound of the screens, and the two volumes.
#include "game/kit/managers/audio_manager.h"

#include <optional>

#include "core/data_text.h"
#include "core/error.h"
#include "core/run.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "engine/text_files.h"
#include "game/data/units/unit_lookup.h"
#include "game/data/utils/utils_downloads.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/user/user_season_skin.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::AudioManager {

namespace {

// Picks the music track and ambient set for the showing screen from two data tables and hands them
// to the engine. The tables are read once, at the first look-up, and stay in State, where FindArea
// and FindAmbient point into them. MusicFadeOut and MusicFadeIn work as a pair around a change of
// screen: the first leaves a shared track alone, and the second finds it still playing and does
// not restart it.
State& S() {
  return Run().Get<State>();
}

// Never returns, so the readers below use a value right after its check, with no else branch.
[[noreturn]] void BadRow(const std::string& file, const std::string& where,
                         const std::string& what) {
  throw GameError(file + ": " + where + ": " + what);
}

// The table under the key, or the error naming the file.
TableRef TableIn(const TableRef& table, const char* key, const std::string& file) {
  Value value = table->RawGet(key);
  if (!value.IsTable()) BadRow(file, key, "expected a table of rows keyed by screen id");
  return value.AsTable();
}

// An optional text field of a row: empty when absent.
std::string TextIn(const TableRef& row, const char* key, const std::string& file,
                   const std::string& where) {
  const Value& value = row->RawGet(key);
  if (value.IsNil()) return {};
  if (!value.IsString()) BadRow(file, where, std::string("expected a text in ") + key);
  return value.AsString();
}

AreaRow ReadArea(const std::string& id, const TableRef& row, const std::string& file) {
  const std::string where = "Areas." + id;
  AreaRow area{id, TextIn(row, "autumn", file, where), {}};
  const Value& skins = row->RawGet("skins");
  if (skins.IsNil()) return area;
  if (!skins.IsTable()) BadRow(file, where, "expected a table of tracks keyed by skin in skins");
  for (const auto& [skin, track] : skins.AsTable()->Entries()) {
    // One bad entry fails the whole read; it is not skipped, so a damaged file shows up at the
    // first look-up instead of as a missing track later.
    if (!skin.IsInteger() || !track.IsString())
      BadRow(file, where, "expected SelectorSkins members keying track texts in skins");
    area.skins.push_back({static_cast<SelectorSkins>(skin.AsInt()), track.AsString()});
  }
  return area;
}

Rows ReadRows() {
  Constants::Initialize();  // the rows name skins as SelectorSkins members
  const std::string file = RequireUnitPath(kRowsUnit);
  DataReadOptions options;
  options.root_name = "AudioManager";
  TableRef table = engine::LoadDataFile(file, options);
  Rows rows;
  for (const auto& [key, value] : TableIn(table, "Areas", file)->Entries()) {
    if (!key.IsString() || !value.IsTable()) BadRow(file, "Areas", "expected a row per screen id");
    rows.areas.push_back(ReadArea(key.AsString(), value.AsTable(), file));
  }
  for (const auto& [key, value] : TableIn(table, "Ambients", file)->Entries()) {
    if (!key.IsString() || !value.IsTable())
      BadRow(file, "Ambients", "expected a row per screen id");
    const std::string where = "Ambients." + key.AsString();
    rows.ambients.push_back({key.AsString(), TextIn(value.AsTable(), "path", file, where),
                             TextIn(value.AsTable(), "pack_id", file, where)});
  }
  return rows;
}

const Rows& GetRows() {
  State& s = S();
  // ReadRows throws before the assignment, so after a failure rows stays empty and the next
  // look-up reads the file again.
  if (!s.rows) s.rows = ReadRows();
  return *s.rows;
}

std::string CurrentScreenId() {
  // The music follows whichever screen shows.
  engine::Screen* screen = engine::CurrentScreen();
  return screen ? screen->GetId() : std::string();
}

// The save's "settings" section, made when the save has none or a damaged one.
Table& Settings() {
  return *UserRecords::Ensure(UserSaves::Data(), "settings", "");
}

}  // namespace

const AreaRow* FindArea(std::string_view screen_id) {
  for (const AreaRow& row : GetRows().areas)
    if (row.screen_id == screen_id) return &row;
  return nullptr;
}

const AmbientRow* FindAmbient(std::string_view screen_id) {
  for (const AmbientRow& row : GetRows().ambients)
    if (row.screen_id == screen_id) return &row;
  return nullptr;
}

// Starts from the autumn track and lets a non-empty entry for the current skin replace it. With
// autumn "a" and one skin entry "b", that skin gives "b" and every other skin gives "a"; an empty
// skin entry also falls back to "a".
std::string GetSceneTrack(std::string_view screen_id) {
  const SelectorSkins skin = User::getSeasonSkin();
  const AreaRow* row = FindArea(screen_id);
  if (!row) return "";
  std::string_view track = row->autumn;
  for (const SkinTrack& entry : row->skins)
    if (!entry.track.empty() && entry.skin == skin) track = entry.track;
  if (track.empty()) return "";
  // Tested after the empty check, so a screen without music stays without it even while the pack
  // is missing, and does not pick up the default track.
  if (Utils::IsDLCPackMissing(DownloadPackId::SoundTrack)) track = DefaultTrack;
  return std::string(track);
}

void MusicFadeIn() {
  std::string track = GetSceneTrack(CurrentScreenId());
  if (track.empty()) return;
  // The track of the screen before plays on: the music continues across the change of screen.
  engine::MusicInfo playing = engine::CurrentMusic();
  // A track already fading out does not count as playing: it is started again, or the music would
  // die away on a screen that wants it.
  if (playing.track == track && !playing.fading_out) return;
  engine::PlayMusic(track, kMusicFadeInMs, kMusicGain, true);
}

// Relies on ScreenManager's NextScreen being set before this runs. Going from a screen with track
// "a" to one without music compares "a" with "" and fades out. While the soundtrack pack is
// missing, screens with music all resolve to DefaultTrack, so nothing fades between them.
void MusicFadeOut() {
  if (GetSceneTrack(CurrentScreenId()) != GetSceneTrack(ScreenManager::NextScreen()))
    engine::FadeOutMusic();
}

void AmbientPlay() {
  std::string screen_id = CurrentScreenId();
  const AmbientRow* row = FindAmbient(screen_id);
  if (!row) {
    engine::WriteLog("No ambient found for scene with ID " + screen_id);
    return;
  }
  std::string_view file = row->path;
  // An empty pack_id skips the pack test, since such a set has no pack to wait for. When a named
  // pack is missing, the default set replaces the path even if the path is empty.
  if (!row->pack_id.empty() && Utils::IsDLCPackMissing(row->pack_id)) file = DefaultAmbients;
  if (file.empty()) return;
  if (engine::LoadAmbient(std::string(EnvFolder) + std::string(file), std::string(AmbientFolder)))
    engine::PlayAmbient();
}

// Saves the volume the engine reports after the change, not the argument, so the save and the
// engine agree even if the engine adjusts the value.
void SetMusicVolume(double value) {
  engine::SetMusicVolume(value);
  Settings().Set("music_volume", engine::MusicVolume());
}

void SetSoundVolume(double value) {
  engine::SetSoundVolume(value);
  Settings().Set("effects_volume", engine::SoundVolume());
}

void ApplySavedVolumes() {
  // Without a loaded save there is nothing to apply, and both engine volumes stay as they are. The
  // setters used below also write each value back into the same settings section.
  if (!UserSaves::Data()) return;
  Value settings = UserSaves::Data()->Get("settings");
  if (!settings.IsTable()) return;
  if (std::optional<double> music = settings.TablePtr()->Get("music_volume").Number())
    SetMusicVolume(*music);
  if (std::optional<double> effects = settings.TablePtr()->Get("effects_volume").Number())
    SetSoundVolume(*effects);
}

double GetMusicVolume() {
  return engine::MusicVolume();
}

double GetSoundVolume() {
  return engine::SoundVolume();
}

}  // namespace qm::AudioManager
