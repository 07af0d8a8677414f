// The screen registry: a fade to every row through the screen manager, with the resource lists
// and particle files the row hands the engine and the screen it leaves current; which ids have
// rows and steps; modules loaded once or read anew; screen classes put in by their modules; the
// developers' scene reload.
#include "game/kit/screens/screen_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "core/error.h"
#include "core/id_tables.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_resources.h"
#include "game/kit/screens/screens_fixture.h"
#include "game/kit/screens/stand_in_screen.h"
#include "game/profile/user/user_session.h"

namespace qm::testing {
namespace {

using Paths = std::vector<std::string>;

// Fades to every registered row and compares the engine's resource lists, particle files and
// current screen with a table of expectations kept by hand. The constants and the small builders
// below put those expectations together in the exact order the engine must receive them, since the
// lists are compared as ordered vectors. AllRows collects them, and the fixture fills the real
// registry before the manager takes its copy. The tests after the big loop mostly call a row's
// preload, create and reload directly, to look at module loading, screen classes and the skin.
const std::string kInterface = "assets/data/res/interface.res";
const std::string kAutumn = "assets/data/res/autumn.res";
const std::string kCredits = "assets/data/res/credits_screen.res";
const std::string kSelectorPtc = "assets/particles/selector/selectorscreen.ptc";
const std::string kUnlockPtc =
    "assets/particles/selector/selectorscreen_unlock_btn_effect_no_pvr.ptc";
const std::string kCollectionsPtc =
    "assets/particles/selector/selectorscreen_mastering_collections.ptc";
const std::string kCommonHo = "assets/particles/ho/common_ho.ptc";
const std::string kCombo = "assets/particles/ho/common_ho_combo_no_pvr.ptc";
const std::string kBonus = "assets/particles/ho/common_ho_bonus.ptc";
const std::string kCommonPuzzle = "assets/particles/puzzle/common_puzzle.ptc";
// What a screen without a preload finds in the engine: the lists the screen before it set.
const std::string kKeptRes = "assets/data/res/winter.res";
// The same path as kBonus. No row with a preload expects a list holding just this file, so a list
// left over from before cannot pass for a row's own.
const std::string kKeptPtc = "assets/particles/ho/common_ho_bonus.ptc";

// One row's expected result. The id to fade to and the id left current are kept apart because
// SelectorReloadScreen ends with SelectorScreen current.
struct FadeCase {
  std::string id;
  Paths resources;
  Paths particles;
  std::string type;
  std::string current_id;  // the id of the screen left current
};

// The order counts: the screen's own list, the interface, then the list of the current skin. The
// last one is fixed to autumn here, so these expectations hold only while that skin is selected.
Paths Own(const std::string& res) {
  return {res, kInterface, kAutumn};
}
// Appends the two files that end the particle list of maps, scenes and puzzles alike, with the
// skin's file last. EveryPreloadAsksForTheCurrentSkinsFiles relies on that place when it looks at
// back().
Paths WithCommon(Paths files) {
  files.push_back(kCommonScreens);
  files.push_back(SkinParticles(SelectorSkins::AUTUMN));
  return files;
}
// The collections file is expected because the fixture's SetUp names it as the main collection
// effect.
Paths MapParticles() {
  return WithCommon({kSelectorPtc, kUnlockPtc, kCollectionsPtc});
}

// For a row without a preload of type "none": the engine still holds the lists that were set
// before the fade, and the screen goes by the id asked for.
FadeCase Kept(const std::string& id) {
  return {id, {kKeptRes}, {kKeptPtc}, "none", id};
}
// Puts a scene's own file between the combo and the bonus files. An empty name adds nothing, so
// BabyRoomLocation gets the common, combo and bonus files and then the two shared ones.
FadeCase Scene(const std::string& id, const std::string& stem, const std::string& own_ptc) {
  Paths particles = {kCommonHo, kCombo};
  if (!own_ptc.empty()) particles.push_back("assets/particles/ho/" + own_ptc + ".ptc");
  particles.push_back(kBonus);
  return {id, Own("assets/data/res/locations/" + stem + ".res"), WithCommon(particles), "hidden",
          id};
}
// Takes the particle files as a complete list rather than a name, because their order and number
// differ: FindAPairPuzzle swaps the two common files and MatchFieldPuzzle has no file of its own.
FadeCase Puzzle(const std::string& id, const std::string& res, Paths particles) {
  return {id, Own("assets/data/res/puzzles/" + res + ".res"), WithCommon(std::move(particles)),
          "puzzle", id};
}
// The particle name is passed apart from the resource name, as one does not follow from the other:
// BottlePuzzle pairs bottle_puzzle with potionvialpuzzle.
Paths PuzzleFiles(const std::string& own) {
  return {kCommonPuzzle, kCommonHo, "assets/particles/puzzle/" + own + ".ptc"};
}

// Every row of the registry, and what fading to it leaves in the engine.
std::vector<FadeCase> AllRows() {
  // 30 cases are written out here and the 69 scenes are added at the end, which gives 99, the
  // number of rows the registry is expected to hold.
  std::vector<FadeCase> cases = {
      Kept("SupportSplashScreen"),
      Kept("SupportNewGameSplashScreen"),
      Kept("SupportReloadScreen"),
      Kept("SupportReloadHOScreen"),
      Kept("SupportGodModeScreen"),
      {"TestScreen", Own(kCredits), {kSelectorPtc, kUnlockPtc}, "none", "TestScreen"},
      {"TestFriendsScreen", Own(kCredits), {kSelectorPtc, kUnlockPtc}, "none", "TestFriendsScreen"},
      {"TestCollectionsScreen", Own(kCredits), {}, "none", "TestCollectionsScreen"},
      {"TestDialogScreen", Own(kCredits), {kSelectorPtc, kUnlockPtc}, "none", "TestDialogScreen"},
      {"SplashScreen", {kKeptRes}, {kKeptPtc}, "splash", "SplashScreen"},
      // The town maps are "adventure" screens (their resource list is of the "selector" kind).
      {"SelectorScreen", Own("assets/data/res/selectors/selector_screen.res"), MapParticles(),
       "adventure", "SelectorScreen"},
      {"SelectorReloadScreen", Own("assets/data/res/selectors/selector_screen.res"), MapParticles(),
       "adventure", "SelectorScreen"},
      {"FriendSelectorScreen", Own("assets/data/res/selectors/friend_selector_screen.res"),
       MapParticles(), "adventure", "FriendSelectorScreen"},
      {"CreditsScreen", Own(kCredits), {kSelectorPtc, kUnlockPtc}, "credits", "CreditsScreen"},
      {"FacebookLoginScreen", Own(kCredits), {}, "none", "FacebookLoginScreen"},
      Puzzle("MedallionPuzzle", "medallion_puzzle", PuzzleFiles("medallionpuzzle")),
      Puzzle("PzlDiffAmusement", "find_diff_amusement_puzzle",
             PuzzleFiles("finddiffamusementpuzzle")),
      Puzzle("ShelfPuzzle", "shelf_puzzle", PuzzleFiles("shelfpuzzle")),
      Puzzle("StonePuzzle", "stone_puzzle", PuzzleFiles("stonepuzzle")),
      Puzzle("ZodiacPuzzle", "zodiac_puzzle", PuzzleFiles("zodiacpuzzle")),
      Puzzle("SeasonPuzzle", "season_puzzle", PuzzleFiles("seasonpuzzle")),
      // The hidden-object common file comes first on this one.
      Puzzle("FindAPairPuzzle", "find_a_pair_puzzle",
             {kCommonHo, kCommonPuzzle, "assets/particles/puzzle/findapairpuzzle.ptc"}),
      Puzzle("MatchCardPuzzle", "card_puzzle", PuzzleFiles("cardpuzzle")),
      Puzzle("MatchRunePuzzle", "rune_puzzle", PuzzleFiles("runepuzzle")),
      Puzzle("JigsawMirrorPuzzle", "jigsaw_mirror_puzzle", PuzzleFiles("jigsawmirrorpuzzle")),
      Puzzle("JigsawNewsPaperPuzzle", "jigsaw_newspaper_puzzle",
             PuzzleFiles("jigsawnewspaperpuzzle")),
      Puzzle("JigsawPhotoPuzzle", "jigsaw_photo_puzzle", PuzzleFiles("jigsawphotopuzzle")),
      Puzzle("PotionPuzzle", "potion_puzzle", PuzzleFiles("potionpuzzle")),
      Puzzle("BottlePuzzle", "bottle_puzzle", PuzzleFiles("potionvialpuzzle")),
      // No file of its own.
      Puzzle("MatchFieldPuzzle", "match_field_puzzle", {kCommonPuzzle, kCommonHo}),
  };
  // id, stem, own particle file (none for the baby room; the ranches use the first marquee's)
  const std::vector<std::array<std::string, 3>> scenes = {
      {"AmusementParkLocation", "loc_amusement_park", "loc_amusement_park"},
      {"BabyRoomLocation", "loc_baby_room", ""},
      {"CemeteryLocation", "loc_cemetry", "loc_cemetry"},
      {"ClassroomLocation", "loc_classroom", "loc_classroom"},
      {"DiningRoomLocation", "loc_dining_room", "loc_dining_room"},
      {"DormitoryLocation", "loc_dorm", "loc_dorm"},
      {"DungeonLocation", "loc_dungeon", "loc_dungeon"},
      {"FlowerShopLocation", "loc_flower_shop", "loc_flower_shop"},
      {"FortuneTellerLocation", "loc_fortuneteller", "loc_fortuneteller"},
      {"GasStationLocation", "loc_gas_station", "loc_gas_station"},
      {"LaboratoryLocation", "loc_laboratory", "loc_laboratory"},
      {"LibraryLocation", "loc_library", "loc_library"},
      {"MagicShopLocation", "loc_magic_shop", "loc_magic_shop"},
      {"MotorCycleLocation", "loc_motorcycle", "loc_motorcycle"},
      {"OldCarLocation", "loc_old_car", "loc_old_car"},
      {"ParkLocation", "loc_park", "loc_park"},
      {"PoliceLocation", "loc_police", "loc_police"},
      {"RailDepotLocation", "loc_rail_depot", "loc_rail_depot"},
      {"RailwayStationLocation", "loc_railway_station", "loc_railway_station"},
      {"SacrificeHallLocation", "loc_sacrifice_hall", "loc_sacrifice_hall"},
      {"SinisterMansionLocation", "loc_sinister_mansion", "loc_sinister_mansion"},
      {"SororityHouseLocation", "loc_sorority_house", "loc_sorority_house"},
      {"StudentBarLocation", "loc_student_bar", "loc_student_bar"},
      {"TheatreLocation", "loc_theatre", "loc_theatre"},
      {"VaultLocation", "loc_vault", "loc_vault"},
      {"ApartmentsLocation", "loc_apartments", "loc_apartments"},
      {"AvenueLocation", "loc_avenue", "loc_avenue"},
      {"BedroomLocation", "loc_bedroom", "loc_bedroom"},
      {"CafeLocation", "loc_cafe", "loc_cafe"},
      {"BasementLocation", "loc_basement", "loc_basement"},
      {"CryptLocation", "loc_crypt", "loc_crypt"},
      {"GarageLocation", "loc_garage", "loc_garage"},
      {"HallLocation", "loc_hall", "loc_hall"},
      {"HavenotLocation", "loc_havenot", "loc_havenot"},
      {"HospitalLocation", "loc_hospital", "loc_hospital"},
      {"JunkLocation", "loc_junk", "loc_junk"},
      {"KitchenLocation", "loc_kitchen", "loc_kitchen"},
      {"PorchLocation", "loc_porch", "loc_porch"},
      {"StorageLocation", "loc_storage", "loc_storage"},
      {"Street17Location", "loc_street17", "loc_street17"},
      {"ChristmasLocation", "loc_christmas", "loc_christmas"},
      {"SpringLocation", "loc_spring", "loc_spring"},
      {"IselandLocation", "loc_iseland", "loc_iseland"},
      {"CircusLocation", "loc_circus", "loc_circus"},
      {"MarqueeLocation3", "loc_marquee_3", "loc_marquee_3"},
      {"MarqueeLocation4", "loc_marquee_4", "loc_marquee_4"},
      {"MarqueeLocation5", "loc_marquee_5", "loc_marquee_5"},
      {"SunparlourLocation", "loc_sunparlour", "loc_sunparlour"},
      {"WinecellarLocation", "loc_winecellar", "loc_winecellar"},
      {"WorkroomLocation", "loc_workroom", "loc_workroom"},
      {"PlatformLocation", "loc_platform", "loc_platform"},
      {"MakeUpLocation", "loc_make_up", "loc_make_up"},
      {"MorgueLocation", "loc_morgue", "loc_morgue"},
      {"InterrogationRoomLocation", "loc_interrogation_room", "loc_interrogation_room"},
      {"KitchenHomeLocation", "loc_kitchen_home", "loc_kitchen_home"},
      {"OldmansTableLocation", "loc_oldmans_table", "loc_oldmans_table"},
      {"DeathTunnelLocation", "loc_death_tunnel", "loc_death_tunnel"},
      {"ChapelLocation", "loc_chapel", "loc_chapel"},
      {"StationCafeLocation", "loc_station_cafe", "loc_station_cafe"},
      {"JunkyardLocation", "loc_junkyard", "loc_junkyard"},
      {"BathroomLocation", "loc_bathroom", "loc_bathroom"},
      {"RearYardLocation", "loc_rear_yard", "loc_rear_yard"},
      {"GymLocation", "loc_gym", "loc_gym"},
      {"FridgeLocation", "loc_fridge", "loc_fridge"},
      {"VillageLocation", "loc_village", "loc_village"},
      {"FarmLocation", "loc_farm", "loc_farm"},
      {"JobbingPlantLocation", "loc_jobbingplant", "loc_jobbingplant"},
      {"RanchLocation4", "loc_ranch_4", "loc_marquee_3"},
      {"RanchLocation5", "loc_ranch_5", "loc_marquee_3"},
  };
  // Scenes differ only in these three strings, so Scene can build the rest of each case.
  for (const auto& [id, stem, ptc] : scenes) cases.push_back(Scene(id, stem, ptc));
  return cases;
}

class ScreenRegistryTest : public ScreensTest {
 protected:
  // The registry has to be filled before the manager is initialized, because the manager takes its
  // copy of the rows at that moment and fades work from the copy.
  void SetUp() override {
    ScreensTest::SetUp();
    HouseMastering::Data().MainCollectionEffect = kCollectionsPtc;
    ScreenRegistry::Initialize();
    ScreenManager::Initialize();
  }
};

TEST_F(ScreenRegistryTest, EveryRowFadesInWithItsResourceListsAndParticleFiles) {
  const std::vector<FadeCase> cases = AllRows();
  // A row added to the registry without a case in AllRows fails here, before any fade is tried.
  ASSERT_EQ(cases.size(), ScreenRegistry::Rows().size());
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.id);
    // Both lists are reset before every fade, so that nothing set by the previous case can be
    // taken for this row's work. It also tells an untouched list from an emptied one:
    // FacebookLoginScreen must replace the kept particle file with an empty list, SplashScreen
    // must leave it.
    engine::SetScreenResourceLists({kKeptRes});
    engine::SetParticleFiles({kKeptPtc});
    // The errors are compared as a count before and after, so only those added by this fade
    // matter.
    const std::size_t resource_errors = engine::ResourceErrors().size();

