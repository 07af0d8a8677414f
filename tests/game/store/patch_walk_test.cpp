// The patch walk on a fixture handler table: upward and downward order, one initialisation per
// save, the screen rule, new-save marking and every failure path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "engine/html_log.h"
#include "engine/message_box.h"
#include "game/profile/user/user_delegates.h"
#include "game/store/save_fixture.h"
#include "game/store/user_saves.h"

namespace qm {
namespace {

using testing::SaveStoreTest;

// Runs UserSaves::PatchUserData against handlers that record their calls, then compares the
// recorded order, the version writes, the initialisation marks, the log, the message box and the
// analytics events with worked lists. A test changes the handler table first, then puts a live
// save in place with LiveSaveAt, then patches; the load test at the end goes through files
// instead. The versions stand here in numeric order, part by part, and expected lists are built
// from that order: 1.9.0 comes before 1.10.0, where text order would put 1.10.0 ahead of 1.2.0.
const char* const kVersions[] = {"1.1.0",   "1.2.0",   "1.9.0",   "1.10.0", "1.10.36",
                                 "1.10.37", "1.10.59", "1.10.60", "1.11.0"};

class PatchWalkTest : public SaveStoreTest {
 protected:
  // Assigns every key of kVersions anew, so a second call also undoes handlers a test has
  // replaced; FailurePaths relies on that between its cases.
  void SetUp() override {
    SaveStoreTest::SetUp();
    for (const char* v : kVersions) table_[v] = Recording(v);
  }

  // Builds the three handlers of one version. Each checks that the walk passes it the key of its
  // own version, notes a text such as "up 1.10.37" in calls_ and returns true, which the walk
  // takes as success.
  UserSaves::PatchHandler Recording(const std::string& version) {
    auto op = [this, version](const char* what) {
      return [this, version, what](const InGameVersion& key) {
        EXPECT_EQ(key, *InGameVersion::Create(std::string_view(version)));
        calls_.push_back(std::string(what) + " " + version);
        return true;
      };
    };
    // The order must match the handler's fields: initialize, upgrade, downgrade.
    return {op("init"), op("up"), op("down")};
  }

  // Loads a live save at a version through the hooks, as the load does before its patch step.
  void LiveSaveAt(const std::string& version, const std::string& game) {
    Balance::SetRunningGameVersion(game);
    UserSaves::SetUserDataPatchHandlers(table_);
    TableRef tree = DeepCopy(UserSaves::Default());
    // Written raw under "__version" before the listener below is added, so the starting version
    // does not show up in versions_; the tests read it back as "version".
    tree->RawSet("__version", version);
    UserSaves::SetData(tree);
    UserSaves::InitDelegates();
    // This delegate reports other keys besides money, hence the filter on "version". Each version
    // the walk writes lands in versions_ in the order of writing.
    User::GetDelegates().onChangeMoney.Add(
        this, [this](const std::string& key, const Value&, const Value& v) {
          if (key == "version") versions_.push_back(v.AsString());
        });
  }

  // A reference into the live save: appending to it marks a version as initialised for the next
  // walk. It needs "initialized_versions" to be a list.
  Table& Marks() { return *UserSaves::Data()->Get("initialized_versions").TablePtr(); }
  std::vector<std::string> MarkTexts() {
    std::vector<std::string> out;
    for (const Value& v : Marks().ListPart()) out.push_back(v.AsString());
    return out;
  }

