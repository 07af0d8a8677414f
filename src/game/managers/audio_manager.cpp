// Music and ambient sound of the screens, and the two volumes.
#include "game/managers/audio_manager.h"

#include <optional>

#include "core/run.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/user/user_saves.h"
#include "game/user/user_season_skin.h"
#include "game/utils/utils_platform.h"

namespace qm::AudioManager {

namespace {

// Screens that share a track name also share its playback: MusicFadeOut and MusicFadeIn compare
// these names, so a move between two screens with the same name leaves the music running.
constexpr std::string_view kSelectorTrack = "qmh_i_want_to_know2_sel_snd";
constexpr std::string_view kDarkAmbient = "dark_ambient2_demo_snd";
constexpr std::string_view kFirstLetter = "qmh_the_first_letter_snd";
constexpr std::string_view kBeautifulMind = "qmh_beautiful_mind_snd";
constexpr std::string_view kWantToKnow = "qmh_i_want_to_know2_snd";
constexpr std::string_view kBigCity = "qmh_alone_in_the_big_city_snd";
constexpr std::string_view kCrypt = "qmh_at_the_crypt_snd";
// This is a real, non-empty track name and is played like the others. An empty name is what means
// "no track" to GetSceneTrack.
constexpr std::string_view kSilence = "qmh_silence_snd";

// Fills the unused skin slots of a row. The AUTUMN in it is only a filler: GetSceneTrack skips an
// entry with an empty track before it looks at the skin, so the slot never blanks the row's own
// track.
constexpr SkinTrack kNoSkin{SelectorSkins::AUTUMN, ""};

// A row with one track for every skin: both slots stay unused, so the autumn track is what
// remains.
constexpr AreaRow Row(std::string_view screen, std::string_view autumn) {
  return AreaRow{screen, autumn, {kNoSkin, kNoSkin}};
}
// A row whose track changes under one skin. SelectorScreen gets kDarkAmbient under HALLOWEEN_2014
// and kSelectorTrack under the others; PoliceLocation has the two the other way round.
constexpr AreaRow Halloween2014(std::string_view screen, std::string_view autumn,
                                std::string_view halloween) {
  return AreaRow{screen, autumn, {{SelectorSkins::HALLOWEEN_2014, halloween}, kNoSkin}};
}

// Screen id to its track by map skin.
constexpr AreaRow kAreas[] = {
    Halloween2014("SelectorScreen", kSelectorTrack, kDarkAmbient),
    Halloween2014("FriendSelectorScreen", kSelectorTrack, kDarkAmbient),
    Row("CreditsScreen", kDarkAmbient),
    Row("GasStationLocation", kFirstLetter),
    Halloween2014("PoliceLocation", kDarkAmbient, kSelectorTrack),
    Halloween2014("AmusementParkLocation", kDarkAmbient, kSelectorTrack),
    Row("BabyRoomLocation", kBeautifulMind),
    Row("CemeteryLocation", kFirstLetter),
    Row("ClassroomLocation", kWantToKnow),
    Row("DiningRoomLocation", kBigCity),
    Row("DormitoryLocation", kBeautifulMind),
    Row("DungeonLocation", kCrypt),
    Row("FlowerShopLocation", kBeautifulMind),
    Row("FortuneTellerLocation", kSilence),
    // The further scenes.
    Row("WorkroomLocation", kWantToKnow),
    Row("WinecellarLocation", kCrypt),
    Row("VaultLocation", kCrypt),
    Row("TheatreLocation", kSilence),
    Row("SunparlourLocation", kBeautifulMind),
    Row("StudentBarLocation", kBigCity),
    Row("Street17Location", kBigCity),
    Row("StorageLocation", kFirstLetter),
    Row("StationCafeLocation", kBigCity),
    Row("SororityHouseLocation", kBeautifulMind),
    Row("SittingRoomLocation", kBeautifulMind),
    Row("SinisterMansionLocation", kDarkAmbient),
    Row("SawmillLocation", kFirstLetter),
    Row("SacrificeHallLocation", kCrypt),
    Row("RoofsLocation", kBigCity),
    Row("RearYardLocation", kFirstLetter),
    Row("RailwayStationLocation", kBigCity),
    Row("RailDepotLocation", kFirstLetter),
    Row("PrecintHouseLocation", kDarkAmbient),
    Row("PostmanRoomLocation", kWantToKnow),
    Row("PorchLocation", kFirstLetter),
    Row("PlatformLocation", kBigCity),
    Row("ParkLocation", kBeautifulMind),
    Row("OldmansTableLocation", kSilence),
    Row("OldCarLocation", kFirstLetter),
    Row("OfficeLocation", kWantToKnow),
    Row("MuseumLocation", kSilence),
    Row("MotorCycleLocation", kFirstLetter),
    Row("MorgueLocation", kCrypt),
    Row("MakeUpLocation", kBeautifulMind),
    Row("MagicShopLocation", kSilence),
    Row("LivingroomLocation", kBeautifulMind),
    Row("LibraryLocation", kSilence),
    Row("LaboratoryLocation", kWantToKnow),
    Row("KitchenHomeLocation", kBigCity),
    Row("KitchenLocation", kBigCity),
    Row("JunkyardLocation", kFirstLetter),
    Row("JunkLocation", kFirstLetter),
    Row("JobbingPlantLocation", kFirstLetter),
    Row("InterrogationRoomLocation", kDarkAmbient),
    Row("HospitalLocation", kWantToKnow),
    Row("HavenotLocation", kFirstLetter),
    Row("HallLocation", kBeautifulMind),
    Row("GymLocation", kBigCity),
    Row("GarageLocation", kFirstLetter),
    Row("FridgeLocation", kBigCity),
    Row("DesolatePlaceLocation", kDarkAmbient),
    Row("DeathTunnelLocation", kCrypt),
    Row("CryptLocation", kCrypt),
    Row("ChapelLocation", kSilence),
    Row("CellarLocation", kCrypt),
    Row("CafeLocation", kBigCity),
    Row("BedroomLocation", kBeautifulMind),
    Row("BathroomLocation", kBeautifulMind),
    Row("BasementLocation", kCrypt),
    Row("AvenueLocation", kBigCity),
    Row("AtticLocation", kSilence),
    Row("ApartmentsLocation", kBigCity),
    Row("ChristmasLocation", kSelectorTrack),
    Row("SpringLocation", kBeautifulMind),
    Row("IselandLocation", kSilence),
    Row("CircusLocation", kDarkAmbient),
    Row("MarqueeLocation3", kDarkAmbient),
    Row("MarqueeLocation4", kDarkAmbient),
    Row("MarqueeLocation5", kDarkAmbient),
    Row("VillageLocation", kFirstLetter),
    Row("FarmLocation", kFirstLetter),
    Row("RanchLocation4", kFirstLetter),
    Row("RanchLocation5", kFirstLetter),
    Row("ValentineLocation", kBeautifulMind),
    // The mini-games.
    Row("PzlDiffAmusement", kWantToKnow),
    Row("JigsawMirrorPuzzle", kWantToKnow),
    Row("ShelfPuzzle", kWantToKnow),
    Row("MatchCardPuzzle", kWantToKnow),
    Row("ZodiacPuzzle", kSilence),
    Row("PotionPuzzle", kSilence),
    Row("FindAPairPuzzle", kWantToKnow),
    Row("BottlePuzzle", kWantToKnow),
    Row("StonePuzzle", kSilence),
    Row("MatchRunePuzzle", kSilence),
    Row("JigsawNewsPaperPuzzle", kWantToKnow),
    Row("MedallionPuzzle", kSilence),
    Row("MatchBookPuzzle", kWantToKnow),
    Row("SeasonPuzzle", kWantToKnow),
    Row("PzlDiffFarm", kWantToKnow),
    Row("JigsawPhotoPuzzle", kWantToKnow),
    Row("MatchFieldPuzzle", kWantToKnow),
};

// The ambient sets: the town's ships with the game's static pack, the others come in packs by kind
// of place.
constexpr std::string_view kTown = "selector_ambient.tbl";
// Each file belongs to one pack id below, and AmbientPlay tests that pack before it uses the file,
// so a file moved to another pack needs its pair changed too.
constexpr std::string_view kInterior = "interior_ambient.tbl";
constexpr std::string_view kStreet = "street_ambient.tbl";
constexpr std::string_view kGloom = "crypt_ambient.tbl";
constexpr std::string_view kStaticPack = "StaticAmbient";
constexpr std::string_view kInteriorPack = "AmbiensPack01";
constexpr std::string_view kStreetPack = "AmbiensPack02";
constexpr std::string_view kGloomPack = "AmbiensPack03";

// This helper and the two after it keep a set and its pack together, so that a row cannot name a
// file with the id of another pack.
constexpr AmbientRow Inside(std::string_view screen) {
  return {screen, kInterior, kInteriorPack};
}
constexpr AmbientRow Outside(std::string_view screen) {
  return {screen, kStreet, kStreetPack};
}
constexpr AmbientRow Gloomy(std::string_view screen) {
  return {screen, kGloom, kGloomPack};
}

// Looked up by exact screen id, apart from kAreas: a screen may have music and no ambient.
// ZodiacPuzzle, for one, has a row there and none here, so AmbientPlay only logs its id.
constexpr AmbientRow kAmbients[] = {
    {"SelectorScreen", kTown, kStaticPack},
    {"FriendSelectorScreen", kTown, kStaticPack},
    {"CreditsScreen", kTown, kStaticPack},
    Outside("GasStationLocation"),
    Inside("PoliceLocation"),
    Outside("AmusementParkLocation"),
    Inside("BabyRoomLocation"),
    Gloomy("CemeteryLocation"),
    Inside("ClassroomLocation"),
    Inside("DiningRoomLocation"),
    Inside("DormitoryLocation"),
    Gloomy("DungeonLocation"),
    Inside("FlowerShopLocation"),
    Inside("FortuneTellerLocation"),
    Inside("WorkroomLocation"),
    Gloomy("WinecellarLocation"),
    Gloomy("VaultLocation"),
    Inside("TheatreLocation"),
    Inside("SunparlourLocation"),
    Inside("StudentBarLocation"),
    Outside("Street17Location"),
    Inside("StorageLocation"),
    Inside("StationCafeLocation"),
    Inside("SororityHouseLocation"),
    Inside("SittingRoomLocation"),
    Gloomy("SinisterMansionLocation"),
    Outside("SawmillLocation"),
    Gloomy("SacrificeHallLocation"),
    Outside("RoofsLocation"),
    Outside("RearYardLocation"),
    Outside("RailwayStationLocation"),
    Outside("RailDepotLocation"),
    Inside("PrecintHouseLocation"),
    Inside("PostmanRoomLocation"),
    Outside("PorchLocation"),
    Outside("PlatformLocation"),
    Outside("ParkLocation"),
    Inside("OldmansTableLocation"),
    Outside("OldCarLocation"),
    Inside("OfficeLocation"),
    Inside("MuseumLocation"),
    Outside("MotorCycleLocation"),
    Gloomy("MorgueLocation"),
    Inside("MakeUpLocation"),
    Inside("MagicShopLocation"),
    Inside("LivingroomLocation"),
    Inside("LibraryLocation"),
    Inside("LaboratoryLocation"),
    Inside("KitchenHomeLocation"),
    Inside("KitchenLocation"),
    Outside("JunkyardLocation"),
    Outside("JunkLocation"),
    Outside("JobbingPlantLocation"),
    Inside("InterrogationRoomLocation"),
    Inside("HospitalLocation"),
    Outside("HavenotLocation"),
    Inside("HallLocation"),
    Inside("GymLocation"),
    Inside("GarageLocation"),
    Inside("FridgeLocation"),
    Gloomy("DesolatePlaceLocation"),
    Gloomy("DeathTunnelLocation"),
    Gloomy("CryptLocation"),
    Gloomy("ChapelLocation"),
    Gloomy("CellarLocation"),
    Inside("CafeLocation"),
    Inside("BedroomLocation"),
    Inside("BathroomLocation"),
    Gloomy("BasementLocation"),
    Outside("AvenueLocation"),
    Inside("AtticLocation"),
    Inside("ApartmentsLocation"),
    Outside("ChristmasLocation"),
    Outside("SpringLocation"),
    Outside("IselandLocation"),
    Outside("CircusLocation"),
    Outside("MarqueeLocation3"),
    Outside("MarqueeLocation4"),
    Outside("MarqueeLocation5"),
    Outside("VillageLocation"),
    Outside("FarmLocation"),
    Outside("RanchLocation4"),
    Outside("RanchLocation5"),
    Inside("ValentineLocation"),
};

// Gives an empty id when there is no current screen. No row of either table has an empty id, so
// the lookups then find nothing and no music or ambient is started.
std::string CurrentScreenId() {
  engine::Screen* screen = engine::CurrentScreen();
  return screen ? screen->GetId() : std::string();
}

// The save's "settings" section, made when the save has none.
Table& Settings() {
  // The save data must exist by now, as it is used without a test. ApplySavedVolumes makes that
  // test before it gets here.
  const TableRef& data = UserSaves::Data();
  Value settings = data->Get("settings");
  // A value of another kind under "settings" is replaced as well, not only a missing one.
  if (!settings.IsTable()) {
    settings = Value(Table::New());
    // The new table goes into the save before it is returned, so what the callers write to it
    // becomes part of the save and the reference outlives the local value.
    data->Set("settings", settings);
  }
  return *settings.TablePtr();
}

}  // namespace

// The environment lives in the state of the current run. The default for next_screen is filled in
// at each request that finds it unset, so MusicFadeOut can call it without a test; it names no
// screen.
Environment& GetEnvironment() {
  Environment& e = Run().Get<State>().environment;
  if (!e.next_screen) e.next_screen = [] { return std::string(); };
  return e;
}

// The first row with the id wins, so a second row for the same screen would have no effect. The
// pointer leads into a constant table and stays valid.
const AreaRow* FindArea(std::string_view screen_id) {
  for (const AreaRow& row : kAreas)
    if (row.screen_id == screen_id) return &row;
  return nullptr;
}

const AmbientRow* FindAmbient(std::string_view screen_id) {
  for (const AmbientRow& row : kAmbients)
    if (row.screen_id == screen_id) return &row;
  return nullptr;
}

// Starts from the autumn track, lets the current season skin replace it, and last lets the default
// track stand in for a sound pack that is not there. An empty result means that the screen has no
// track of its own.
std::string GetSceneTrack(std::string_view screen_id) {
  const SelectorSkins skin = User::getSeasonSkin();
  const AreaRow* row = FindArea(screen_id);
  if (!row) return "";
  std::string_view track = row->autumn;
  // The loop runs through all slots, so if two slots named the same skin, the later one would win.
  for (const SkinTrack& entry : row->skins)
    if (!entry.track.empty() && entry.skin == skin) track = entry.track;
  // This test comes before the one for the pack: a screen without a track stays without one and
  // does not get DefaultTrack.
  if (track.empty()) return "";
  // While the pack is missing, all rows lead to DefaultTrack, kSilence ones too. Two screens with
  // different rows then compare as equal, and the default track plays on between them.
  if (Utils::IsDLCPackMissing(DownloadPackId::SoundTrack)) track = DefaultTrack;
  return std::string(track);
}

// Reads the current screen, so it has to run once the new screen is in place. A screen without a
// track starts nothing and stops nothing.
void MusicFadeIn() {
  std::string track = GetSceneTrack(CurrentScreenId());
  if (track.empty()) return;
  // The track of the screen before plays on: the music continues across the change of screen.
  engine::MusicInfo playing = engine::CurrentMusic();
  // A track that is fading out is started again even when it is the right one; otherwise it would
  // die away and leave the screen without music.
  if (playing.track == track && !playing.fading_out) return;
  engine::PlayMusic(track, kMusicFadeInMs, kMusicGain, true);
}

// Runs while the old screen is still current and next_screen already names the new one. From
// GasStationLocation to CemeteryLocation both tracks are kFirstLetter, so nothing fades and
// MusicFadeIn later leaves it alone; to CryptLocation the music fades and MusicFadeIn starts
// kCrypt. With the default next_screen the new track is empty, so the music of a screen that has a
// track fades.
void MusicFadeOut() {
  if (GetSceneTrack(CurrentScreenId()) != GetSceneTrack(GetEnvironment().next_screen()))
    engine::FadeOutMusic();
}

// Finds the screen's row, settles which file can be used, then loads and plays it. A screen
// without a row is logged and changes nothing in what already sounds.
void AmbientPlay() {
  std::string screen_id = CurrentScreenId();
  const AmbientRow* row = FindAmbient(screen_id);
  if (!row) {
    engine::WriteLog("No ambient found for scene with ID " + screen_id);
    return;
  }
  std::string_view file = row->path;
  // A row with an empty pack id would be taken as needing no pack. For the others a missing pack
  // changes only the file, so the screen gets the default set in place of its own.
  if (!row->pack_id.empty() && Utils::IsDLCPackMissing(row->pack_id)) file = DefaultAmbients;
  if (file.empty()) return;
  // Playing depends on the load: when it fails, PlayAmbient is not called.
  if (engine::LoadAmbient(std::string(EnvFolder) + std::string(file), std::string(AmbientFolder)))
    engine::PlayAmbient();
}

// The saved number is read back from the engine, not taken from the argument, so the save agrees
// with the volume in force even if the engine adjusts it. Only the save's table is changed here;
// writing it out is left to others.
void SetMusicVolume(double value) {
  engine::SetMusicVolume(value);
  Settings().Set("music_volume", engine::MusicVolume());
}

void SetSoundVolume(double value) {
  engine::SetSoundVolume(value);
  // The key differs from the function's name; ApplySavedVolumes reads this same key, so the two
  // must change together.
  Settings().Set("effects_volume", engine::SoundVolume());
}

// Brings the saved volumes to the engine. Unlike Settings(), it makes no section when there is
// none, and the engine then keeps its volumes. Each volume stands alone: with music_volume 0.4 and
// no effects_volume, the music is set to 0.4 and the sound volume is left as it was.
void ApplySavedVolumes() {
  if (!UserSaves::Data()) return;
  Value settings = UserSaves::Data()->Get("settings");
  if (!settings.IsTable()) return;
  // The test is for a number being there, not for its value, so a saved 0 is applied and a muted
  // game stays muted.
  if (std::optional<double> music = settings.TablePtr()->Get("music_volume").Number())
    SetMusicVolume(*music);
  if (std::optional<double> effects = settings.TablePtr()->Get("effects_volume").Number())
    SetSoundVolume(*effects);
}

// The engine holds the volume in force, so this getter and the next ask it and not the save.
double GetMusicVolume() {
  return engine::MusicVolume();
}

double GetSoundVolume() {
  return engine::SoundVolume();
}

}  // namespace qm::AudioManager
