// The registry of screens and the game's own rows.
#include "game/screens/screen_registry.h"

#include <memory>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "game/constants/game_constants.h"
#include "game/screens/screen_resources.h"
#include "game/screens/stand_in_screen.h"
#include "game/user/user_mastery.h"
#include "game/user/user_record_links.h"

namespace qm::ScreenRegistry {

namespace {

State& S() {
  return Run().Get<State>();
}

// ---- the game's own table ----

constexpr std::string_view kSkinManager = "selectors/selector_skin_manager";
constexpr std::string_view kHouseMastering = "selectors/selector_house_mastering";
constexpr std::string_view kHouseMasteringEffect = "selectors/selector_house_mastering_effect";
constexpr std::string_view kHoBase = "screens.ho.base_ho_screen";
constexpr std::string_view kSelectorModule = "selectors/selector_screen";
constexpr std::string_view kSupportSplashModule =
    "assets/data/scripts/support/support_splash_screen";

constexpr std::string_view kSelectorParticles = "assets/particles/selector/selectorscreen.ptc";
constexpr std::string_view kSelectorUnlockParticles =
    "assets/particles/selector/selectorscreen_unlock_btn_effect_no_pvr.ptc";
constexpr std::string_view kCommonHo = "assets/particles/ho/common_ho.ptc";
constexpr std::string_view kCommonHoCombo = "assets/particles/ho/common_ho_combo_no_pvr.ptc";
constexpr std::string_view kCommonPuzzle = "assets/particles/puzzle/common_puzzle.ptc";

// The id becomes the row's id, screen class and resource key; the stem gives the names of its
// module, its reload unit and, with a few exceptions, its particle file.
struct SceneEntry {
  std::string_view id;
  std::string_view stem;
};

// The hidden-object scenes and their module stems.
constexpr SceneEntry kScenes[] = {
    {"AmusementParkLocation", "loc_amusement_park"},
    {"BabyRoomLocation", "loc_baby_room"},
    {"CemeteryLocation", "loc_cemetry"},
    {"ClassroomLocation", "loc_classroom"},
    {"DiningRoomLocation", "loc_dining_room"},
    {"DormitoryLocation", "loc_dorm"},
    {"DungeonLocation", "loc_dungeon"},
    {"FlowerShopLocation", "loc_flower_shop"},
    {"FortuneTellerLocation", "loc_fortuneteller"},
    {"GasStationLocation", "loc_gas_station"},
    {"LaboratoryLocation", "loc_laboratory"},
    {"LibraryLocation", "loc_library"},
    {"MagicShopLocation", "loc_magic_shop"},
    {"MotorCycleLocation", "loc_motorcycle"},
    {"OldCarLocation", "loc_old_car"},
    {"ParkLocation", "loc_park"},
    {"PoliceLocation", "loc_police"},
    {"RailDepotLocation", "loc_rail_depot"},
    {"RailwayStationLocation", "loc_railway_station"},
    {"SacrificeHallLocation", "loc_sacrifice_hall"},
    {"SinisterMansionLocation", "loc_sinister_mansion"},
    {"SororityHouseLocation", "loc_sorority_house"},
    {"StudentBarLocation", "loc_student_bar"},
    {"TheatreLocation", "loc_theatre"},
    {"VaultLocation", "loc_vault"},
    {"ApartmentsLocation", "loc_apartments"},
    {"AvenueLocation", "loc_avenue"},
    {"BedroomLocation", "loc_bedroom"},
    {"CafeLocation", "loc_cafe"},
    {"BasementLocation", "loc_basement"},
    {"CryptLocation", "loc_crypt"},
    {"GarageLocation", "loc_garage"},
    {"HallLocation", "loc_hall"},
    {"HavenotLocation", "loc_havenot"},
    {"HospitalLocation", "loc_hospital"},
    {"JunkLocation", "loc_junk"},
    {"KitchenLocation", "loc_kitchen"},
    {"PorchLocation", "loc_porch"},
    {"StorageLocation", "loc_storage"},
    {"Street17Location", "loc_street17"},
    {"ChristmasLocation", "loc_christmas"},
    {"SpringLocation", "loc_spring"},
    {"IselandLocation", "loc_iseland"},
    {"CircusLocation", "loc_circus"},
    {"MarqueeLocation3", "loc_marquee_3"},
    {"MarqueeLocation4", "loc_marquee_4"},
    {"MarqueeLocation5", "loc_marquee_5"},
    {"SunparlourLocation", "loc_sunparlour"},
    {"WinecellarLocation", "loc_winecellar"},
    {"WorkroomLocation", "loc_workroom"},
    {"PlatformLocation", "loc_platform"},
    {"MakeUpLocation", "loc_make_up"},
    {"MorgueLocation", "loc_morgue"},
    {"InterrogationRoomLocation", "loc_interrogation_room"},
    {"KitchenHomeLocation", "loc_kitchen_home"},
    {"OldmansTableLocation", "loc_oldmans_table"},
    {"DeathTunnelLocation", "loc_death_tunnel"},
    {"ChapelLocation", "loc_chapel"},
    {"StationCafeLocation", "loc_station_cafe"},
    {"JunkyardLocation", "loc_junkyard"},
    {"BathroomLocation", "loc_bathroom"},
    {"RearYardLocation", "loc_rear_yard"},
    {"GymLocation", "loc_gym"},
    {"FridgeLocation", "loc_fridge"},
    {"VillageLocation", "loc_village"},
    {"FarmLocation", "loc_farm"},
    {"JobbingPlantLocation", "loc_jobbingplant"},
    {"RanchLocation4", "loc_ranch_4"},
    {"RanchLocation5", "loc_ranch_5"},
};

// The scene's own particle file: named by its stem, none for the baby room, and the first marquee
// scene's for the two ranch scenes.
std::optional<std::string> SceneParticleFile(const SceneEntry& scene) {
  if (scene.id == LocationsId::BabyRoomLocation) return std::nullopt;
  std::string_view stem = scene.stem;
  if (scene.id == LocationsId::RanchLocation4 || scene.id == LocationsId::RanchLocation5)
    stem = "loc_marquee_3";
  // ParkLocation with the stem "loc_park" gives "assets/particles/ho/loc_park.ptc".
  return "assets/particles/ho/" + std::string(stem) + ".ptc";
}

struct PuzzleEntry {
  std::string_view id;
  std::string_view module;
  std::string_view particles;  // empty: none of its own
};

// Modules and particle files do not follow from the ids, so both are written out: BottlePuzzle,
// for one, uses potionvialpuzzle.ptc.
constexpr PuzzleEntry kPuzzles[] = {
    {"MedallionPuzzle", "puzzles/pzl_medallion", "assets/particles/puzzle/medallionpuzzle.ptc"},
    {"PzlDiffAmusement", "puzzles/pzl_diff_amusement",
     "assets/particles/puzzle/finddiffamusementpuzzle.ptc"},
    {"ShelfPuzzle", "puzzles/pzl_shelf", "assets/particles/puzzle/shelfpuzzle.ptc"},
    {"StonePuzzle", "puzzles/pzl_stone", "assets/particles/puzzle/stonepuzzle.ptc"},
    {"ZodiacPuzzle", "puzzles/pzl_zodiac", "assets/particles/puzzle/zodiacpuzzle.ptc"},
    {"SeasonPuzzle", "puzzles/pzl_season", "assets/particles/puzzle/seasonpuzzle.ptc"},
    {"FindAPairPuzzle", "puzzles/pzl_find_a_pair", "assets/particles/puzzle/findapairpuzzle.ptc"},
    {"MatchCardPuzzle", "puzzles/card_puzzle", "assets/particles/puzzle/cardpuzzle.ptc"},
    {"MatchRunePuzzle", "puzzles/rune_puzzle", "assets/particles/puzzle/runepuzzle.ptc"},
    {"JigsawMirrorPuzzle", "puzzles/jigsaw_mirror_puzzle",
     "assets/particles/puzzle/jigsawmirrorpuzzle.ptc"},
    {"JigsawNewsPaperPuzzle", "puzzles/jigsaw_newspaper_puzzle",
     "assets/particles/puzzle/jigsawnewspaperpuzzle.ptc"},
    {"JigsawPhotoPuzzle", "puzzles/jigsaw_photo_puzzle",
     "assets/particles/puzzle/jigsawphotopuzzle.ptc"},
    {"PotionPuzzle", "puzzles/potion_puzzle", "assets/particles/puzzle/potionpuzzle.ptc"},
    {"BottlePuzzle", "puzzles/bottle_puzzle", "assets/particles/puzzle/potionvialpuzzle.ptc"},
    {"MatchFieldPuzzle", "puzzles/match_field_puzzle", ""},
};

// A row description: the steps are made from the description's fields.
Row Describe(std::string_view id, RowKind kind, std::string type, bool playing) {
  Row row;
  row.id = std::string(id);
  row.kind = kind;
  row.type = std::move(type);
  row.playing = playing;
  // The class and screen id start out equal to the row's id; a row that shares another screen's
  // class overwrites them afterwards, as SelectorReloadScreen does.
  row.screen_class = row.id;
  row.screen_id = row.id;
  return row;
}

// Copies the views into strings that the row owns.
std::vector<std::string> Texts(std::initializer_list<std::string_view> texts) {
  return {texts.begin(), texts.end()};
}

void RunPreload(const Row& row) {
  for (const std::string& module : row.preload_modules) LoadModuleOnce(module);
  engine::SetScreenResourceLists(ResourceListsOf(row));
  // Particle files of the screen before are dropped even when this row names none; in that case no
  // new list is set.
  engine::UnloadAllParticleFiles();
  std::vector<std::string> files = ParticleFilesOf(row);
  if (!files.empty()) engine::SetParticleFiles(files);
}

engine::ScreenRef RunCreate(const Row& row) {
  // A row read anew runs its module's loader at each build, the others at most on the first one.
  if (row.read_anew) {
    ReadModuleAnew(row.module);
  } else {
    LoadModuleOnce(row.module);
  }
  // Comes after the module is read, because a loader may define the very class that is looked up
  // here.
  return BuildScreen(row.screen_class, row.screen_id, row.type, row.playing);
}

void RunReload(const Row& row) {
  ReadModuleAnew(row.reload_unit);
  // The reset is optional and runs after the module has been read again.
  if (const auto& reset = S().reload_ho_save) reset();
}

// Makes the row's steps from its description and registers it.
void Add(Row row) {
  // The steps share their own copy of the description, so they stay valid when the row is moved
  // into the table or the table grows. Later changes to the row's fields do not reach them. The
  // copy is taken before the steps are set, so it holds none of them and forms no ownership cycle.
  auto description = std::make_shared<const Row>(row);
  // Without a resource screen there is no preload step, so modules to preload or particles named
  // in such a row would have no effect.
  if (!row.resource_screen.empty()) row.preload = [description] { RunPreload(*description); };
  row.create = [description] { return RunCreate(*description); };
  // Among the game's own rows, the hidden-object scenes are the ones that set a reload unit and so
  // get this step.
  if (!row.reload_unit.empty()) row.reload = [description] { RunReload(*description); };
  Register(std::move(row));
}

void AddSupportRows() {
  // The support splash screens: no preload, their module read anew.
  for (std::string_view id :
       {SupportLocationsId::SplashScreen, SupportLocationsId::NewGameSplashScreen,
        SupportLocationsId::ReloadScreen, SupportLocationsId::ReloadHOScreen}) {
    Row row = Describe(id, RowKind::Support, "none", false);
    row.module = std::string(kSupportSplashModule);
    row.read_anew = true;
    Add(std::move(row));
  }
  Row god = Describe(SupportLocationsId::GodModeScreen, RowKind::Support, "none", false);
  god.module = "assets/data/scripts/screens/support_god_mode_screen";
  god.read_anew = true;
  Add(std::move(god));

  struct TestEntry {
    std::string_view id;
    std::string_view module;
    bool selector_particles;
  };
  constexpr TestEntry kTests[] = {
      {SupportLocationsId::TestScreen, "support/test_screen", true},
      {SupportLocationsId::TestFriendsScreen, "support/test_friends_screen", true},
      {SupportLocationsId::TestCollectionsScreen, "support/test_collections_screen", false},
      {SupportLocationsId::TestDialogScreen, "support/test_dialog_screen", true},
  };
  for (const TestEntry& test : kTests) {
    Row row = Describe(test.id, RowKind::Support, "none", false);
    // The test screens use the resource lists of the credits screen.
    row.resource_screen = std::string(LocationsId::CreditsScreen);
    if (test.selector_particles)
      row.particles = Texts({kSelectorParticles, kSelectorUnlockParticles});
    row.module = std::string(test.module);
    Add(std::move(row));
  }
}

void AddMainRows() {
  Row splash = Describe(LocationsId::SplashScreen, RowKind::Main, "splash", false);
  splash.module = "assets/data/scripts/screens/screen_splash";
  splash.read_anew = true;
  Add(std::move(splash));

  // Both ids build the same screen from the same module and resources; they differ in the row's id
  // and in the modules preloaded.
  for (std::string_view id : {LocationsId::SelectorScreen, LocationsId::SelectorReloadScreen}) {
    Row map = Describe(id, RowKind::Main, std::string(ScreenType::ADVENTURE), true);
    // The rebuild row counts on an earlier map preload for the map's modules.
    if (id == LocationsId::SelectorScreen)
      map.preload_modules = Texts({kSkinManager, kHouseMastering, kHouseMasteringEffect});
    map.resource_screen = std::string(LocationsId::SelectorScreen);
    map.particle_tail = ParticleTail::SelectorEffects;
    map.module = std::string(kSelectorModule);
    map.screen_class = std::string(LocationsId::SelectorScreen);
    map.screen_id = std::string(LocationsId::SelectorScreen);
    Add(std::move(map));
  }

  Row friend_town = Describe(LocationsId::FriendSelectorScreen, RowKind::Main,
                             std::string(ScreenType::ADVENTURE), true);
  // Names the same modules as the map, so this screen can be opened without the map having been
  // preloaded.
  friend_town.preload_modules = Texts({kSkinManager, kHouseMastering, kHouseMasteringEffect});
  friend_town.resource_screen = std::string(LocationsId::FriendSelectorScreen);
  friend_town.particle_tail = ParticleTail::SelectorEffects;
  friend_town.module = "selectors/friend_selector_screen";
  Add(std::move(friend_town));

  Row credits =
      Describe(LocationsId::CreditsScreen, RowKind::Main, std::string(ScreenType::CREDITS), false);
  credits.preload_modules = Texts({kSkinManager});
  credits.resource_screen = std::string(LocationsId::CreditsScreen);
  credits.particles = Texts({kSelectorParticles, kSelectorUnlockParticles});
  credits.module = "assets/data/scripts/screens/credits_screen";
  credits.read_anew = true;
  Add(std::move(credits));

  Row login = Describe(LocationsId::FacebookLoginScreen, RowKind::Main, "none", false);
  // Having a resource screen gives this row a preload step. As it names no modules or particles,
  // that step sets the credits lists and unloads the earlier particle files.
  login.resource_screen = std::string(LocationsId::CreditsScreen);
  login.module = "assets/data/scripts/screens/facebook_login_screen";
  login.read_anew = true;
  Add(std::move(login));
}

void AddPuzzleRows() {
  for (const PuzzleEntry& puzzle : kPuzzles) {
    Row row = Describe(puzzle.id, RowKind::Puzzle, std::string(ScreenType::PUZZLE), true);
    row.preload_modules = Texts({kSkinManager});
    row.resource_screen = row.id;
    // This puzzle lists the two common files in the opposite order; the order is kept up to the
    // engine call.
    if (puzzle.id == PuzzlesId::FindAPairPuzzle) {
      row.particles = Texts({kCommonHo, kCommonPuzzle});
    } else {
      row.particles = Texts({kCommonPuzzle, kCommonHo});
    }
    // The puzzle's own file follows the common ones. MatchFieldPuzzle has an empty entry, and
    // adding it would put an empty path in the list.
    if (!puzzle.particles.empty()) row.particles.emplace_back(puzzle.particles);
    row.particle_tail = ParticleTail::CommonScreens;
    row.module = std::string(puzzle.module);
    Add(std::move(row));
  }
}

void AddSceneRows() {
  for (const SceneEntry& scene : kScenes) {
    Row row = Describe(scene.id, RowKind::Hidden, std::string(ScreenType::HIDDEN), true);
    row.preload_modules = Texts({kHoBase});
    row.resource_screen = row.id;
    row.particles = Texts({kCommonHo, kCommonHoCombo});
    // For ParkLocation the list runs common, combo, loc_park.ptc, bonus, and then the tail. The
    // baby room goes straight from combo to bonus.
    if (std::optional<std::string> own = SceneParticleFile(scene)) row.particles.push_back(*own);
    row.particles.emplace_back(kBonusParticlesPath);
    row.particle_tail = ParticleTail::CommonScreens;
    row.module = "locations/" + std::string(scene.stem);
    // Reads are counted and loaders found by the exact name, so this unit and the module above are
    // two separate entries. A loader defined for "locations/loc_park" does not run when the longer
    // name is reloaded.
    row.reload_unit = "assets/data/scripts/locations/" + std::string(scene.stem);
    Add(std::move(row));
  }
}

// Both ways of reading a module end here; they differ in whether the count is checked first.
void CountRead(const std::string& module) {
  State& s = S();
  // The count rises before the loader runs, so a loader that asks for its own module through
  // LoadModuleOnce finds it loaded and does not recurse. The name joins the list on the first read
  // alone, so repeated reads add no duplicates.
  if (s.module_reads[module]++ == 0) s.loaded_modules.push_back(module);
  auto loader = s.module_loaders.find(module);
  // A module without a loader still counts as loaded.
  if (loader != s.module_loaders.end() && loader->second) {
    std::function<void()> run = loader->second;  // the loader may define further modules
    run();
  }
}

}  // namespace

void Initialize() {
  State& s = S();
  // The flag lives in the state with the rows, so a second call in the same run adds nothing,
  // while a run with a fresh state gets its own table.
  if (s.initialized) return;
  s.initialized = true;
  AddSupportRows();
  AddMainRows();
  AddPuzzleRows();
  AddSceneRows();
}

// Throws on an empty id but accepts one that is already present; Find then keeps returning the
// earlier row.
void Register(Row row) {
  if (row.id.empty()) throw GameError(kNilValuePassed);
  // Adding a row may move the whole table, so row pointers from Find must not be kept across this
  // call.
  S().rows.push_back(std::move(row));
}

const std::vector<Row>& Rows() {
  return S().rows;
}

// Searches in order of registration and gives null for an unknown id.
const Row* Find(std::string_view screen_id) {
  for (const Row& row : S().rows)
    if (row.id == screen_id) return &row;
  return nullptr;
}

bool Has(std::string_view screen_id) {
  return Find(screen_id) != nullptr;
}

// A second definition under the same name replaces the first. An empty factory is stored but
// treated as if the class were not defined.
void DefineScreenClass(std::string class_name, ScreenFactory factory) {
  S().classes[std::move(class_name)] = std::move(factory);
}

bool HasScreenClass(std::string_view class_name) {
  const State& s = S();
  auto it = s.classes.find(class_name);
  return it != s.classes.end() && it->second;
}

// Stores the loader without running it. If the module is already loaded, a new loader first runs
// when the module is read anew.
void DefineModule(std::string module, std::function<void()> loader) {
  S().module_loaders[std::move(module)] = std::move(loader);
}

// Two calls in a row leave the count at 1; a ReadModuleAnew after them raises it to 2 and runs the
// loader again.
void LoadModuleOnce(const std::string& module) {
  if (IsModuleLoaded(module)) return;
  CountRead(module);
}

void ReadModuleAnew(const std::string& module) {
  CountRead(module);
}

bool IsModuleLoaded(std::string_view module) {
  return ModuleReadCount(module) > 0;
}

int ModuleReadCount(std::string_view module) {
  const State& s = S();
  // Looks the name up without inserting it, so asking about an unread module leaves the table
  // unchanged and gives 0.
  auto it = s.module_reads.find(module);
  return it == s.module_reads.end() ? 0 : it->second;
}

// Lists names in the order of their first read.
const std::vector<std::string>& LoadedModules() {
  return S().loaded_modules;
}

engine::ScreenRef BuildScreen(const std::string& class_name, const std::string& screen_id,
                              const std::string& type, bool playing) {
  const State& s = S();
  auto it = s.classes.find(class_name);
  if (it != s.classes.end() && it->second) {
    // The factory is copied before the call, so it may redefine its own class without destroying
    // the function that is running.
    ScreenFactory factory = it->second;
    return factory(screen_id);
  }
  return StandInScreen::Make(screen_id, type, playing);
}

// Replaces the earlier function; an empty one turns this part of the reload step off.
void SetReloadHOSave(std::function<void()> reload_ho_save) {
  S().reload_ho_save = std::move(reload_ho_save);
}

std::vector<std::string> ResourceListsOf(const Row& row) {
  // The lists are looked up by the resource screen, not by the row's id, which is how several rows
  // can share one screen's lists.
  if (row.resource_screen.empty()) return {};
  return LocationResFiles::Get(row.resource_screen);
}

std::vector<std::string> ParticleFilesOf(const Row& row) {
  // Works on a copy, so the tail is not added to the row again with each preload.
  std::vector<std::string> files = row.particles;
  // The tail is asked for at each call, not when the row is registered, so it can follow changes
  // made since.
  switch (row.particle_tail) {
    case ParticleTail::None:
      break;
    case ParticleTail::CommonScreens:
      // The link may be unset, and then the row's own files are the whole list.
      if (const auto& common = User::GetRecordLinks().addCommonScreensParticles) {
        for (std::string& file : common()) files.push_back(std::move(file));
      }
      break;
    case ParticleTail::SelectorEffects:
      for (std::string& file : User::GetActualSelectorEffectsFilesPaths())
        files.push_back(std::move(file));
      break;
  }
  return files;
}

}  // namespace qm::ScreenRegistry