  UserSaves::PatchHandlerTable table_;
  std::vector<std::string> calls_;
  std::vector<std::string> versions_;
};

// 1.0.0 lies below every key, so each handler runs. At each version the initialisation comes
// before the upgrade, and the save's version is written step by step rather than once at the end.
TEST_F(PatchWalkTest, UpgradeFromTheOldestToTheNewest) {
  LiveSaveAt("1.0.0", "1.11.0");
  ASSERT_TRUE(UserSaves::PatchUserData(true));
  std::vector<std::string> expected;
  for (const char* v : kVersions) {
    expected.push_back(std::string("init ") + v);
    expected.push_back(std::string("up ") + v);
  }
  EXPECT_EQ(calls_, expected);
  EXPECT_EQ(versions_, std::vector<std::string>(std::begin(kVersions), std::end(kVersions)));
  EXPECT_EQ(UserSaves::Data()->Get("version"), Value("1.11.0"));
  EXPECT_EQ(MarkTexts(), std::vector<std::string>(std::begin(kVersions), std::end(kVersions)));
}

// The walk leaves out the save's own version and includes the game's: from 1.10.36 to 1.10.60 it
// starts at 1.10.37 and does not reach 1.11.0. The mark on 1.10.59 skips its "init" but not its
// "up".
TEST_F(PatchWalkTest, UpgradeStopsAtTheGameVersionAndSkipsInitialisedVersions) {
  LiveSaveAt("1.10.36", "1.10.60");
  Marks().Append("1.10.59");
  ASSERT_TRUE(UserSaves::PatchUserData(true));
  EXPECT_EQ(calls_, (std::vector<std::string>{"init 1.10.37", "up 1.10.37", "up 1.10.59",
                                              "init 1.10.60", "up 1.10.60"}));
  EXPECT_EQ(UserSaves::Data()->Get("version"), Value("1.10.60"));
}

TEST_F(PatchWalkTest, DowngradeRunsNewestFirstDownToTheGameVersion) {
  LiveSaveAt("1.10.60", "1.10.37");
  ASSERT_TRUE(UserSaves::PatchUserData(true));
  EXPECT_EQ(calls_, (std::vector<std::string>{"down 1.10.59", "down 1.10.37"}));
  EXPECT_EQ(versions_, (std::vector<std::string>{"1.10.59", "1.10.37"}));
  EXPECT_TRUE(Marks().Empty());
}

TEST_F(PatchWalkTest, TheSameVersionIsNotPatched) {
  LiveSaveAt("1.10.60", "1.10.60");
  ASSERT_TRUE(UserSaves::PatchUserData(true));
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(versions_.empty());
  EXPECT_FALSE(engine::IsMessageBoxOpen());
}

TEST_F(PatchWalkTest, EqualKeysOfDifferentTexts) {
  LiveSaveAt("1.10", "1.10.0");  // "1.10" and "1.10.0" are one version
  ASSERT_TRUE(UserSaves::PatchUserData(true));
  EXPECT_TRUE(calls_.empty());
}

// The screens are cleared when the tutorial is done and the step changes more than the last part
// of the version: 1.9.5 to 1.10.0 does, 1.10.36 to 1.10.37 does not.
TEST_F(PatchWalkTest, AfterTheTutorialAMinorStepStartsOnTheTownMap) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    bool tutorial_done;
    bool cleared;
  };
  for (const Case& c : {Case{"1.9 to 1.10", "1.9.5", "1.10.0", true, true},
                        Case{"revision step", "1.10.36", "1.10.37", true, false},
                        Case{"tutorial running", "1.9.5", "1.10.0", false, false}}) {
    SCOPED_TRACE(c.name);
    LiveSaveAt(c.from, c.to);
    const TableRef& data = UserSaves::Data();
    // The tutorial's state is kept in two places, so both are set to agree.
    data->RawGet("tutorial").TablePtr()->RawSet("is_active", !c.tutorial_done);
    data->Set("tutorial_is_completed", c.tutorial_done);
    data->RawGet("current_screen").TablePtr()->RawSet("screen_id", "FarmScreen");
    data->Set("next_screen", "PorchScreen");
    ASSERT_TRUE(UserSaves::PatchUserData(true));
    EXPECT_EQ(data->Get("current_screen").IsNil(), c.cleared);
    EXPECT_EQ(data->Get("next_screen").IsNil(), c.cleared);
  }
}