    ScreenManager::Fade(c.id);
    engine::Screen* screen = Settle();

    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetId(), c.current_id);
    EXPECT_EQ(screen->GetType(), c.type);
    EXPECT_TRUE(StandInScreen::IsStandIn(screen));
    EXPECT_EQ(engine::ScreenResourceLists(), c.resources);
    EXPECT_EQ(engine::ParticleFiles(), c.particles);
    // The shipped lists are all there and read cleanly.
    EXPECT_EQ(engine::ResourceErrors().size(), resource_errors);
  }
}

// Has and Fade must agree about an id without a row: the first answers false and the second
// throws, naming the id.
TEST_F(ScreenRegistryTest, ScreensWithoutARowCannotBeShown) {
  for (const char* id : {"PzlDiffFarm", "MatchBookPuzzle", "ValentineLocation", "EasterLocation",
                         "AtticLocation", "CellarLocation"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(ScreenRegistry::Has(id));
    try {
      ScreenManager::Fade(std::string_view(id));
      // Unlike FAIL, ADD_FAILURE does not leave the test, so the remaining ids are still tried.
      ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
      EXPECT_EQ(e.what(), "\n\nCan't find screen with ID '" + std::string(id) + "'.");
    }
  }
}

TEST_F(ScreenRegistryTest, RowsCoverTheIdTablesAndOnlyScenesReload) {
  // The id tables looked up below need the constants to be set up first; the null check on each
  // table catches a lookup that finds nothing.
  Constants::Initialize();
  struct Coverage {
    const char* table;
    int ids;
    int with_rows;
  };
  // The expected numbers are the ids in the table and those among them with a row, so 16 locations
  // and 2 puzzles have none. The rows add up to 75 + 15 + 9 = 99, the size of the whole registry.
  for (const Coverage& c : {Coverage{"LocationsId", 91, 75}, Coverage{"PuzzlesId", 17, 15},
                            Coverage{"SupportLocationsId", 9, 9}}) {
    TableRef table = IdTables::FindIdTable(c.table);
    ASSERT_NE(table, nullptr) << c.table;
    int ids = 0;
    int with_rows = 0;
    for (const auto& [name, value] : table->Entries()) {
      ++ids;
      // Has gives a bool, which adds 1 for an id with a row and 0 for one without.
      with_rows += ScreenRegistry::Has(value.AsString());
    }
    EXPECT_EQ(ids, c.ids) << c.table;
    EXPECT_EQ(with_rows, c.with_rows) << c.table;
  }
  std::set<std::string> ids;
  int reloads = 0;
  int without_preload = 0;
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    // insert reports false in second for an id already in the set, so a duplicate row is named
    // here and not just missed in the total below.
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    EXPECT_TRUE(row.create) << row.id;
    // Checks both directions: every hidden row has a reload, and no other row has one.
    EXPECT_EQ(static_cast<bool>(row.reload), row.kind == ScreenRegistry::RowKind::Hidden) << row.id;
    reloads += static_cast<bool>(row.reload);
    without_preload += !row.preload;
  }
  EXPECT_EQ(ids.size(), 99u);
  EXPECT_EQ(reloads, 69);
  // The six rows are the ones named just below; their screens run with whatever lists the engine
  // holds already.
  EXPECT_EQ(without_preload, 6);
  for (const char* id : {"SplashScreen", "SupportSplashScreen", "SupportNewGameSplashScreen",
                         "SupportReloadScreen", "SupportReloadHOScreen", "SupportGodModeScreen"})
    EXPECT_FALSE(ScreenRegistry::Find(id)->preload) << id;

  // A second start-up adds nothing.
  ScreenRegistry::Initialize();
  // The count is the same as before the second call, so rows already present are not added twice.
  EXPECT_EQ(ScreenRegistry::Rows().size(), 99u);
}

