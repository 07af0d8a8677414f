// The save patches by version: each version's operations on small saves of that version, the
// shared routines, the walk from the oldest version to the newest, and friends' copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "core/save_text.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/message_box.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/patches/user_data_migrations.h"
#include "game/profile/patches/user_data_patches.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/store/save_layout.h"
#include "game/store/user_data_access.h"
#include "game/store/user_saves.h"
#include "services/downloads.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm {
namespace {

using UserDataPatches::PatchDirection;

// The balance the fixtures are patched against.
constexpr const char* kPatchBalance = R"(balance = {
  revision = 1,
  strength_system = { starting_strength = 55 },
  quests_settings = {
    quest_a = {
      tasks = {
        t1 = { condition = { type = "item_found", argument = { item_id = "item_a", max_attempts_count = 3 } },
               select_object_id = "house_1" },
        t2 = { condition = { type = "item_found", argument = { item_id = "item_b" } },
               select_object_id = "house_1", ho_scene_data = "PorchLocation" },
        t3 = { condition = { type = "item_use", argument = { item_id = "item_c" } } },
      },
    },
  },
  items_in_house = {
    probability = {
      group_1 = { item_x = 1 },
      group_2 = { item_b = 1 },
      group_3 = {}, group_4 = {}, group_5 = {},
      groups = { 40, 30, 15, 10, 5 },
      quest_items_attempts_count = { 4, 5, 6, 7, 8 },
    },
  },
  location_state = {
    Default = { location_mastering_exp = { 290, 210, 300, 400, 500, 600, 700, 800 } },
  },
  event_settings = {
    [3] = { amulet_id = "amulet_summer" },
    [7] = { amulet_id = "amulet_circus" },
  },
  shop_items = { other = { { id = "tool_new", initial_quantity = 2 } } },
}
)";

// Short forms that let a whole fragment of a save stand as one nested expression. Each call builds
// a new table, so fixtures made by separate calls share nothing.
TableRef Map(std::initializer_list<std::pair<Value, Value>> entries) {
  return Table::Map(entries);
}
TableRef List(std::initializer_list<Value> values) {
  return Table::List(values);
}

// Reads along a path from `root`: a text step is a key, a number step is a list place counted from
// 1. A missing last step reads as nil, which many checks below rely on.
Value At(const TableRef& root, std::initializer_list<Value> path) {
  return GetPath(Value(root), path);
}

// A save as a release before 1.10 wrote it: today's layout without the records that later
// versions add, with a few played locations, items and a quest in the panel.
TableRef OldSave(const std::string& version) {
  // Starting from today's default tree keeps the fixture in step with the layout. The price is
  // that a record added by a new version must also be taken out below, or the test of its patch
  // would find it already there.
  TableRef save = SaveLayout::CreateDefaultTree();
  // Raw writes pass by the access hooks, so names must be given as they are stored: `__version`
  // here is what a test later reads as Get("version"). The same holds for the other names with two
  // underscores.
  save->RawSet("__version", version);
  // Writing nil removes the key, so a later check that the record exists can only be met by the
  // patch that makes it.
  for (const char* key :
       {"kalvo_events", "wheel_of_fortune", "reputation", "khvl_popups", "khvl_tabs",
        "download_data", "game_quantum_timer_data", "visit_friend_guests_list"})
    save->RawSet(key, Value());
  save->RawSet("__settings", Map({{"music_volume", 40}, {"effects_volume", 58}}));
  // Traces that particular versions deal with: 1.1.0 drops the winter date, and 1.6.0 puts the
  // skin back from 5 to 0.
  save->RawSet("__winter_start_date", 1000);
  save->RawSet("__selector_skin", 5);
  TableRef items = save->RawGet("items").AsTable();
  items->RawSet("other", Map({{"other_item_default", Map({{"quantity", 1}})}}));
  // Empty but present, since the tests write item records straight into these sections.
  items->RawSet("amulets", Table::New());
  items->RawSet("collections", Table::New());
  items->RawSet("complect", Table::New());
  TableRef scenes = save->RawGet("ho_scenes").AsTable();
  // Each location serves some patch. The porch and the platform count as played for 1.5.0, the
  // garage is dropped by 1.1.0 and has a level without points, and the farm loses its record in
  // 1.9.0.
  scenes->RawSet("PorchLocation", Map({{"mastering_level", 1}, {"mastering_sub_level", 10}}));
  scenes->RawSet("PlatformLocation", Map({{"mastering_level", 2}, {"mastering_sub_level", 5}}));
  scenes->RawSet("GarageLocation", Map({{"mastering_level", 3}}));
  scenes->RawSet("FarmLocation", Map({{"mastering_level", 2}}));
  // The house that tasks t1 and t2 of kPatchBalance point to. Newly sought quest items are put in
  // this list, and without the record the 1.3.0 patch fails.
  save->RawGet("house_data").AsTable()->RawSet("house_1", Map({{"item_for_obtain", Table::New()}}));
  // The one quest with tasks in kPatchBalance. Its index 3 leaves a gap at the start of the panel,
  // which the 1.8.0 patch closes.
  save->RawGet("quests")
      .AsTable()
      ->RawGet("in_panel")
      .AsTable()
      ->RawSet("quest_a", Map({{"index", 3}}));
  // Stage 30 is one that the tutorial patches tested here leave alone, so tests of those patches
  // set a stage of their own.
  save->RawGet("tutorial").AsTable()->RawSet("stage", 30);
  save->RawGet("tutorial").AsTable()->RawSet("is_active", false);
  save->RawSet("__tutorial_is_completed", true);
  save->RawSet("__skip_tutorial", false);
  return save;
}

// Runs single patch operations on small saves in a game folder made for the test. The operations
// take only a version and find their save by the access key, so a test first makes a tree current
// with Player or Friend and then uses Init or Call. These two go straight to the handler of one
// version, without the walk of PatchUserData that decides which versions are due; the walk tests
// call PatchUserData themselves.
class UserDataPatchesTest : public testing::RunTest {
 protected:
  void SetUp() override {
    testing::InstallShippedFiles(home_.path() / "game");
    engine::SetGameFolder((home_.path() / "game").string());
    engine::SetUserFolder((home_.path() / "user").string());
    engine::SwitchToGameFolder();
    // The routines read these lists as files from the game folder while a patch runs. Copying the
    // shipped ones from the source tree tests the real lists, and a test can still overwrite one
    // through home_ to see how a broken list is handled.
    for (const char* unit :
         {UserDataPatches::kItemUpgradeListUnit, UserDataPatches::kQuestUpgradeListUnit,
          UserDataPatches::kQuests16Unit}) {
      const std::string file = std::string(unit) + ".tbl";
      std::optional<std::string> shipped =
          engine::ReadFile(std::string(QM_SOURCE_DIR) + "/" + file);
      // A fatal failure in SetUp keeps the test body from running, so a missing list is reported
      // by its name and not as a patch that went wrong.
      ASSERT_TRUE(shipped) << file;
      home_.Write("game/" + file, *shipped);
    }
    DataReadResult balance = ReadDataText(kPatchBalance, "fixture_balance.tbl");
    ASSERT_TRUE(balance) << balance.error;
    // Must be published before any patch runs: the mastery needs, the attempts of quest items and
    // the starting strength are taken from it.
    Balance::Publish(Balance::Ref(Value(balance.table)));
    // The 1.6.0 test relies on this pair: totem_farm is in its save and is reset, totem_park is
    // not and still has to get a record.
    testing::InstallTotems({{"totem_farm", "farm"}, {"totem_park", "park"}});
  }

  // Makes the tree the player's live save, with the hooks of a loaded save.
  TableRef Player(TableRef save) {
    // Comes first because InitDelegates is given no tree and works on the current data. The caller
    // gets the same tree back and not a copy, so it sees what a patch changes.
    UserSaves::SetData(save);
    UserSaves::InitDelegates();
    return save;
  }

  // Makes the tree the visited friend's copy, with its access hook.
  TableRef Friend(TableRef save) {
    std::string error;
    // A fatal assertion cannot be used here: those of GoogleTest return without a value, and this
    // method returns one.
    EXPECT_TRUE(UserDataAccess::Install(save, &error)) << error;
    FriendSaves::SetData(save);
    return save;
  }

  // Runs one operation of one version on whichever save is current for `key`. A version that has
  // no handler ends in an exception from `at` and not in a false result.
  static bool Call(const std::string& version, PatchDirection direction,
                   std::string_view key = SaveAccessKey::USER) {
    // Kept in a variable because `handler` refers into it and must stay valid until the operation
    // has returned.
    UserSaves::PatchHandlerTable table = UserSaves::GetUserDataPatchHandlers(key);
    const UserSaves::PatchHandler& handler = table.at(version);
    auto version_key = InGameVersion::Create(std::string_view(version));
    switch (direction) {
      case PatchDirection::Initialize:
        return handler.initialize(*version_key);
      case PatchDirection::Upgrade:
        return handler.upgrade(*version_key);
      case PatchDirection::Downgrade:
        return handler.downgrade(*version_key);
    }
    // Reached only by a value outside the three enumerators.
    return false;
  }
  static bool Init(const std::string& version, std::string_view key = SaveAccessKey::USER) {
    return Call(version, PatchDirection::Initialize, key);
  }

  // Picks out the lines of the patch operations, in the order they were logged. `rfind` with
  // position 0 accepts a match at the very start only, so a line such as "#[user.data] DailyQuest
  // is found" is passed over. Tests clear the log right before the step they watch, since older
  // lines would be returned too.
  static std::vector<std::string> PatchLogLines() {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : engine::LogRecord())
      for (const char* word : {"initialization", "upgrading", "downgrading"})
        if (line.text.rfind(std::string("[user.data] ") + word + " to ", 0) == 0)
          lines.push_back(line.text);
    return lines;
  }
};

// ---------------------------------------------------------------- the table

TEST_F(UserDataPatchesTest, TableHoldsEverySeventyVersionsWithAllThreeOperations) {
  // The walk tests build their sums on these 70: a save of 1.1.0 has 69 versions above it. The two
  // versions that must be missing lie just outside the range: 1.0.0 is only a starting point, and
  // 1.10.61 is past the newest.
  UserSaves::PatchHandlerTable table = UserSaves::GetUserDataPatchHandlers();
  ASSERT_EQ(table.size(), 70u);
  for (const char* version :
       {"1.1.0", "1.7.0", "1.9.0", "1.10.0", "1.10.1", "1.10.30", "1.10.60"}) {
    ASSERT_TRUE(table.count(version)) << version;
    const UserSaves::PatchHandler& h = table.at(version);
    EXPECT_TRUE(h.initialize && h.upgrade && h.downgrade) << version;
  }
  EXPECT_FALSE(table.count("1.10.61"));
  EXPECT_FALSE(table.count("1.0.0"));
}