TEST_F(PatchWalkTest, NewSaveMarksTheGameVersionAndAbove) {
  Balance::SetRunningGameVersion(std::string("1.10.37"));
  UserSaves::SetUserDataPatchHandlers(table_);
  UserSaves::CreateNewUserData();
  EXPECT_EQ(MarkTexts(), (std::vector<std::string>{"1.10.37", "1.10.59", "1.10.60", "1.11.0"}));
  // A later downgrade and upgrade never initialises those versions.
  Balance::SetRunningGameVersion(std::string("1.10.0"));
  ASSERT_TRUE(UserSaves::PatchUserData(true));
  Balance::SetRunningGameVersion(std::string("1.10.60"));
  // Drops the "down" calls of the walk to 1.10.0, so the list below holds the upgrade alone. There
  // 1.10.36 is initialised because it lies below the version the save was created at and was not
  // marked.
  calls_.clear();
  ASSERT_TRUE(UserSaves::PatchUserData(true));
  EXPECT_EQ(calls_, (std::vector<std::string>{"init 1.10.36", "up 1.10.36", "up 1.10.37",
                                              "up 1.10.59", "up 1.10.60"}));
}

TEST_F(PatchWalkTest, FailurePaths) {
  struct Case {
    const char* name;
    const char* from;
    const char* game;
    std::function<void(UserSaves::PatchHandlerTable&)> setup;
    const char* reason;  // in the box and the event; nullptr: no box, reason UNKNOWN
    std::vector<std::string> logs;
    bool analytics;
  };
  // Replaces both directions, so one helper serves the upgrade and downgrade cases. The initialize
  // handler stays the recording one and still succeeds.
  auto fail_with = [](const char* version, bool raise) {
    return [version, raise](UserSaves::PatchHandlerTable& t) {
      t[version].upgrade = [raise](const InGameVersion&) -> bool {
        if (raise) throw GameError("boom");
        return false;
      };
      t[version].downgrade = t[version].upgrade;
    };
  };
  // A step's message names the version reached so far, while the "[upgrade]" line names the whole
  // walk: when 1.10.59 fails after 1.10.37 succeeded, the step reads 1.10.37 to 1.10.59 and the
  // walk 1.10.36 to 1.10.60. The text of a raised error goes to the log but not into the reason
  // shown to the player.
  const std::vector<Case> cases = {
      {"no handler for the game version",
       "1.10.36",
       "1.10.61",
       [](auto&) {},
       "No patch handler was found for current version (1.10.61)",
       {"[upgrade] patcher failed, from 1.10.36 to 1.10.61"},
       true},
      {"handler returns false",
       "1.10.36",
       "1.10.60",
       fail_with("1.10.59", false),
       "Patcher failed, from 1.10.37 to 1.10.59",
       {"Patcher failed, from 1.10.37 to 1.10.59",
        "[upgrade] patcher failed, from 1.10.36 to 1.10.60"},
       true},
      {"handler raises",
       "1.10.36",
       "1.10.60",
       fail_with("1.10.37", true),
       "Patcher exception, from 1.10.36 to 1.10.37",
       {"Patcher exception, from 1.10.36 to 1.10.37: boom",
        "[upgrade] patcher failed, from 1.10.36 to 1.10.60"},
       true},
      {"downgrade handler fails",
       "1.10.60",
       "1.10.37",
       fail_with("1.10.59", false),
       "Patcher failed, from 1.10.60 to 1.10.59",
       {"[downgrade] patcher failed, from 1.10.60 to 1.10.37"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    // Restores the recording handlers before this case's change, or the failing handler of the
    // case before would still be in the table.
    SetUp();
    c.setup(table_);
    LiveSaveAt(c.from, c.game);
    // Cleared after the save is in place, so the lines checked below come from the walk itself.
    engine::ClearLogRecord();
    EXPECT_FALSE(UserSaves::PatchUserData(true));
    for (const std::string& line : c.logs) EXPECT_TRUE(engine::LogContains(line)) << line;
    auto box = engine::CurrentMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Error");
    EXPECT_EQ(box->text, std::string("Failed to upgrade saved game. Please wait for game update or "
                                     "contact support.\nReason : ") +
                             c.reason);
    EXPECT_EQ(box->buttons, std::vector<std::string>{"ok"});
    // A failed upgrade sends the event; a failed downgrade shows the box but sends none.
    if (c.analytics) {
      EXPECT_EQ(Events(),
                std::vector<std::string>{"savegame_upgrade_failed('" + std::string(c.game) +
                                         "', true, '" + c.reason + "')"});
    } else {
      EXPECT_TRUE(Events().empty());
    }
  }
}

TEST_F(PatchWalkTest, AWalkThatRaisesShowsNoBox) {
  LiveSaveAt("1.10.36", "1.10.60");
  // Text in place of the list makes the walk raise outside any handler. The error does not reach
  // the caller: the result is false, the log names the whole range and the event's reason is
  // UNKNOWN.
  UserSaves::Data()->RawSet("initialized_versions", "not a list");
  EXPECT_FALSE(UserSaves::PatchUserData(false));
  EXPECT_TRUE(engine::LogContains("[upgrade] patcher exception, from 1.10.36 to 1.10.60"));
  EXPECT_FALSE(engine::IsMessageBoxOpen());
  EXPECT_EQ(Events(),
            std::vector<std::string>{"savegame_upgrade_failed('1.10.60', false, 'UNKNOWN')"});
}

TEST_F(PatchWalkTest, AFailedWalkKeepsTheStepsThatSucceeded) {
  table_["1.10.59"].upgrade = [](const InGameVersion&) { return false; };
  LiveSaveAt("1.10.36", "1.10.60");
  EXPECT_FALSE(UserSaves::PatchUserData(true));
  EXPECT_EQ(UserSaves::Data()->Get("version"), Value("1.10.37"));
  EXPECT_EQ(MarkTexts(), (std::vector<std::string>{"1.10.37", "1.10.59"}));
}

// A key that is no version raises when the list is built, not when the table is set. An entry that
// lacks a handler is left out of the list without an error.
TEST_F(PatchWalkTest, HandlerTableChecks) {
  UserSaves::PatchHandlerTable bad = table_;
  bad["abc"] = testing::PassingHandler();
  UserSaves::SetUserDataPatchHandlers(bad);
  try {
    UserSaves::PatchHandlerList();
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "\n\nInvalid version string: abc");
  }
  UserSaves::PatchHandlerTable partial = table_;
  partial["1.10.37"].initialize = nullptr;
  UserSaves::SetUserDataPatchHandlers(partial);
  std::vector<std::string> listed;
  for (const auto& e : UserSaves::PatchHandlerList()) listed.push_back(e.version);
  EXPECT_EQ(listed, (std::vector<std::string>{"1.1.0", "1.2.0", "1.9.0", "1.10.0", "1.10.36",
                                              "1.10.59", "1.10.60", "1.11.0"}));
}

// No value, text that does not parse and a number are each refused before any handler runs.
TEST_F(PatchWalkTest, ASaveWithoutAVersionIsNotUsed) {
  for (Value version : {Value(), Value("beta"), Value(3)}) {
    SCOPED_TRACE(version.TypeName());
    LiveSaveAt("1.10.36", "1.10.60");
    UserSaves::Data()->RawSet("__version", version);
    EXPECT_FALSE(UserSaves::PatchUserData(true));
    EXPECT_TRUE(calls_.empty());
  }
}

// On real files: the load runs the walk and falls back to the backup when the main file fails it.
TEST_F(PatchWalkTest, LoadPatchesAnOldSaveAndFallsBackWhenThePatchFails) {
  // The main file at 1.10.36 has to pass this step and fails. The backup already stands at
  // 1.10.59, so its walk begins above it and runs 1.10.60 alone.
  table_["1.10.59"].upgrade = [](const InGameVersion&) { return false; };
  UserSaves::SetUserDataPatchHandlers(table_);
  TableRef old_main = SaveTree(10);
  old_main->RawSet("__version", "1.10.36");
  PutSave("data/user.tbl", old_main);
  TableRef good_backup = SaveTree(20);
  good_backup->RawSet("__version", "1.10.59");
  good_backup->RawSet("initialized_versions", Table::List({"1.10.59"}));
  PutSave("data/user.tbl.bak", good_backup);
  ASSERT_TRUE(UserSaves::LoadUserData());
  EXPECT_TRUE(engine::LogContains("Failed to patch save game data"));
  // The two files differ in money, 10 in the main one and 20 in the backup, which shows which of
  // them was loaded.
  EXPECT_EQ(Money(), Value(20));
  EXPECT_EQ(UserSaves::Data()->Get("version"), Value("1.10.60"));
  EXPECT_TRUE(Exists("data/user.tbl.bad-1"));  // the main file that failed its patch is kept
}

}  // namespace
}  // namespace qm