TEST_F(ScreenRegistryTest, ModulesLoadOnceOrAnew) {
  // PoliceLocation and SplashScreen appear twice, and the last id shares the map's modules, so
  // both kinds of loading are asked for again after a first use.
  for (const char* id : {"SelectorScreen", "PoliceLocation", "SplashScreen", "PoliceLocation",
                         "SplashScreen", "SelectorReloadScreen"}) {
    const ScreenRegistry::Row* row = ScreenManager::FindScreen(id);
    // SplashScreen has no preload, and calling an empty std::function would throw.
    if (row->preload) row->preload();
    row->create();
  }
  // The map's modules in order, the scene base before the scene; loaded modules stay loaded.
  EXPECT_EQ(ScreenRegistry::LoadedModules(),
            (Paths{"selectors/selector_skin_manager", "selectors/selector_house_mastering",
                   "selectors/selector_house_mastering_effect", "selectors/selector_screen_layouts",
                   "selectors/selector_screen", "screens.ho.base_ho_screen", "locations/loc_police",
                   "assets/data/scripts/screens/screen_splash"}));
  // Two visits to the scene but one read: a module that is already loaded is not read again.
  EXPECT_EQ(ScreenRegistry::ModuleReadCount("locations/loc_police"), 1);
  EXPECT_EQ(ScreenRegistry::ModuleReadCount("selectors/selector_screen"), 1);
  // This script is read anew at each create, so two creates give 2, although the list of loaded
  // modules above names it once.
  EXPECT_EQ(ScreenRegistry::ModuleReadCount("assets/data/scripts/screens/screen_splash"), 2);
}