// Each version gets a new save that merely carries the number of the version before it, so the
// patches do not build on one another here as they do in the walk. The three operations run in a
// row on one tree, so upgrade and downgrade must also cope with a save that has just been
// initialized. The friend's copy gets initialize alone.
TEST_F(UserDataPatchesTest, EveryOperationOfEveryVersionReturnsTrueOnASaveOfThePreviousVersion) {
  std::string previous = "1.0.0";
  for (std::string_view text : UserDataPatches::kPatchVersions) {
    const std::string version(text);
    SCOPED_TRACE(version);
    Player(OldSave(previous));
    EXPECT_TRUE(Call(version, PatchDirection::Initialize));
    EXPECT_TRUE(Call(version, PatchDirection::Upgrade));
    EXPECT_TRUE(Call(version, PatchDirection::Downgrade));
    Friend(OldSave(previous));
    EXPECT_TRUE(Init(version, SaveAccessKey::FRIEND));
    previous = version;
  }
}

// PatchLogLines filters by exactly this wording. If it changed unnoticed, tests that expect no
// patch line would pass without showing anything; this test fails first.
TEST_F(UserDataPatchesTest, OperationsLogTheirDirectionAndVersion) {
  Player(OldSave("1.2.0"));
  engine::ClearLogRecord();
  Call("1.3.0", PatchDirection::Initialize);
  Call("1.10.30", PatchDirection::Upgrade);
  Call("1.10.30", PatchDirection::Downgrade);
  EXPECT_EQ(PatchLogLines(), (std::vector<std::string>{"[user.data] initialization to 1.3.0",
                                                       "[user.data] upgrading to 1.10.30",
                                                       "[user.data] downgrading to 1.10.30"}));
}

// A table can be built even for a key that names no save. The key is judged when an operation
// runs, and then by a GameAssertion and not by a false result.
TEST_F(UserDataPatchesTest, AnUnknownAccessKeyFailsEveryOperation) {
  UserSaves::PatchHandlerTable table = UserSaves::GetUserDataPatchHandlers("cloud");
  auto key = InGameVersion::Create("1.10.30");
  try {
    table.at("1.10.30").downgrade(*key);
    FAIL() << "no assertion";
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), "Save access tbl for such key does not exist");
  }
}

// The table is taken before the save is set. A handler that held on to the tree current at
// building time would leave `loaded` without khvl_popups, which OldSave removes.
TEST_F(UserDataPatchesTest, TableBuiltBeforeALoadActsOnTheSaveCurrentWhenItRuns) {
  UserSaves::PatchHandlerTable table = UserSaves::GetUserDataPatchHandlers();
  TableRef loaded = Player(OldSave("1.10.54"));
  EXPECT_TRUE(table.at("1.10.55").initialize(*InGameVersion::Create("1.10.55")));
  EXPECT_TRUE(At(loaded, {"khvl_popups"}).IsTable());
}

// ---------------------------------------------------------------- 1.1.0 to 1.4.0

TEST_F(UserDataPatchesTest, Initialize_1_1_0) {
  TableRef save = Player(OldSave("1.0.0"));
  // This flag and kalvo_events below are preset to something other than what the patch leaves, so
  // the checks fail if the patch passes them by.
  save->Set("winter_coming_dlg_shown", true);
  save->Set("kalvo_events", Map({{"old", 1}}));
  ASSERT_TRUE(Init("1.1.0"));
  EXPECT_TRUE(IsFalse(save->Get("winter_coming_dlg_shown")));
  // The date is asked for under both names: Get goes through the access hooks, while RawGet shows
  // whether the stored key itself is gone.
  EXPECT_TRUE(save->Get("winter_start_date").IsNil());
  EXPECT_TRUE(save->RawGet("__winter_start_date").IsNil());
  // A raw read, because an ordinary read of a missing location on the player's save creates an
  // empty record, and the check would then never see nil.
  EXPECT_TRUE(save->RawGet("ho_scenes").TablePtr()->RawGet("GarageLocation").IsNil());
  EXPECT_TRUE(IsTrue(save->Get("marketing_quests_need_update")));
  EXPECT_TRUE(save->Get("kalvo_events").TablePtr()->Empty());
}

TEST_F(UserDataPatchesTest, Initialize_1_2_0) {
  TableRef save = Player(OldSave("1.1.0"));
  save->RawGet("tutorial").TablePtr()->Set("bonuses", Map({{"hint", true}}));
  save->RawGet("ho_scenes").TablePtr()->Set("VaultLocation", Map({{"mastering_level", 2}}));
  ASSERT_TRUE(Init("1.2.0"));
  // The bonuses are emptied but the record stays, whereas the vault's location record goes away
  // altogether.
  EXPECT_TRUE(At(save, {"tutorial", "bonuses"}).TablePtr()->Empty());
  EXPECT_TRUE(save->Get("notebook").IsNil());
  EXPECT_TRUE(save->RawGet("ho_scenes").TablePtr()->RawGet("VaultLocation").IsNil());
}

// The amulet ids change places: horseshoe → cornucopia, clover → horseshoe.
TEST_F(UserDataPatchesTest, Initialize_1_3_0MovesAmuletIds) {
  TableRef save = Player(OldSave("1.2.0"));
  TableRef held = At(save, {"items", "amulets"}).AsTable();
  // The order of the moves matters. Horseshoe's 2 must reach cornucopia before clover's 5 is
  // written to horseshoe; the other way round the 2 would be lost. The two counts differ so that
  // the result tells which happened.
  held->Set("amulet_item_horseshoe_small", Map({{"quantity", 2}}));
  held->Set("amulet_item_clover_small", Map({{"quantity", 5}}));
  TableRef panel = At(save, {"amulets", "in_panel"}).AsTable();
  // The panel holds the small size of one amulet and the big size of the other, so each size is
  // seen to move on its own, with its `start` unchanged.
  panel->Set("amulet_item_horseshoe_small", Map({{"start", 10}}));
  panel->Set("amulet_item_clover_big", Map({{"start", 20}}));
  ASSERT_TRUE(Init("1.3.0"));
  EXPECT_EQ(At(held, {"amulet_item_cornucopia_small", "quantity"}), Value(2));
  EXPECT_EQ(At(held, {"amulet_item_horseshoe_small", "quantity"}), Value(5));
  EXPECT_TRUE(held->Get("amulet_item_clover_small").IsNil());
  EXPECT_TRUE(held->Get("amulet_item_clover_big").IsNil());
  // No big horseshoe was held, so its target is made as a record without a quantity; it does not
  // get a zero.
  EXPECT_TRUE(At(held, {"amulet_item_cornucopia_big"}).IsTable());
  EXPECT_TRUE(At(held, {"amulet_item_cornucopia_big", "quantity"}).IsNil());
  EXPECT_EQ(At(panel, {"amulet_item_cornucopia_small", "start"}), Value(10));
  EXPECT_EQ(At(panel, {"amulet_item_horseshoe_big", "start"}), Value(20));
  EXPECT_TRUE(panel->Get("amulet_item_horseshoe_small").IsNil());
  EXPECT_TRUE(panel->Get("amulet_item_clover_big").IsNil());
}

// With nothing to move, the four target records are still made, each without a quantity, and no
// clover record appears. The flags are set whether or not an amulet was held.
TEST_F(UserDataPatchesTest, Initialize_1_3_0WithoutAnyAmuletRecord) {
  TableRef save = Player(OldSave("1.2.0"));
  ASSERT_TRUE(Init("1.3.0"));
  TableRef held = At(save, {"items", "amulets"}).AsTable();
  for (const char* id : {"amulet_item_cornucopia_small", "amulet_item_cornucopia_big",
                         "amulet_item_horseshoe_small", "amulet_item_horseshoe_big"}) {
    ASSERT_TRUE(held->Get(id).IsTable()) << id;
    EXPECT_TRUE(At(held, {id, "quantity"}).IsNil()) << id;
  }
  EXPECT_TRUE(held->Get("amulet_item_clover_small").IsNil());
  EXPECT_TRUE(IsTrue(save->Get("on_update_give_amulets")));
  EXPECT_TRUE(IsTrue(save->Get("remove_daily_quest_from_panel")));
  EXPECT_EQ(At(save, {"kithaven", "message_count"}), Value(0));
}

TEST_F(UserDataPatchesTest, Initialize_1_4_0) {
  TableRef save = Player(OldSave("1.3.0"));
  save->RawGet("ho_scenes").TablePtr()->Set("DungeonLocation", Map({{"mastering_level", 2}}));
  ASSERT_TRUE(Init("1.4.0"));
  EXPECT_TRUE(IsTrue(save->Get("update_mastering")));
  EXPECT_TRUE(save->RawGet("ho_scenes").TablePtr()->RawGet("DungeonLocation").IsNil());
  // The old save has quest_a in its panel but no record of item_a, so this one was made by the
  // patch from the quest's tasks.
  EXPECT_TRUE(At(save, {"quest_items", "item_a"}).IsTable());
}

// ---------------------------------------------------------------- 1.5.0

