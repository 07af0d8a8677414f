// The tutorial's stage machine on a small scripted stage table: the skip answer, a stage whose
// content pack is missing, side reactions, finish against resume, chains of finishes.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/run.h"
#include "game/profile/user/location_records_fixture.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

using Tutorial::StageEntry;

// Stages 1 to 4 of a small table; each notes what it does in the journal.
class TutorialMachineTest : public LocationRecordsTest {
 protected:
  void SetUp() override {
    LocationRecordsTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the test would carry
    // on with a half-built profile without this check.
    if (HasFatalFailure()) return;
    User::SetTutorialSkip(false);
  }
  // Indexing creates the entry when the id is new, so naming a stage here is enough to add it to
  // the table. Only ids touched this way exist for the machine.
  StageEntry& Stage(int64_t id) { return table_.numbered[id]; }
  // A stage that starts on `start_on`, finishes on `finish_on` and resumes on `resume_on`.
  StageEntry& Plain(int64_t id, std::string_view start_on, std::string_view finish_on,
                    std::string_view resume_on = Tutorial::Action_ScreenFadeIn) {
    // Calling this again for the same id replaces the two conditions, the start and the resume
    // action, but keeps other fields such as a pack id or a side reaction set earlier.
    StageEntry& entry = Stage(id);
    // The lambda keeps a view, not the text, so the action passed in must outlive the table.
    // String literals do.
    entry.start_condition = [start_on](engine::Screen*, std::string_view a) {
      return a == start_on;
    };
    entry.finish_condition = [finish_on](engine::Screen*, std::string_view a) {
      return a == finish_on;
    };
    // A resume runs this same function, so a resumed stage also writes "start" and its id to the
    // journal.
    entry.start = [this, id](engine::Screen*) {
      journal_.push_back("start " + std::to_string(id));
    };
    entry.continue_by_action = std::string(resume_on);
    return entry;
  }
  void Install(int64_t cursor, bool active) {
    // The machine gets a copy of the table: later edits to table_ count only after another
    // Install. The copied lambdas still write to this fixture's journal.
    qm::Run().Get<Tutorial::State>().stages = table_;
    User::SetCurrentTutorialStage(cursor);
    User::setTutorialActive(active);
  }
  static void Feed(std::string_view action) { Tutorial::processAction(action); }
  static std::optional<int64_t> Cursor() { return User::GetCurrentTutorialStage(); }
  // The flag is optional, and a flag that was never set counts as not active.
  static bool Active() { return User::isTutorialActive() == std::optional<bool>(true); }

  Tutorial::StageTable table_;
  std::vector<std::string> journal_;
};

struct SkipCase {
  std::string name;
  // Empty means the player has not answered yet, which is a different case from an answer of
  // false.
  std::optional<bool> skip;
  bool runs;             // the stage starts on its action
  // Kept apart from runs because the two differ while the question is unanswered: the stage
  // starts, yet it is not reported as active.
  bool reported_active;  // isStageActive / isAnyStageActive afterwards
};
// GoogleTest finds this by its name and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const SkipCase& c, std::ostream* os) {
  *os << c.name;
}

class TutorialSkipTest : public TutorialMachineTest,
                         public ::testing::WithParamInterface<SkipCase> {};

TEST_P(TutorialSkipTest, TheSkipAnswerDecidesWhetherStagesRunAndCount) {
  const SkipCase& c = GetParam();
  Plain(1, "Go", "Done");
  Install(1, false);
  // Written straight into the save, over the false that SetUp stored, because the unanswered case
  // needs nil there.
  UserSaves::Data()->Set("skip_tutorial", c.skip ? Value(*c.skip) : Value());
  Feed("Go");
  EXPECT_EQ(journal_.size(), c.runs ? 1u : 0u);
  EXPECT_EQ(Active(), c.runs);
  // With no answer, the active flag is set by the start but both queries still say false. Only an
  // explicit false makes them agree with the flag.
  EXPECT_EQ(Tutorial::isStageActive(1), c.reported_active);
  EXPECT_EQ(Tutorial::isAnyStageActive(), c.reported_active);
  // An unanswered question still yields a stage to process. Only an answer of true gives null.
  EXPECT_EQ(Tutorial::IsNeedToProcessStage() != nullptr, c.skip != std::optional<bool>(true));
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialSkipTest,
                         ::testing::Values(SkipCase{"NotAsked", std::nullopt, true, false},
                                           SkipCase{"Runs", false, true, true},
                                           SkipCase{"Skipped", true, false, false}),
                         ByName());