TEST_F(ScreenRegistryTest, AClassPutInByItsModuleReplacesTheStandIn) {
  // A class of the test's own, so the dynamic_cast below can succeed only if the module's factory
  // made the screen.
  class TownMap : public ScriptBaseScreen {
   public:
    TownMap() : ScriptBaseScreen("SelectorScreen") { SetType("adventure"); }
  };
  // The outer function is the module's body and runs when the module is loaded. The screen class
  // is therefore put in during the fade, after the row itself was registered.
  ScreenRegistry::DefineModule("selectors/selector_screen", [] {
    ScreenRegistry::DefineScreenClass(
        "SelectorScreen", [](const std::string&) { return engine::MakeScreen<TownMap>(); });
  });
  // Fading through the reload row shows that the class is found by the screen's id,
  // SelectorScreen, and not by the id of the row.
  ScreenManager::Fade("SelectorReloadScreen");
  engine::Screen* screen = Settle();
  ASSERT_NE(dynamic_cast<TownMap*>(screen), nullptr);
  EXPECT_FALSE(StandInScreen::IsStandIn(screen));
  EXPECT_EQ(screen->GetId(), "SelectorScreen");
}

TEST_F(ScreenRegistryTest, ASceneReloadDefinesTheSceneAfreshForTheNextCreate) {
  int definition = 0;
  std::vector<int> built;
  auto define = [&] {
    ++definition;
    // The number is captured by value when the module body runs, so each factory reports the
    // definition it belongs to. Through a reference, a stale factory would report the newest
    // number and go unnoticed.
    ScreenRegistry::DefineScreenClass("PoliceLocation",
                                      [&built, d = definition](const std::string& id) {
                                        built.push_back(d);
                                        return StandInScreen::Make(id, "hidden", true);
                                      });
  };
  // The same body stands under both module names, so a definition is counted whichever of the two
  // a create or a reload reads.
  ScreenRegistry::DefineModule("locations/loc_police", define);
  ScreenRegistry::DefineModule("assets/data/scripts/locations/loc_police", define);
  const ScreenRegistry::Row* police = ScreenManager::FindScreen("PoliceLocation");

  // The first create loads the module and so makes definition 1; the second finds it loaded and
  // uses the same factory.
  police->create();
  police->create();                 // no reload: the first definition still stands
  User::SetCurrentScreen(nullptr);  // no saved visit for the reload to reset
  // The reload builds no screen. It runs the definition again, and the following create is the
  // first to use it, which makes the recorded numbers 1, 1, 2.
  police->reload();
  police->create();
  EXPECT_EQ(built, (std::vector<int>{1, 1, 2}));
}