struct ToolCase {
  const char* name;
  bool other_record;   // the save also holds the tool as an other item
  bool award_pending;  // a scene award at another location waits
  // An empty text means that no award is opened, as when the tool becomes an other item.
  const char* expected_location;
  // Ids with quantities in list order: a pending award keeps its old entry first and gets the tool
  // after it.
  std::vector<std::pair<std::string, double>> expected_found;
  std::optional<double> expected_other_quantity;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name
// instead of as raw bytes.
void PrintTo(const ToolCase& c, std::ostream* os) {
  *os << c.name;
}

// Each case is a test of its own with its own SetUp, so no save or balance carries over from one
// case to the next.
class ToolsGivenBack : public UserDataPatchesTest,
                       public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolsGivenBack, Initialize_1_5_0) {
  const ToolCase& c = GetParam();
  TableRef save = Player(OldSave("1.4.0"));
  TableRef items = save->RawGet("items").AsTable();
  // The tool x is held 3 times. If the save also has x as an other item, its 7 stay and the 3 go
  // out through a scene award; if not, x moves over to the other items with its 3.
  items->Set("tools", Map({{"x", Map({{"quantity", 3}})}}));
  if (c.other_record) At(items, {"other"}).TablePtr()->Set("x", Map({{"quantity", 7}}));
  TableRef award = save->RawGet("location_awards").AsTable();
  // The last award, already paid and cleared, still lists its items and energy.
  award->Set("found_items", List({Map({{"id", "old_item"}, {"quantity", 4}})}));
  award->Set("energy", 9);
  // A location id is what marks an award as waiting. The patch must then add to the list that is
  // there instead of starting a fresh award.
  if (c.award_pending) award->Set("location_id", "MuseumLocation");
  ASSERT_TRUE(Init("1.5.0"));
  // The tool is gone whichever way it took, so nothing is left that could be converted a second
  // time.
  EXPECT_TRUE(At(items, {"tools", "x"}).IsNil());
  EXPECT_EQ(award->Get("location_id"), Value(c.expected_location));
  std::vector<std::pair<std::string, double>> found;
  // An award without a list gives a null reference here, and `found` stays empty and is compared
  // as such.
  if (TableRef list =
          At(award, {"found_items"}).IsTable() ? award->Get("found_items").AsTable() : nullptr)
    for (const Value& e : list->ListPart())
      found.emplace_back(At(e.AsTable(), {"id"}).AsString(),
                         At(e.AsTable(), {"quantity"}).AsNumber());
  EXPECT_EQ(found, c.expected_found);
  if (c.expected_other_quantity) {
    EXPECT_EQ(At(items, {"other", "x", "quantity"}), Value(*c.expected_other_quantity));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsGivenBack,
    ::testing::Values(
        // No award pending: a fresh award at the platform with the tool only (the old items are
        // not paid a second time).
        ToolCase{"fresh_award", true, false, "PlatformLocation", {{"x", 3}}, 7},
        ToolCase{"pending_award", true, true, "MuseumLocation", {{"old_item", 4}, {"x", 3}}, 7},
        // Without an other-item record the tool becomes one, with the tool's quantity.
        ToolCase{"becomes_other_item", false, false, "", {{"old_item", 4}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The fresh_award case above covers the old items; the energy is a separate field of the same
// award. Left in place, the 9 would go along with the new award.
TEST_F(UserDataPatchesTest, Initialize_1_5_0FreshAwardDropsTheEnergyOfTheLastAward) {
  TableRef save = Player(OldSave("1.4.0"));
  TableRef items = save->RawGet("items").AsTable();
  items->Set("tools", Map({{"x", Map({{"quantity", 3}})}}));
  At(items, {"other"}).TablePtr()->Set("x", Map({{"quantity", 1}}));
  save->RawGet("location_awards").TablePtr()->Set("energy", 9);
  ASSERT_TRUE(Init("1.5.0"));
  EXPECT_TRUE(At(save, {"location_awards", "energy"}).IsNil());
}

// A tutorial state before the 1.5.0 patch and what is expected after it. `screen_cleared` goes
// with a moved cursor: where the stage stays, the stored screen stays too.
struct RollbackCase {
  double stage;
  bool active;
  bool completed;
  bool skipped;
  double expected_stage;
  bool expected_active;
  bool screen_cleared;
};
// Built from the input fields only. Their combinations differ from case to case, which matters
// because GoogleTest does not accept the same name twice in one suite.
std::string CaseName(const RollbackCase& c) {
  return "stage" + qm::testing::NumberName(c.stage) + (c.active ? "_active" : "") +
         (c.completed ? "_completed" : "") + (c.skipped ? "_skipped" : "");
}
void PrintTo(const RollbackCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class TutorialRollback : public UserDataPatchesTest,
                         public ::testing::WithParamInterface<RollbackCase> {};

// A tutorial stopped part of the way goes back to an earlier stage: 4 and 6 to 1, and 12 to 10. It
// is then made active and the stored screen is dropped. Stages 7 and 16 stay as they are, and so
// does stage 4 once the tutorial is completed and skipped.
TEST_P(TutorialRollback, Initialize_1_5_0) {
  const RollbackCase& c = GetParam();
  TableRef save = Player(OldSave("1.4.0"));
  TableRef tutorial = save->RawGet("tutorial").AsTable();
  tutorial->Set("stage", c.stage);
  tutorial->Set("is_active", c.active);
  save->Set("tutorial_is_completed", c.completed);
  save->Set("skip_tutorial", c.skipped);
  // Without a stored screen the nil check below would hold for each case, whatever the patch did.
  save->RawSet("current_screen", Map({{"id", "PorchLocation"}}));
  ASSERT_TRUE(Init("1.5.0"));
  EXPECT_EQ(tutorial->Get("stage"), Value(c.expected_stage));
  EXPECT_EQ(tutorial->Get("is_active"), Value(c.expected_active));
  EXPECT_EQ(save->Get("current_screen").IsNil(), c.screen_cleared);
  // Expected in each case, also where neither the stage nor the screen changes.
  EXPECT_TRUE(IsTrue(tutorial->Get("do_give_ho_award")));
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialRollback,
                         ::testing::Values(RollbackCase{4, true, false, false, 1, true, true},
                                           RollbackCase{6, false, false, false, 1, true, true},
                                           RollbackCase{12, false, false, false, 10, true, true},
                                           RollbackCase{7, true, false, false, 7, true, false},
                                           RollbackCase{16, false, false, false, 16, false, false},
                                           // Completed and skipped, not active: left alone.
                                           RollbackCase{4, false, true, true, 4, false, false}),
                         qm::testing::ByCaseName());

TEST_F(UserDataPatchesTest, Initialize_1_5_0MasteryOfPlayedLocations) {
  TableRef save = Player(OldSave("1.4.0"));
  TableRef scenes = save->RawGet("ho_scenes").AsTable();
  // Level 1 asks 290 points, so 2400 become level 2 with 2110 left. This patch goes up by one
  // level only, although 2110 would more than cover the 210 of level 2; the full re-levelling
  // comes with 1.7.0.
  scenes->Set("PorchLocation", Map({{"mastering_level", 1}, {"mastering_sub_level", 2400}}));
  // Level 0 counts as not played, so this location must not be marked as purchased.
  scenes->Set("MagicShopLocation", Map({{"mastering_level", 0}}));
  ASSERT_TRUE(Init("1.5.0"));
  EXPECT_EQ(At(scenes, {"PorchLocation", "mastering_level"}), Value(2));
  EXPECT_EQ(At(scenes, {"PorchLocation", "mastering_sub_level"}), Value(2110));
  EXPECT_TRUE(IsTrue(At(scenes, {"PlatformLocation", "purchased"})));
  EXPECT_TRUE(At(scenes, {"MagicShopLocation", "purchased"}).IsNil());
  EXPECT_TRUE(At(save, {"skins", "halloween"}).IsTable());
  // The winter skin is added one version later, by 1.6.0.
  EXPECT_TRUE(At(save, {"skins", "winter"}).IsNil());
}

TEST_F(UserDataPatchesTest, Initialize_1_5_0PorchAtLevelZeroOpensAndLocationsWithoutLevelPass) {
  TableRef save = Player(OldSave("1.4.0"));
  TableRef scenes = save->RawGet("ho_scenes").AsTable();
  scenes->Set("PorchLocation", Map({{"mastering_level", 0}}));
  scenes->Set("PlatformLocation", Value());  // never played: the read creates it empty
  ASSERT_TRUE(Init("1.5.0"));
  // The porch is the exception: at level 0 it is raised to 1, while the magic shop in the test
  // above gets nothing at that level.
  EXPECT_EQ(At(scenes, {"PorchLocation", "mastering_level"}), Value(1));
  // Read raw on purpose of the check: Get would itself create the empty record that the patch is
  // expected to have made.
  EXPECT_TRUE(scenes->RawGet("PlatformLocation").IsTable());
  EXPECT_TRUE(At(scenes, {"PlatformLocation", "purchased"}).IsNil());
}

// ---------------------------------------------------------------- 1.6.0

TEST_F(UserDataPatchesTest, Initialize_1_6_0) {
  TableRef save = Player(OldSave("1.5.0"));
  TableRef items = save->RawGet("items").AsTable();
  // Candy takes the place of candle. The candle's own 9 are replaced by the 2 of candy and not
  // added to them, and the candy record disappears.
  items->Set("collections",
             Map({{"collection_winter_event",
                   Map({{"collection_winter_event_candy", Map({{"quantity", 2}})},
                        {"collection_winter_event_candle", Map({{"quantity", 9}})},
                        {"collection_winter_event_garland", Map({{"quantity", 1}})}})}}));
  // Garland is held in both places, so the old 3 join the 1 of the collection and make 4.
  // Snowflake is held only as an old item, so its 4 arrive in a new record.
  At(items, {"other"}).TablePtr()->Set("other_item_winter_garland", Map({{"quantity", 3}}));
  At(items, {"other"}).TablePtr()->Set("other_item_winter_snowflake", Map({{"quantity", 4}}));
  // Only the wooden package is held, so after the exchange silver has its 2 and wooden has 0,
  // since there was no silver to give back.
  At(items, {"complect"}).TablePtr()->Set("complect_item_wooden_package", Map({{"quantity", 2}}));
  save->RawSet(
      "house_mastering",
      Map({{"amusement_park",
            Map({{"effects", Map({{"selector_christmas_tree_spr", Map({{"remove", true}})}})}})}}));
  // Level 3 makes the reset visible. The other installed totem, totem_park, is left out and has to
  // be added by the patch.
  save->Set("totems", Map({{"items", Map({{"totem_farm", Map({{"mastering_lvl", 3}})}})}}));
  ASSERT_TRUE(Init("1.6.0"));
  TableRef winter = At(items, {"collections", "collection_winter_event"}).AsTable();
  EXPECT_EQ(At(winter, {"collection_winter_event_candle", "quantity"}), Value(2));
  EXPECT_TRUE(winter->Get("collection_winter_event_candy").IsNil());
  // The exchange list: an old item adds to a held collection item, or becomes it.
  EXPECT_EQ(At(winter, {"collection_winter_event_garland", "quantity"}), Value(4));
  EXPECT_EQ(At(winter, {"collection_winter_event_snowflake", "quantity"}), Value(4));
  EXPECT_TRUE(At(items, {"other", "other_item_winter_garland"}).IsNil());
  EXPECT_TRUE(At(items, {"other", "other_item_winter_snowflake"}).IsNil());
  // Chest offer packages change places once.
  EXPECT_EQ(At(items, {"complect", "complect_item_wooden_package", "quantity"}), Value(0));
  EXPECT_EQ(At(items, {"complect", "complect_item_silver_package", "quantity"}), Value(2));
  EXPECT_TRUE(IsTrue(items->Get("complects_converted")));
  // Totems start over.
  EXPECT_EQ(At(save, {"totems", "items", "totem_farm", "mastering_lvl"}), Value(0));
  EXPECT_TRUE(At(save, {"totems", "items", "totem_park"}).IsTable());
  EXPECT_TRUE(IsTrue(At(save, {"totems", "need_to_update_dialogs"})));
  EXPECT_TRUE(IsFalse(At(save, {"house_mastering", "amusement_park", "effects",
                                "selector_christmas_tree_spr", "remove"})));
  EXPECT_EQ(save->Get("selector_skin"), Value(0));
  EXPECT_TRUE(IsTrue(At(save, {"tutorial", "do_show_house_mastering_tutorial"})));
  EXPECT_TRUE(At(save, {"skins", "winter"}).IsTable());
}

// Running once matters because the exchange is its own reverse: a second one would carry the 2
// back from silver to wooden. The return value tells whether the exchange was made this time.
TEST_F(UserDataPatchesTest, ChestOfferConvertionRunsOnce) {
  TableRef save = Player(OldSave("1.5.0"));
  TableRef complect = At(save, {"items", "complect"}).AsTable();
  complect->Set("complect_item_wooden_package", Map({{"quantity", 2}}));
  EXPECT_TRUE(UserDataPatches::ChestOfferConvertion(save));
  EXPECT_FALSE(UserDataPatches::ChestOfferConvertion(save));
  EXPECT_EQ(At(complect, {"complect_item_wooden_package", "quantity"}), Value(0));
  EXPECT_EQ(At(complect, {"complect_item_silver_package", "quantity"}), Value(2));
}

// A save without the collections section passes as long as it holds nothing to exchange. Once an
// old item is held there is nowhere to put it, and the routine throws instead of dropping the 3.
TEST_F(UserDataPatchesTest, ItemExchangeNeedsTheCollectionsSectionOnlyWhenAnOldItemIsHeld) {
  TableRef save = Player(OldSave("1.5.0"));
  TableRef items = save->RawGet("items").AsTable();
  items->Set("collections", Value());
  EXPECT_NO_THROW(UserDataPatches::UpgradeItemsSaveExchange(save));
  At(items, {"other"}).TablePtr()->Set("other_item_winter_garland", Map({{"quantity", 3}}));
  EXPECT_THROW(UserDataPatches::UpgradeItemsSaveExchange(save), GameError);
}

// ---------------------------------------------------------------- quest items

TEST_F(UserDataPatchesTest, QuestItemsHoldExactlyWhatPanelQuestsSeek) {
  TableRef save = Player(OldSave("1.2.0"));
  // item_a has progress and is still sought by t1. item_c is recorded, but its task t3 is of the
  // type item_use and not item_found, so nothing seeks it and its record must go.
  save->Set(
      "quest_items",
      Map({{"item_a",
            Map({{"index", 4}, {"count", 2}, {"max_attempts_count", 9}, {"attempts_count", 1}})},
           {"item_c", Map({{"index", 1}, {"count", 0}})}}));
  // The routine needs the access functions of the save beside its tree; they come from the key, so
  // the player's save has to be current by now.
  UserDataPatches::PatchTarget target = UserDataPatches::SelectPatchSave(SaveAccessKey::USER);
  UserDataPatches::UpgradeQuestItems(save, *target.access);
  TableRef q = save->Get("quest_items").AsTable();
  // What the player has reached stays: index 4, count 2 and one attempt. Only the limit is
  // renewed, from the stored 9 to the 3 that task t1 gives.
  EXPECT_EQ(At(q, {"item_a", "index"}), Value(4));
  EXPECT_EQ(At(q, {"item_a", "count"}), Value(2));
  EXPECT_EQ(At(q, {"item_a", "attempts_count"}), Value(1));
  EXPECT_EQ(At(q, {"item_a", "max_attempts_count"}), Value(3));
  // A new item is numbered after the highest index in the record, 4 here, so it gets 5.
  EXPECT_EQ(At(q, {"item_b", "index"}), Value(5));
  EXPECT_EQ(At(q, {"item_b", "count"}), Value(0));
  EXPECT_EQ(At(q, {"item_b", "attempts_count"}), Value(0));
  // Task t2 gives no limit, so the item's group decides: item_b is in group_2, and the second
  // entry of { 4, 5, 6, 7, 8 } is 5.
  EXPECT_EQ(At(q, {"item_b", "max_attempts_count"}), Value(5));  // group 2 of the balance
  EXPECT_TRUE(q->Get("item_c").IsNil());
  // The new item is sought in the house of its task.
  TableRef list = At(save, {"house_data", "house_1", "item_for_obtain"}).AsTable();
  // One entry only: item_a is sought in the same house but was already known, so it is not put
  // there again.
  ASSERT_EQ(list->Length(), 1u);
  EXPECT_EQ(At(list, {1, "id"}), Value("item_b"));
  EXPECT_EQ(At(list, {1, "remove_type"}), Value("quest_type"));
  // The scene comes from `ho_scene_data` of task t2.
  EXPECT_EQ(At(list, {1, "scene"}), Value("PorchLocation"));
  EXPECT_EQ(At(list, {1, "quantity"}), Value(1));
}

// A quest of an older game still in the panel seeks nothing; the 1.8.0 patch deletes it later.
TEST_F(UserDataPatchesTest, QuestItemsSkipAPanelQuestWithoutBalanceRecord) {
  TableRef save = Player(OldSave("1.2.0"));
  At(save, {"quests", "in_panel"}).TablePtr()->Set("quest_gone", Map({{"index", 1}}));
  ASSERT_TRUE(Init("1.3.0"));
  EXPECT_TRUE(At(save, {"quest_items", "item_a"}).IsTable());  // quest_a's items are still sought
  EXPECT_TRUE(At(save, {"quest_items", "item_b"}).IsTable());
  // The quest's own record is left in the panel; this patch only passes over it and says so in the
  // log.
  EXPECT_TRUE(At(save, {"quests", "in_panel", "quest_gone"}).IsTable());
  EXPECT_TRUE(engine::LogContains("quest 'quest_gone' of the quest panel has no balance record"));
}

// ---------------------------------------------------------------- 1.7.0

TEST_F(UserDataPatchesTest, Initialize_1_7_0) {
  TableRef save = Player(OldSave("1.6.0"));
  TableRef items = save->RawGet("items").AsTable();
  At(items, {"amulets"}).TablePtr()->Set("amulet_halloween", Map({{"quantity", 3}}));
  At(items, {"other"}).TablePtr()->Set("other_item_time_event_halloween_2", Map({{"quantity", 6}}));
  save->Set("house_visibility", Map({{"motor_ship", Map({{"hidden", true}})}}));
  // Task progress kept inside the panel record moves to quests.daily_quest.data under the quest's
  // id. The checks look at both ends, so a copy that leaves `data` in the panel fails as well.
  At(save, {"quests", "in_panel"})
      .TablePtr()
      ->Set("quest_a", Map({{"index", 0}, {"data", Map({{"Tasks", Map({{"t1", 2}})}})}}));
  ASSERT_TRUE(Init("1.7.0"));
  // Items of the past event are set to 0, and their records stay.
  EXPECT_EQ(At(items, {"amulets", "amulet_halloween", "quantity"}), Value(0));
  EXPECT_EQ(At(items, {"other", "other_item_time_event_halloween_2", "quantity"}), Value(0));
  EXPECT_TRUE(At(items, {"amulets", "amulet_sweet_basket"}).IsNil());
  EXPECT_TRUE(IsFalse(At(save, {"house_visibility", "motor_ship", "hidden"})));
  EXPECT_EQ(save->Get("first_session_time"), Value(-1));
  EXPECT_TRUE(At(save, {"bonuses", "active_bonuses"}).IsTable());
  EXPECT_EQ(At(save, {"quests", "daily_quest", "data", "quest_a", "Tasks", "t1"}), Value(2));
  EXPECT_TRUE(At(save, {"quests", "in_panel", "quest_a", "data"}).IsNil());
  EXPECT_TRUE(At(save, {"totems", "items", "totem_farm"}).IsTable());
  EXPECT_TRUE(IsTrue(save->Get("upgrade_puzzle_mastering")));
  EXPECT_TRUE(IsTrue(At(save, {"quests", "update_quests_with_missing_tasks"})));
  EXPECT_TRUE(IsTrue(At(save, {"tutorial", "do_more_house_mastering_tutorial"})));
  EXPECT_TRUE(At(save, {"skins", "spring"}).IsTable());
}

// Level and points of one location before and after the re-levelling. The needs come from
// kPatchBalance by level: 290 at level 1, 210 at 2, 300 at 3, and so on up to 800 at 8.
struct MasteryCase {
  double level;
  double points;
  double expected_level;
  double expected_points;
};
std::string CaseName(const MasteryCase& c) {
  return "level" + qm::testing::NumberName(c.level) + "_points" + qm::testing::NumberName(c.points);
}
void PrintTo(const MasteryCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class MasteryRelevel : public UserDataPatchesTest,
                       public ::testing::WithParamInterface<MasteryCase> {};

// While the points cover the need of the present level, the need is taken off and the level goes
// up. 500 at level 1 leave 210 at level 2, which are just enough to reach level 3 with 0. Level 0
// pays the need of level 1, so 300 leave 10. At level 8 or above the result is level 8 with 700
// points, 100 short of the top need of 800.
TEST_P(MasteryRelevel, CarriesSurplusPoints) {
  const MasteryCase& c = GetParam();
  TableRef save = Player(OldSave("1.6.0"));
  TableRef scenes = save->RawGet("ho_scenes").AsTable();
  scenes->Set("MuseumLocation",
              Map({{"mastering_level", c.level}, {"mastering_sub_level", c.points}}));
  UserDataPatches::UpdateLocationMastering(save);
  EXPECT_EQ(At(scenes, {"MuseumLocation", "mastering_level"}), Value(c.expected_level));
  EXPECT_EQ(At(scenes, {"MuseumLocation", "mastering_sub_level"}), Value(c.expected_points));
}

INSTANTIATE_TEST_SUITE_P(Cases, MasteryRelevel,
                         ::testing::Values(MasteryCase{1, 500, 3, 0},    // 290 then 210
                                           MasteryCase{1, 100, 1, 100},  // below the need
                                           MasteryCase{1, 290, 2, 0},    // exactly the need
                                           MasteryCase{0, 300, 1, 10},   // level 0 asks level 1
                                           MasteryCase{8, 900, 8, 700},  // past the top
                                           MasteryCase{7, 5000, 8, 700},
                                           // above the top, as the 1.4 to 1.6 shift left them
                                           MasteryCase{9, 0, 8, 700}, MasteryCase{10, 50, 8, 700},
                                           MasteryCase{12, 5000, 8, 700}),
                         qm::testing::ByCaseName());

TEST_F(UserDataPatchesTest, MasteryRelevelLeavesRecordsWithoutPointsAndRefusesImpossibleLevels) {
  TableRef save = Player(OldSave("1.6.0"));
  TableRef scenes = save->RawGet("ho_scenes").AsTable();
  UserDataPatches::UpdateLocationMastering(save);
  // The garage has a level but no points, so it is passed over and nothing is added to it.
  EXPECT_EQ(At(scenes, {"GarageLocation", "mastering_level"}), Value(3));
  // None of these can pick a need from the list, and they are refused rather than capped as levels
  // 9 to 12 are. NaN needs care, since each ordering comparison with it is false and a check for
  // "too low or too high" would let it through.
  for (double level : {-1.0, -1e18, 2.5, 1e18, std::nan("")}) {
    SCOPED_TRACE(level);
    scenes->Set("MuseumLocation", Map({{"mastering_level", level}, {"mastering_sub_level", 5}}));
    EXPECT_THROW(UserDataPatches::UpdateLocationMastering(save), GameError);
  }
}

// With a top need below 100 (the shipped balance asks 10 at level 8) a capped location holds no
// points rather than a negative count.
TEST_F(UserDataPatchesTest, MasteryCappedAtTheTopNeverHoldsNegativePoints) {
  DataReadResult small = ReadDataText(
      "balance = { location_state = { Default = { location_mastering_exp = "
      "{ 2, 3, 4, 5, 6, 7, 8, 10 } } } }",
      "small_needs.tbl");
  ASSERT_TRUE(small) << small.error;
  // Replaces the balance of SetUp for this test, and has to happen before the routine reads the
  // needs.
  Balance::Publish(Balance::Ref(Value(small.table)));
  TableRef save = Player(OldSave("1.6.0"));
  TableRef scenes = save->RawGet("ho_scenes").AsTable();
  // Three ways to the top: level 7 climbs there, since 40 points cover its need of 8; level 8 is
  // there already; level 9 is brought down.
  for (double level : {7.0, 8.0, 9.0}) {
    SCOPED_TRACE(level);
    scenes->Set("MuseumLocation", Map({{"mastering_level", level}, {"mastering_sub_level", 40}}));
    UserDataPatches::UpdateLocationMastering(save);
    EXPECT_EQ(At(scenes, {"MuseumLocation", "mastering_level"}), Value(8));
    // The top need less 100 would be 10 - 100 = -90 here; the count stops at 0.
    EXPECT_EQ(At(scenes, {"MuseumLocation", "mastering_sub_level"}), Value(0));
  }
}

TEST_F(UserDataPatchesTest, WinterQuestsLeaveTheQuestCompleteDialog) {
  TableRef save = Player(OldSave("1.6.0"));
  // Winter quests stand at both ends of the queue and also as the quest shown, so the removal is
  // tested at the first place, at the last place and in `quest_id`.
  save->RawGet("dialogs").TablePtr()->Set(
      "quest_complete_dlg",
      Map({{"quest_id", "StoryLineQuest_Winter2014Lights"},
           {"quest_id_queue", List({"StoryLineQuest_Winter2014Lights", "quest_a",
                                    "SmallStoryQuest_Winter2014Snowman"})}}));
  save->RawGet("queue").TablePtr()->Set(
      "SelectorScreen",
      List({Map({{"id", "quest_complete_dlg"}}), Map({{"id", "other_dlg"}}),
            Map({{"id", "quest_complete_dlg"}}), Map({{"id", "quest_complete_dlg"}})}));
  ASSERT_TRUE(Init("1.7.0"));
  TableRef dialog = At(save, {"dialogs", "quest_complete_dlg"}).AsTable();
  ASSERT_EQ(At(dialog, {"quest_id_queue"}).TablePtr()->Length(), 1u);
  EXPECT_EQ(At(dialog, {"quest_id_queue", 1}), Value("quest_a"));
  // The quest shown was one of those removed, so the field moves on to the quest left in the
  // queue.
  EXPECT_EQ(dialog->Get("quest_id"), Value("quest_a"));
  TableRef queue = At(save, {"queue", "SelectorScreen"}).AsTable();
  // One quest is left, so one of the three quest_complete_dlg entries is left too. It stands after
  // other_dlg, although the first of the three stood before it.
  ASSERT_EQ(queue->Length(), 2u);
  EXPECT_EQ(At(queue, {1, "id"}), Value("other_dlg"));
  EXPECT_EQ(At(queue, {2, "id"}), Value("quest_complete_dlg"));
  EXPECT_TRUE(IsTrue(save->Get("winter_action_quests_fix")));
}

// The marker is judged by being there and not by its value: even false keeps the routine from
// running, and the winter quest stays in the queue.
TEST_F(UserDataPatchesTest, WinterCleanUpRunsOnceAnyMarkerValueCounts) {
  TableRef save = Player(OldSave("1.6.0"));
  save->Set("winter_action_quests_fix", false);
  save->RawGet("dialogs").TablePtr()->Set(
      "quest_complete_dlg", Map({{"quest_id_queue", List({"StoryLineQuest_Winter2014Lights"})}}));
  UserDataPatches::PatchTarget target = UserDataPatches::SelectPatchSave(SaveAccessKey::USER);
  UserDataPatches::CleanUpWinterActionQuests(save, *target.access);
  EXPECT_EQ(At(save, {"dialogs", "quest_complete_dlg", "quest_id_queue"}).TablePtr()->Length(), 1u);
}

TEST_F(UserDataPatchesTest, FailedWinterCleanUpIsLoggedAndTheLaterStepsStillRun) {
  // SetUp has already put the shipped list in place; this overwrites it before the patch reads it.
  // The other two lists stay readable.
  home_.Write("game/" + std::string(UserDataPatches::kQuests16Unit) + ".tbl", "return { broken = ");
  TableRef save = Player(OldSave("1.6.0"));
  save->RawGet("ho_scenes")
      .TablePtr()
      ->Set("MuseumLocation", Map({{"mastering_level", 1}, {"mastering_sub_level", 500}}));
  ASSERT_TRUE(Init("1.7.0"));
  EXPECT_TRUE(engine::LogContains("# __cleanUpWinterActionQuests failed"));
  // The marker is set although the clean-up failed, so by the rule of the test above it is not
  // tried again.
  EXPECT_TRUE(IsTrue(save->Get("winter_action_quests_fix")));
  // The 500 points at level 1 reach level 3 as in MasteryRelevel, which shows that the
  // re-levelling after the failed step was carried out.
  EXPECT_EQ(At(save, {"ho_scenes", "MuseumLocation", "mastering_level"}), Value(3));
  EXPECT_TRUE(IsTrue(save->Get("upgrade_puzzle_mastering")));
  EXPECT_TRUE(IsTrue(At(save, {"quests", "update_quests_with_missing_tasks"})));
}

// ---------------------------------------------------------------- 1.8.0 and later

TEST_F(UserDataPatchesTest, Initialize_1_8_0QuestPanelAndOldQuests) {
  TableRef save = Player(OldSave("1.7.0"));
  TableRef quests = save->RawGet("quests").AsTable();
  TableRef panel = quests->Get("in_panel").AsTable();
  panel->Set("quest_b", Map({{"index", 7}}));
  panel->Set("quest_old_winter_market", Map({{"index", 2}}));
  // Plain texts in the list part, beside the keyed quest records. All three must go, the one in
  // the middle included; a removal that walks forward while the entries move up would skip some.
  panel->Append("DailyQuest_12");
  panel->Append("quest_left_over");
  panel->Append("DailyQuest_13");
  quests->Get("data").TablePtr()->Set("quest_old_town_welcome", Map({{"done", true}}));
  ASSERT_TRUE(Init("1.8.0"));
  EXPECT_EQ(panel->Length(), 0u);
  EXPECT_TRUE(panel->Get("quest_old_winter_market").IsNil());
  EXPECT_TRUE(At(quests, {"data", "quest_old_town_welcome"}).IsNil());
  // The kept records, quest_a at 3 and quest_b at 7, are renumbered without gaps. Which of them
  // gets 0 is left open, so the indices are sorted before they are compared.
  std::vector<double> indices;
  for (const auto& [id, record] : panel->KeyedEntries())
    indices.push_back(At(record.AsTable(), {"index"}).AsNumber());
  std::sort(indices.begin(), indices.end());
  EXPECT_EQ(indices, (std::vector<double>{0, 1}));
  EXPECT_TRUE(engine::LogContains("#[user.data] DailyQuest is found: DailyQuest_13"));
}

TEST_F(UserDataPatchesTest, Initialize_1_8_0MotorShipItemsOncePerSave) {
  // Only entries of the type quest_type without a scene are removed: a and d go, b has a scene and
  // c is of another type, so 4 become 2. With the marker already in the save all 4 stay.
  for (bool already_fixed : {false, true}) {
    SCOPED_TRACE(already_fixed);
    TableRef save = Player(OldSave("1.7.0"));
    if (already_fixed) save->Set("dynamic_fix_alarm_motor_ship_quest_item", true);
    save->RawGet("house_data")
        .TablePtr()
        ->Set(
            "motor_ship",
            Map({{"item_for_obtain", List({Map({{"id", "a"}, {"remove_type", "quest_type"}}),
                                           Map({{"id", "b"},
                                                {"remove_type", "quest_type"},
                                                {"scene", "PorchLocation"}}),
                                           Map({{"id", "c"}, {"remove_type", "balance_loc_type"}}),
                                           Map({{"id", "d"}, {"remove_type", "quest_type"}})})}}));
    ASSERT_TRUE(Init("1.8.0"));
    TableRef list = At(save, {"house_data", "motor_ship", "item_for_obtain"}).AsTable();
    EXPECT_EQ(list->Length(), already_fixed ? 4u : 2u);
    EXPECT_TRUE(IsTrue(save->Get("dynamic_fix_alarm_motor_ship_quest_item")));
  }
}

// A cursor stage and where the 1.8.0 patch leaves it: 50 and 51 both move on to 52 with the
// tutorial stopped, while 30 stays and remains active.
struct SpringCase {
  double stage;
  double expected_stage;
  bool expected_active;
};
std::string CaseName(const SpringCase& c) {
  return "stage" + qm::testing::NumberName(c.stage);
}
void PrintTo(const SpringCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class SpringTutorial : public UserDataPatchesTest,
                       public ::testing::WithParamInterface<SpringCase> {};

TEST_P(SpringTutorial, Initialize_1_8_0) {
  TableRef save = Player(OldSave("1.7.0"));
  TableRef tutorial = save->RawGet("tutorial").AsTable();
  tutorial->Set("stage", GetParam().stage);
  tutorial->Set("is_active", true);
  ASSERT_TRUE(Init("1.8.0"));
  EXPECT_EQ(tutorial->Get("stage"), Value(GetParam().expected_stage));
  EXPECT_EQ(tutorial->Get("is_active"), Value(GetParam().expected_active));
  // The flag is expected in each case, also when the cursor was elsewhere.
  EXPECT_TRUE(IsTrue(tutorial->Get("spring_new_scene_tutorial_finished")));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpringTutorial,
                         ::testing::Values(SpringCase{50, 52, false}, SpringCase{51, 52, false},
                                           SpringCase{30, 30, true}),
                         qm::testing::ByCaseName());

TEST_F(UserDataPatchesTest, Upgrade_1_8_0KeepsTheSkinOfTheRunningEventWithItsAmulet) {
  TableRef save = Player(OldSave("1.8.0"));
  // The skin number is the key in event_settings of the balance: entry 3 names amulet_summer. That
  // joins the skin to the amulet looked for on the panel.
  save->Set("selector_skin", 3);
  ASSERT_TRUE(Call("1.8.0", PatchDirection::Upgrade));
  EXPECT_EQ(save->Get("selector_skin"), Value(3));  // no amulet on the panel: stays
  At(save, {"amulets", "in_panel"}).TablePtr()->Set("amulet_summer", Map({{"start", 1}}));
  save->Set("selector_skin", 0);
  ASSERT_TRUE(Call("1.8.0", PatchDirection::Upgrade));
  EXPECT_EQ(save->Get("selector_skin"), Value(0));  // the amulet counts only under its own skin
  save->Set("selector_skin", 3);
  // Preset to false so that the upgrade is seen to switch it on.
  save->Set("support_real_timer_enabled", false);
  ASSERT_TRUE(Call("1.8.0", PatchDirection::Upgrade));
  EXPECT_EQ(save->Get("selector_skin"), Value(3));
  EXPECT_TRUE(IsTrue(save->Get("support_real_timer_enabled")));
}

TEST_F(UserDataPatchesTest, Initialize_1_9_0EventLocationsAndRecords) {
  TableRef save = Player(OldSave("1.8.0"));
  TableRef scenes = save->RawGet("ho_scenes").AsTable();
  // Three cases for event locations. Christmas is on the visited list and keeps its level 4;
  // spring is not on it and goes; the farm is on the list, but its record is removed before the
  // list is read.
  scenes->Set("ChristmasLocation", Map({{"mastering_level", 4}}));
  scenes->Set("SpringLocation", Map({{"mastering_level", 2}}));
  At(save, {"statistics"})
      .TablePtr()
      ->Set("locations_unlocked_and_visited", List({"ChristmasLocation", "FarmLocation"}));
  ASSERT_TRUE(Init("1.9.0"));
  EXPECT_TRUE(IsTrue(At(scenes, {"ChristmasLocation", "purchased"})));
  EXPECT_EQ(At(scenes, {"ChristmasLocation", "mastering_level"}), Value(4));
  EXPECT_TRUE(scenes->RawGet("SpringLocation").IsNil());
  // The farm's record was removed first: it comes back holding only `purchased`.
  ASSERT_TRUE(scenes->RawGet("FarmLocation").IsTable());
  EXPECT_EQ(scenes->RawGet("FarmLocation").TablePtr()->Size(), 1u);
  // 55 is the starting_strength of kPatchBalance, used for the value and for its maximum.
  EXPECT_EQ(At(save, {"strength", "value"}), Value(55));
  EXPECT_EQ(At(save, {"strength", "max_value"}), Value(55));
  EXPECT_EQ(At(save, {"reputation", "level"}), Value(1));
  EXPECT_TRUE(At(save, {"wheel_of_fortune", "data_timer_token"}).IsTable());
  EXPECT_TRUE(IsTrue(At(save, {"tutorial", "summer_new_scene_tutorial_finished"})));
  EXPECT_TRUE(IsTrue(At(save, {"tutorial", "circus_new_scene_tutorial_finished"})));
}

TEST_F(UserDataPatchesTest, LocationsShownAgain) {
  for (const auto& [version, location] :
       {std::pair{"1.10.2", "FarmLocation"}, std::pair{"1.10.37", "Street17Location"}}) {
    // Level 0 is raised to 1 so that the location shown again is open; a level already reached,
    // such as 3, stays. The hidden flag is cleared in both cases.
    for (double level : {0.0, 3.0}) {
      SCOPED_TRACE(std::string(version) + " level " + std::to_string(level));
      TableRef save = Player(OldSave("1.10.1"));
      save->RawGet("ho_scenes")
          .TablePtr()
          ->Set(location, Map({{"hidden", true}, {"mastering_level", level}}));
      ASSERT_TRUE(Init(version));
      EXPECT_TRUE(IsFalse(At(save, {"ho_scenes", location, "hidden"})));
      EXPECT_EQ(At(save, {"ho_scenes", location, "mastering_level"}), Value(level == 0 ? 1 : 3));
    }
  }
}

// The version that switches an event's tutorial off, the stage of that tutorial and the flag that
// marks it as finished.
struct EventTutorialCase {
  const char* version;
  int stage;
  const char* flag;
};
// The flag names the case because versions repeat (1.9.0 and 1.10.1 each appear twice). A flag
// must therefore be unique and contain only letters, digits and underscores.
std::string CaseName(const EventTutorialCase& c) {
  return c.flag;
}
void PrintTo(const EventTutorialCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class EventTutorials : public UserDataPatchesTest,
                       public ::testing::WithParamInterface<EventTutorialCase> {};

// An event's scene tutorial is switched off: its flag is set, and a cursor on its stage moves past
// it with the tutorial stopped; a cursor elsewhere stays.
TEST_P(EventTutorials, AreSwitchedOff) {
  const EventTutorialCase& c = GetParam();
  for (bool on_stage : {true, false}) {
    SCOPED_TRACE(on_stage);
    TableRef save = Player(OldSave("1.10.0"));
    TableRef tutorial = save->RawGet("tutorial").AsTable();
    tutorial->Set("stage", on_stage ? c.stage : 30);
    tutorial->Set("is_active", true);
    ASSERT_TRUE(Init(c.version));
    EXPECT_TRUE(IsTrue(tutorial->Get(c.flag)));
    EXPECT_EQ(tutorial->Get("stage"), Value(on_stage ? c.stage + 1 : 30));
    EXPECT_EQ(tutorial->Get("is_active"), Value(!on_stage));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventTutorials,
    ::testing::Values(EventTutorialCase{"1.9.0", Tutorial::Stage_ShowSummerLocationTutorial,
                                        "summer_new_scene_tutorial_finished"},
                      EventTutorialCase{"1.9.0", Tutorial::Stage_ShowCircusLocationTutorial,
                                        "circus_new_scene_tutorial_finished"},
                      EventTutorialCase{"1.10.1", Tutorial::Stage_ShowHarvestLocationTutorial,
                                        "harvest_new_scene_tutorial_finished"},
                      EventTutorialCase{"1.10.1", Tutorial::Stage_ShowHalloweenLocationTutorial,
                                        "halloween_2015_new_scene_tutorial_finished"},
                      EventTutorialCase{"1.10.39", Tutorial::Stage_ShowWinterLocationTutorial,
                                        "winter_2015_new_scene_tutorial_finished"},
                      EventTutorialCase{"1.10.40", Tutorial::Stage_ShowFestivalLocationTutorial,
                                        "festival_new_scene_tutorial_finished"}),
    qm::testing::ByCaseName());

struct FreshRecordCase {
  const char* version;
  const char* key;
  // A predicate and not a value, since the fresh records differ in kind: a number, an empty table,
  // or a table with a single key.
  std::function<bool(const Value&)> expected;
};

TEST_F(UserDataPatchesTest, FreshRecordsReplaceWhatTheSaveHeld) {
  const std::vector<FreshRecordCase> cases = {
      {"1.10.4", "collections_ready_quantity", [](const Value& v) { return v == Value(0); }},
      {"1.10.4", "friend_daily_award",
       [](const Value& v) { return v.IsTable() && v.TablePtr()->Empty(); }},
      {"1.10.6", "visit_friend_guests_list",
       [](const Value& v) { return v.IsTable() && v.TablePtr()->Empty(); }},
      {"1.10.55", "khvl_popups",
       [](const Value& v) { return v.IsTable() && v.TablePtr()->Empty(); }},
      {"1.10.56", "delayed_items",
       [](const Value& v) { return v.IsTable() && v.TablePtr()->Empty(); }},
      {"1.10.59", "khvl_tabs", [](const Value& v) { return v.IsTable() && v.TablePtr()->Empty(); }},
      {"1.10.60", "download_data",
       [](const Value& v) {
         return v.IsTable() && v.TablePtr()->Size() == 1 &&
                v.TablePtr()->Get("download_confirmation_state") ==
                    Value(services::kDownloadConfirmationNeeded);
       }},
  };
  for (const FreshRecordCase& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.key);
    TableRef save = Player(OldSave("1.10.3"));
    // Each key first holds a table with a stale entry, also the one that becomes a number. A patch
    // that only filled in missing records, or merged into them, would leave the entry and fail the
    // check.
    save->Set(c.key, Map({{"stale", 1}}));
    ASSERT_TRUE(Init(c.version));
    EXPECT_TRUE(c.expected(save->Get(c.key)));
  }
}

// ---------------------------------------------------------------- the walk

// The oldest save carried by the walk of the save store to the newest game version.
TEST_F(UserDataPatchesTest, WalkCarriesA_1_1_0SaveToTheNewestVersion) {
  TableRef save = OldSave("1.1.0");
  // x is also held as an other item below, so the 1.5.0 patch takes the way through a scene award,
  // which the checks after the walk look for.
  save->RawGet("items").TablePtr()->RawSet("tools", Map({{"x", Map({{"quantity", 3}})}}));
  save->RawGet("items").TablePtr()->RawGet("other").TablePtr()->RawSet("x", Map({{"quantity", 1}}));
  // Marks the save's own version as initialized. With the 69 versions the walk adds, this makes
  // the 70 marks counted below.
  save->RawGet("initialized_versions").TablePtr()->Append("1.1.0");
  Player(save);
  // This is the target of the walk: PatchUserData carries the save from its own version to the
  // running one.
  Balance::SetRunningGameVersion("1.10.60");
  engine::ClearLogRecord();
  ASSERT_TRUE(UserSaves::PatchUserData(true));

  EXPECT_EQ(save->Get("version"), Value("1.10.60"));
  TableRef marks = save->RawGet("initialized_versions").AsTable();
  EXPECT_EQ(marks->Length(), 70u);
  // The patch lines come in ascending order: initialize then upgrade for each version above 1.1.0.
  std::vector<std::string> lines = PatchLogLines();
  // Two lines for each of the 69 versions above 1.1.0, 138 in all. The count matters beside the
  // first and last line, since it shows that no version between them was left out.
  ASSERT_EQ(lines.size(), 2u * 69u);
  EXPECT_EQ(lines.front(), "[user.data] initialization to 1.2.0");
  EXPECT_EQ(lines[1], "[user.data] upgrading to 1.2.0");
  EXPECT_EQ(lines.back(), "[user.data] upgrading to 1.10.60");
  // The save is of 1.1.0: that version's own changes are not made again.
  EXPECT_EQ(save->Get("winter_start_date"), Value(1000));
  EXPECT_TRUE(save->Get("kalvo_events").IsNil());
  // Records the later versions add are there.
  for (const char* key :
       {"wheel_of_fortune", "reputation", "khvl_popups", "khvl_tabs", "download_data",
        "game_quantum_timer_data", "visit_friend_guests_list", "totems"})
    EXPECT_TRUE(save->Get(key).IsTable()) << key;
  // OldSave starts with skin 5, so this is a change made on the way.
  EXPECT_EQ(save->Get("selector_skin"), Value(0));
  EXPECT_EQ(At(save, {"strength", "value"}), Value(55));
  EXPECT_EQ(At(save, {"quest_items", "item_b", "max_attempts_count"}), Value(5));
  // The tool came back once, with a fresh award.
  EXPECT_EQ(At(save, {"location_awards", "location_id"}), Value("PlatformLocation"));
  EXPECT_EQ(At(save, {"location_awards", "found_items"}).TablePtr()->Length(), 1u);
  // The farm was not visited: its record went with 1.9.0, and 1.10.2 gives it back shown.
  EXPECT_TRUE(IsFalse(At(save, {"ho_scenes", "FarmLocation", "hidden"})));
  EXPECT_EQ(At(save, {"ho_scenes", "FarmLocation", "mastering_level"}), Value(1));
  for (const char* flag :
       {"marketing_quests_need_update", "on_update_give_amulets", "remove_daily_quest_from_panel",
        "update_mastering", "upgrade_puzzle_mastering"})
    EXPECT_TRUE(IsTrue(save->Get(flag))) << flag;
}

// The same through the save store: a 1.1.0 file is loaded, patched and written, and the next run
// reads it as a save of the newest version.
TEST_F(UserDataPatchesTest, A_1_1_0SaveFileLoadsPatchedAndTheNextRunReadsItAsIs) {
  Balance::SetRunningGameVersion("1.10.60");
  UserSaves::Prepare();
  TableRef old = OldSave("1.1.0");
  old->RawSet("created", true);
  const std::string file = (home_.path() / "user" / "data" / "user.tbl").string();
  ASSERT_TRUE(engine::WriteFile(file, WriteSaveText(old)));
  // The checksum is taken from the file as it lies on the disk, so this has to follow the write;
  // the load then finds a matching pair.
  ASSERT_TRUE(engine::WriteFile(file + ".crc", *engine::FileChecksum(file)));
  ASSERT_TRUE(UserSaves::LoadUserData());
  EXPECT_EQ(UserSaves::Data()->Get("version"), Value("1.10.60"));
  EXPECT_TRUE(UserSaves::Data()->Get("download_data").IsTable());
  // Both must succeed before the second run starts, since that run reads the file written here.
  ASSERT_TRUE(UserSaves::SaveData() && UserSaves::FinishSaving());

  // Starts a second run inside the test. Its state is new, so folders, game version and Prepare
  // are set up again; the user folder is the same one, and that is how the saved file gets across.
  qm::testing::TestRun next;
  engine::SetGameFolder((home_.path() / "game").string());
  engine::SetUserFolder((home_.path() / "user").string());
  engine::SwitchToGameFolder();
  Balance::SetRunningGameVersion("1.10.60");
  UserSaves::Prepare();
  engine::ClearLogRecord();
  ASSERT_TRUE(UserSaves::LoadUserData());
  // The file already carries the newest version, so no operation may run on it again.
  EXPECT_TRUE(PatchLogLines().empty());
  // One less than in the walk test: this save did not bring a mark for its own version 1.1.0, so
  // only the 69 versions above it are listed.
  EXPECT_EQ(UserSaves::Data()->RawGet("initialized_versions").TablePtr()->Length(), 69u);
}

// A real patch that fails stops the walk: the save keeps the steps done before it, and the player
// is told why.
TEST_F(UserDataPatchesTest, AFailingPatchStopsTheWalkWithItsReason) {
  TableRef save = OldSave("1.2.0");
  // The house where a panel quest seeks its item has no record.
  save->RawGet("house_data").AsTable()->RawSet("house_1", Value());
  Player(save);
  Balance::SetRunningGameVersion("1.10.60");
  EXPECT_FALSE(UserSaves::PatchUserData(true));
  // 1.3.0 is the first step above 1.2.0, so no step was finished and the version stays. If it
  // moved on, the next start would take the failed patch for done.
  EXPECT_EQ(save->Get("version"), Value("1.2.0"));
  auto box = engine::CurrentMessageBox();
  ASSERT_TRUE(box);
  // The text names the step by its two versions, which tells a failure in the 1.3.0 patch from one
  // further up the walk.
  EXPECT_NE(box->text.find("Reason : Patcher exception, from 1.2.0 to 1.3.0"), std::string::npos)
      << box->text;
}

// A save of an early release with a quest the game no longer has in its panel and a location the
// 1.4 to 1.6 shift left above the top level is carried to today's version, not given up.
TEST_F(UserDataPatchesTest, AnOldSaveWithAGoneQuestAndALevelAboveTheTopIsPatched) {
  TableRef save = OldSave("1.2.0");
  // quest_gone has no entry in kPatchBalance, so the steps that look up a panel quest's tasks must
  // pass over it.
  At(save, {"quests", "in_panel"}).TablePtr()->RawSet("quest_gone", Map({{"index", 1}}));
  save->RawGet("ho_scenes")
      .AsTable()
      ->RawSet("MuseumLocation", Map({{"mastering_level", 9}, {"mastering_sub_level", 0}}));
  Player(save);
  Balance::SetRunningGameVersion("1.10.60");
  ASSERT_TRUE(UserSaves::PatchUserData(true));
  EXPECT_EQ(save->Get("version"), Value("1.10.60"));
  // Level 9 comes down to the top level 8, and the points are the top need of 800 less 100, as in
  // MasteryRelevel.
  EXPECT_EQ(At(save, {"ho_scenes", "MuseumLocation", "mastering_level"}), Value(8));
  EXPECT_EQ(At(save, {"ho_scenes", "MuseumLocation", "mastering_sub_level"}), Value(700));
  // A walk that fails puts up a message box, as the test before this one shows, so having none
  // confirms that the save was carried through.
  EXPECT_FALSE(engine::CurrentMessageBox());
}

// A save carried down and up again gets only the upgrades the second time: nothing is paid twice.
TEST_F(UserDataPatchesTest, DowngradeAndUpgradeAgainRunNoInitializeTwice) {
  TableRef save = OldSave("1.4.0");
  save->RawGet("items").TablePtr()->RawSet("tools", Map({{"x", Map({{"quantity", 3}})}}));
  // Makes x an other item as well, so that the first walk gives the tool back through an award,
  // the payment that must not come twice.
  save->RawGet("items").TablePtr()->RawGet("other").TablePtr()->RawSet("x", Map({{"quantity", 1}}));
  Player(save);
  Balance::SetRunningGameVersion("1.10.60");
  ASSERT_TRUE(UserSaves::PatchUserData(true));
  TableRef award = save->RawGet("location_awards").AsTable();
  ASSERT_EQ(At(award, {"found_items"}).TablePtr()->Length(), 1u);
  // The player collects the award; the event of summer runs with its amulet.
  award->Set("location_id", "");
  At(save, {"amulets", "in_panel"}).TablePtr()->Set("amulet_summer", Map({{"start", 1}}));
  save->Set("selector_skin", 3);

  // A running version below that of the save makes the walk go down. The marks of initialized
  // versions stay in the save, and they are what keeps initialize from running on the way up.
  Balance::SetRunningGameVersion("1.5.0");
  ASSERT_TRUE(UserSaves::PatchUserData(true));
  EXPECT_EQ(save->Get("version"), Value("1.5.0"));
  // The way up stops at 1.8.0 so that the skin can be read right after that version's upgrade; by
  // 1.10.60 it is 0 again.
  Balance::SetRunningGameVersion("1.8.0");
  engine::ClearLogRecord();
  ASSERT_TRUE(UserSaves::PatchUserData(true));
  EXPECT_EQ(save->Get("version"), Value("1.8.0"));
  for (const std::string& line : PatchLogLines())
    EXPECT_EQ(line.find("initialization"), std::string::npos) << line;
  // The award stays collected: a second initialize of 1.5.0 could have opened it again.
  EXPECT_EQ(award->Get("location_id"), Value(""));
  EXPECT_EQ(save->Get("selector_skin"), Value(3));  // the 1.8.0 upgrade keeps the event's skin
  Balance::SetRunningGameVersion("1.10.60");
  ASSERT_TRUE(UserSaves::PatchUserData(true));
  EXPECT_EQ(save->Get("selector_skin"), Value(0));
  // The save started at 1.4.0 with no marks, so 1.1.0 to 1.4.0 are not listed: 70 - 4 = 66. Going
  // down and up again adds no second mark.
  EXPECT_EQ(save->RawGet("initialized_versions").TablePtr()->Length(), 70u - 4u);
}

// ---------------------------------------------------------------- friends' copies

TEST_F(UserDataPatchesTest, FriendCopyGetsTheInitializationsAndThePlayersSaveStaysAsItWas) {
  TableRef mine = Player(OldSave("1.10.60"));
  // The text form takes in the whole tree, so a patch that writes to the wrong save is noticed
  // wherever it writes.
  const std::string before = WriteSaveText(mine);
  TableRef theirs = Friend(OldSave("1.10.50"));
  UserSaves::PatchHandlerTable table = UserSaves::GetUserDataPatchHandlers(SaveAccessKey::FRIEND);
  for (std::string_view v : UserDataPatches::kPatchVersions) {
    auto key = InGameVersion::Create(v);
    // The parsed versions are compared and not their texts: as text, "1.9.0" would come after
    // "1.10.50" and old patches would run on the copy.
    if (*key > *InGameVersion::Create("1.10.50")) {
      EXPECT_TRUE(table.at(std::string(v)).initialize(*key));
    }
  }
  for (const char* key : {"khvl_popups", "khvl_tabs", "delayed_items", "download_data"})
    EXPECT_TRUE(theirs->Get(key).IsTable()) << key;
  EXPECT_EQ(WriteSaveText(mine), before);
}

TEST_F(UserDataPatchesTest, FriendCopyNeverQueuesOrCreatesOnRead) {
  TableRef theirs = Friend(OldSave("1.6.0"));
  theirs->RawGet("dialogs").TablePtr()->Set(
      "quest_complete_dlg", Map({{"quest_id_queue", List({"StoryLineQuest_Winter2014Lights"})}}));
  theirs->RawGet("queue").TablePtr()->Set("SelectorScreen",
                                          List({Map({{"id", "quest_complete_dlg"}})}));
  // Takes the location away, so that a later read by a patch could create it, as happens on the
  // player's save.
  theirs->RawGet("ho_scenes").TablePtr()->RawSet("PlatformLocation", Value());
  ASSERT_TRUE(Init("1.7.0", SaveAccessKey::FRIEND));
  // On the player's save the same patch takes entries of this dialog out of the queue; the
  // friend's queue is left as it was.
  EXPECT_EQ(At(theirs, {"queue", "SelectorScreen"}).TablePtr()->Length(), 1u);
  // Init calls the handler directly, so an older version can follow a newer one. 1.5.0 is used
  // because it reads the platform's record.
  ASSERT_TRUE(Init("1.5.0", SaveAccessKey::FRIEND));
  // Read with Get and not raw: neither the patch nor this read itself may create the record on a
  // friend's copy.
  EXPECT_TRUE(theirs->Get("ho_scenes").TablePtr()->Get("PlatformLocation").IsNil());
}

// A friend's copy is outside input (and a player's file may be damaged): a record of the wrong kind
// fails the operation with a clear error, never anything worse, and the other versions still pass.
TEST_F(UserDataPatchesTest, MistypedSavesFailCleanly) {
  std::vector<TableRef> cycles;  // broken after each run: a patch may let go of them
  auto scenes = [](const TableRef& s) { return s->RawGet("ho_scenes").AsTable(); };
  // Each breaker spoils one record of a fresh OldSave. They write raw, so the access hooks have no
  // say in what gets into the tree. The text beside each one names the failure in the trace.
  const std::vector<std::pair<const char*, std::function<void(const TableRef&)>>> breakers = {
      {"tutorial is a text", [](const TableRef& s) { s->RawSet("tutorial", "x"); }},
      {"quests is a number", [](const TableRef& s) { s->RawSet("quests", 3); }},
      {"panel record is a text",
       [](const TableRef& s) {
         At(s, {"quests", "in_panel"}).TablePtr()->RawSet("quest_b", "x");
       }},
      {"location record is a number",
       [&](const TableRef& s) { scenes(s)->RawSet("PorchLocation", 7); }},
      {"mastery is a text",
       [&](const TableRef& s) {
         scenes(s)->RawSet("PorchLocation",
                           Map({{"mastering_level", "x"}, {"mastering_sub_level", 1}}));
       }},
      {"mastery level is a fraction",
       [&](const TableRef& s) {
         // The points would pay for any number of levels, so the fractional level has to be what
         // stops the routine.
         scenes(s)->RawSet("PorchLocation",
                           Map({{"mastering_level", 2.5}, {"mastering_sub_level", 1e300}}));
       }},
      {"items is a boolean", [](const TableRef& s) { s->RawSet("items", true); }},
      {"other items is a text",
       [](const TableRef& s) { s->RawGet("items").TablePtr()->RawSet("other", "x"); }},
      {"tools hold a number",
       [](const TableRef& s) {
         s->RawGet("items").TablePtr()->RawSet("tools", Map({{"t", 1}}));
       }},
      {"amulet panel missing", [](const TableRef& s) { s->RawSet("amulets", Value()); }},
      {"amulet levels is a number",
       [](const TableRef& s) { s->RawGet("amulets").TablePtr()->RawSet("user_level", 2); }},
      {"award is a list", [](const TableRef& s) { s->RawSet("location_awards", List({1})); }},
      {"found items is a number",
       [](const TableRef& s) {
         // The spoiled list is only touched if the 1.5.0 patch adds to a pending award. That takes
         // a location id, and x held both as a tool and as an other item, which the lines below
         // provide.
         s->RawGet("location_awards").TablePtr()->RawSet("found_items", 1);
         s->RawGet("location_awards").TablePtr()->RawSet("location_id", "MuseumLocation");
         TableRef items = s->RawGet("items").AsTable();
         items->RawSet("tools", Map({{"x", Map({{"quantity", 3}})}}));
         items->RawGet("other").TablePtr()->RawSet("x", Map({{"quantity", 1}}));
       }},
      {"house data missing", [](const TableRef& s) { s->RawSet("house_data", Value()); }},
      {"house record is a number",
       [](const TableRef& s) { s->RawGet("house_data").TablePtr()->RawSet("house_1", 3); }},
      {"quest items is a number", [](const TableRef& s) { s->RawSet("quest_items", 5); }},
      {"visited list is a number",
       [](const TableRef& s) {
         s->RawGet("statistics").TablePtr()->RawSet("locations_unlocked_and_visited", 1);
       }},
      {"skins is a number", [](const TableRef& s) { s->RawSet("skins", 2); }},
      {"totems is a number", [](const TableRef& s) { s->RawSet("__totems", 1); }},
      {"house visibility is a number",
       [](const TableRef& s) { s->RawSet("__house_visibility", 4); }},
      {"mastery effects is a number",
       [](const TableRef& s) {
         s->RawSet("house_mastering", Map({{"amusement_park", Map({{"effects", 3}})}}));
       }},
      {"daily quest is a number",
       [](const TableRef& s) {
         TableRef quests = s->RawGet("quests").AsTable();
         quests->RawSet("daily_quest", 2);
         // The `data` in the panel record gives the 1.7.0 patch something to move. Without it the
         // number stored under daily_quest would not be touched.
         quests->RawGet("in_panel")
             .TablePtr()
             ->RawSet("quest_a", Map({{"data", Map({{"Tasks", Table::New()}})}}));
       }},
      {"dialog queue is a number",
       [](const TableRef& s) {
         s->RawGet("dialogs").TablePtr()->RawSet("quest_complete_dlg",
                                                 Map({{"quest_id_queue", 4}}));
       }},
      {"quest item record reaches itself",
       [&](const TableRef& s) {
         TableRef record = Map({{"index", 2}});
         // The record now contains itself, so a routine that copied or walked nested tables
         // without a limit would never come to an end.
         record->RawSet("self", record);
         cycles.push_back(record);
         s->RawSet("quest_items", Map({{"item_a", record}}));
       }},
  };
  // Each breaker is run under both keys and against each version, with a newly built and broken
  // tree every time, so damage done by one version cannot reach the next.
  for (std::string_view key : {SaveAccessKey::FRIEND, SaveAccessKey::USER}) {
    for (const auto& [name, breaker] : breakers) {
      SCOPED_TRACE(std::string(key) + ": " + name);
      int passed = 0;
      for (std::string_view v : UserDataPatches::kPatchVersions) {
        TableRef copy = OldSave("1.0.0");
        breaker(copy);
        if (key == SaveAccessKey::FRIEND) {
          ASSERT_TRUE(UserDataAccess::Install(copy));
          FriendSaves::SetData(copy);
        } else {
          Player(copy);
        }
        // Two outcomes are accepted: true, or one of the two exceptions of the game. A false
        // result is reported by EXPECT_TRUE, and an exception of another type is reported by
        // GoogleTest as a failure.
        try {
          EXPECT_TRUE(Init(std::string(v), key));
          ++passed;
        } catch (const GameError&) {
        } catch (const GameAssertion&) {
        }
        // Stands after the handlers and not inside the try block, so the self-reference is cut
        // whether the patch passed or threw.
        for (const TableRef& cycle : cycles) cycle->Clear();
        cycles.clear();
      }
      // One spoiled record may only stop the versions that read it. A breaker that stopped 30 or
      // more of the 70 would fail here.
      EXPECT_GT(passed, 40);
    }
  }
}

// ---------------------------------------------------------------- shipped lists

TEST_F(UserDataPatchesTest, ShippedListsHaveTheFormsTheRoutinesRead) {
  TableRef exchange = UserDataPatches::LoadPatchData(UserDataPatches::kItemUpgradeListUnit);
  // Without this an empty list would skip the loop and pass with nothing checked.
  ASSERT_GT(exchange->Length(), 0u);
  for (const Value& entry : exchange->ListPart()) {
    // The exchange finds a held item by these two texts, as items.<type>.<id>, and puts it in the
    // collection named under `new`. A missing text would lead the path to the wrong place.
    EXPECT_TRUE(GetPath(entry, {"old", "type"}).IsString());
    EXPECT_TRUE(GetPath(entry, {"old", "id"}).IsString());
    EXPECT_TRUE(GetPath(entry, {"new", "collection_id"}).IsString());
    EXPECT_TRUE(GetPath(entry, {"new", "id"}).IsString());
  }
  TableRef quests = UserDataPatches::LoadPatchData(UserDataPatches::kQuestUpgradeListUnit);
  for (const Value& id : quests->ListPart()) EXPECT_TRUE(id.IsString());
  TableRef q16 = UserDataPatches::LoadPatchData(UserDataPatches::kQuests16Unit);
  EXPECT_TRUE(q16->Get("story_line_quests").IsTable());
  EXPECT_TRUE(q16->Get("small_story_quests").IsTable());
}

TEST_F(UserDataPatchesTest, AnUnreadableListFailsItsRoutineWithTheFileAndLine) {
  // The second line has two values with no separator between them, and that is where the ":2" in
  // the expected message comes from.
  home_.Write("game/" + std::string(UserDataPatches::kQuestUpgradeListUnit) + ".tbl",
              "return {\n  1 2 }");
  TableRef save = Player(OldSave("1.7.0"));
  try {
    // The routine is called directly and not through a version's operation, so its error arrives
    // here with the wording it was thrown with.
    UserDataPatches::DeleteUnusedQuestsFromPreviousVersions(save);
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("user_data_quest_upgrade_list.tbl:2"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace qm