TEST_F(TutorialMachineTest, AStageWhosePackIsMissingIsPassedOverOnAnyAction) {
  Plain(1, "Go", "Done").download_pack_id = "Platform";
  // Stage 2 starts on the finish action itself, so its journal entry proves that passing over
  // stage 1 announces a finish like a normal one.
  Plain(2, Tutorial::Action_StageFinished, "Done2");
  missing_.insert("Platform");
  Install(1, false);
  Feed("Unrelated");
  EXPECT_EQ(Cursor(), 2) << "passed over, not started";
  EXPECT_EQ(journal_, (std::vector<std::string>{"start 2"})) << "the next stage sees the finish";
  // With the pack in place the same stage waits for its own action.
  missing_.clear();
  // The first half left the cursor on stage 2 with that stage started, so both the cursor and the
  // active flag have to be set back.
  Install(1, false);
  journal_.clear();
  Feed("Unrelated");
  EXPECT_EQ(Cursor(), 1);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(TutorialMachineTest, ASideReactionComesBeforeTheFinishTestAndOnlyWhileActive) {
  Plain(1, "Go", "Done").processOtherAction = [this](engine::Screen*, std::string_view a) {
    journal_.push_back("side " + std::string(a));
  };
  Install(1, false);
  Feed("Go");
  Feed("Done");
  // There is no "side Go": the action that starts a stage does not reach its side reaction, while
  // the one that finishes it does.
  EXPECT_EQ(journal_, (std::vector<std::string>{"start 1", "side Done"}));
  // The table holds no stage 2. Finishing moves the cursor on by one whether or not an entry waits
  // there.
  EXPECT_EQ(Cursor(), 2);
  EXPECT_FALSE(Active());
  // Inactive: no side reaction.
  Install(1, false);
  journal_.clear();
  Feed("Other");
  EXPECT_TRUE(journal_.empty());
}

TEST_F(TutorialMachineTest, TheFinishTestComesBeforeTheResume) {
  // One action satisfies both the finish condition and the resume, so the result shows which of
  // them is tested first.
  Plain(1, "Go", "Both", "Both");
  Install(1, true);
  Feed("Both");
  EXPECT_EQ(Cursor(), 2) << "finished";
  EXPECT_TRUE(journal_.empty()) << "not resumed";
  // An active stage resumes on its resume action, not on its start action.
  Plain(1, "Go", "Done", "Again");
  // Active from the outset, as for a player who comes back in the middle of a stage.
  Install(1, true);
  Feed("Go");
  EXPECT_TRUE(journal_.empty());
  Feed("Again");
  EXPECT_EQ(journal_, (std::vector<std::string>{"start 1"}));
  EXPECT_EQ(Cursor(), 1);
}

TEST_F(TutorialMachineTest, ChainedFinishesRunThroughInOneCall) {
  // Stages 1 to 3 each start on the previous finish and finish inside their own start.
  for (int64_t id : {1, 2, 3}) {
    // No test feeds "Never", so these stages can end only through the call inside their own start.
    StageEntry& entry = Plain(id, Tutorial::Action_StageFinished, "Never");
    entry.start = [this, id](engine::Screen*) {
      // The note must come before the finish. The finish starts the next stage inside this call,
      // so noting afterwards would list the stages in reverse.
      journal_.push_back("start " + std::to_string(id));
      Tutorial::FinishCurrentStage();
    };
  }
  // The first stage needs an outside action to set off the chain, so its start condition is
  // replaced after the loop.
  Stage(1).start_condition = [](engine::Screen*, std::string_view a) { return a == "Go"; };
  Plain(4, Tutorial::Action_StageFinished, "Done");
  Install(1, false);
  Feed("Go");
  EXPECT_EQ(journal_, (std::vector<std::string>{"start 1", "start 2", "start 3", "start 4"}));
  EXPECT_EQ(Cursor(), 4);
  EXPECT_TRUE(Active()) << "the last stage runs";
}

TEST_F(TutorialMachineTest, AStartThatFinishesItselfLeavesTheCursorOnTheNextWaitingStage) {
  StageEntry& entry = Plain(1, "Go", "Given");
  entry.start = [this](engine::Screen*) {
    journal_.push_back("start 1");
    // This re-enters the machine from within a start. It finishes the stage only if the stage
    // already counts as active before its start function runs.
    Tutorial::processAction("Given");
  };
  Plain(2, "Later", "Done2");
  Install(1, false);
  Feed("Go");
  EXPECT_EQ(Cursor(), 2);
  // The outer call is still unwinding after the inner finish, and it must not switch the active
  // flag back on for stage 2.
  EXPECT_FALSE(Active()) << "the next stage waits for its own action";
  EXPECT_EQ(journal_, (std::vector<std::string>{"start 1"}));
}

TEST_F(TutorialMachineTest, ACursorOnNoStageIgnoresEveryAction) {
  Plain(1, "Go", "Done");
  // The table holds stage 1 alone, so the cursor at 7 points at nothing. Even stage 1's own start
  // action must then have no effect.
  Install(7, false);
  Feed("Go");
  EXPECT_EQ(Cursor(), 7);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(Tutorial::IsNeedToProcessStage(), nullptr);
  EXPECT_TRUE(Tutorial::getHintDialogSettings().IsNil());
  EXPECT_TRUE(Tutorial::getStageSettingsItem("settings").IsNil());
}

TEST_F(TutorialMachineTest, MissingArgumentsAreAssertions) {
  EXPECT_THROW(Tutorial::isStageActive(std::nullopt), GameAssertion);
  EXPECT_THROW(Tutorial::setActiveStage(std::nullopt), GameAssertion);
  // An empty name is treated as a missing argument, unlike a named item asked for with no stage
  // under the cursor, which gives nil.
  EXPECT_THROW(Tutorial::getStageSettingsItem(""), GameAssertion);
  EXPECT_THROW(Tutorial::getHintDialogSettingsByName(Value("no_such_stage")), GameAssertion);
}

// A hint's copy for a layout takes the fields the layout gives, drops every layout's table and
// leaves the stored record as it was.
TEST(HintForLayoutTest, TakesTheLayoutsFieldsIntoACopy) {
  // The key "480x320" sits among the ordinary fields and holds only what differs for that layout:
  // radius 20 in place of 40, and another offset.
  const TableRef stored = Table::Map(
      {{"radius", 40},
       {"offset", Value(Table::List({100, 30}))},
       {"direction", "up"},
       {"480x320", Value(Table::Map({{"radius", 20}, {"offset", Value(Table::List({50, 15}))}}))}});
  const Value phone = Tutorial::HintForLayout(Value(stored), "480x320");
  ASSERT_TRUE(phone.IsTable());
  EXPECT_EQ(phone.AsTable()->Get("radius"), Value(20));
  // List positions count from 1, so this is the x of the layout's offset, 50 in place of 100.
  EXPECT_EQ(phone.AsTable()->Get("offset").AsTable()->Get(Value(1)), Value(50));
  EXPECT_EQ(phone.AsTable()->Get("direction"), Value("up")) << "a field the layout leaves";
  // The record has no table for this layout, so the common radius of 40 stays. The unused layout
  // table is still dropped from the copy.
  const Value tablet = Tutorial::HintForLayout(Value(stored), "1024x768");
  EXPECT_EQ(tablet.AsTable()->Get("radius"), Value(40));
  for (const Value& copy : {phone, tablet}) {
    EXPECT_TRUE(copy.AsTable()->Get("480x320").IsNil());
    EXPECT_NE(copy.AsTable().get(), stored.get());
  }
  // A merge made in place would leave 20 here and lose the layout table, spoiling the hint for the
  // next call.
  EXPECT_EQ(stored->Get("radius"), Value(40));
  EXPECT_TRUE(stored->Get("480x320").IsTable());
  // No hint is a valid input and comes back as nil instead of raising an assertion.
  EXPECT_TRUE(Tutorial::HintForLayout(Value(), "480x320").IsNil());
}

}  // namespace
}  // namespace qm::testing