TEST_F(ScreenRegistryTest, EveryPreloadAsksForTheCurrentSkinsFiles) {
  const ScreenRegistry::Row* police = ScreenManager::FindScreen("PoliceLocation");
  police->preload();
  EXPECT_EQ(engine::ParticleFiles().back(), SkinParticles(SelectorSkins::AUTUMN));
  // The row is the same object before and after the change, so the skin must be looked up at every
  // preload and not fixed when the row is registered.
  SetSkin(SelectorSkins::FESTIVAL);
  police->preload();
  EXPECT_EQ(engine::ParticleFiles().back(), SkinParticles(SelectorSkins::FESTIVAL));
  EXPECT_EQ(engine::ScreenResourceLists().back(), "assets/data/res/festival.res");
}

TEST_F(ScreenRegistryTest, TheShippedParticleFilesOfEveryRowRead) {
  // Taken before any file is read, so that errors from elsewhere are not blamed on the rows.
  const std::size_t errors = engine::ParticleErrors().size();
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    // Rows without particle files have nothing to read here.
    if (row.particles.empty()) continue;
    engine::SetParticleFiles(row.particles);
    EXPECT_EQ(engine::ParticleErrors().size(), errors) << row.id;
  }
  // The collections file reaches the engine through the mastering data that SetUp fills, so it is
  // read here on its own and must also supply the effect looked up below.
  engine::SetParticleFiles({kCollectionsPtc});
  EXPECT_EQ(engine::ParticleErrors().size(), errors);
  EXPECT_TRUE(engine::FindParticleEffect("mastering_collections").has_value());
}

}  // namespace
}  // namespace qm::testing
