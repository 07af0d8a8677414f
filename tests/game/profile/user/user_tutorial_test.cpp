// Tutorial records.
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/location_records_fixture.h"
#include "game/profile/user/user_screen_hooks.h"

namespace qm::testing {
namespace {

// On a new save the skip and completed flags have no value at all, which is different from false,
// while the tutorial is already active at stage 0.
TEST_F(LocationRecordsTest, NewSaveTutorialState) {
  EXPECT_EQ(User::isTutorialSkip(), std::nullopt);
  EXPECT_EQ(User::isTutorialCompleted(), std::nullopt);
  EXPECT_EQ(User::isTutorialActive(), true);
  EXPECT_EQ(User::GetCurrentTutorialStage(), 0);
  // Skip undecided: stamps follow `show_stamps`, and no stage counts as running.
  EXPECT_FALSE(User::ShouldShowStamps());
  User::EnableShowStamps();
  EXPECT_TRUE(User::ShouldShowStamps());
  EXPECT_FALSE(User::isHideCombo());
  EXPECT_FALSE(User::ShouldShowCats());
  // Deciding to skip is enough to bring out the cats; no stage has to be passed.
  User::SetTutorialSkip(true);
  EXPECT_TRUE(User::ShouldShowCats());
}

// A stage beyond the whole-number range (a damaged save) reads as no stage, never as a wrapped one.
TEST_F(LocationRecordsTest, AStageNoWholeNumberHoldsReadsAsNone) {
  User::SetCurrentTutorialStage(0);  // the record is there
  // 9223372036854775808.0 is 2 to the power 63, one more than the largest int64_t, so it tests the
  // exact upper edge. 1.5 is within the range but is no whole number.
  for (double stage : {1e30, -1e30, 9223372036854775808.0, 1.5}) {
    SCOPED_TRACE(stage);
    // Written into the table directly, past the setter, as a damaged save would hold it.
    GetPath(Value(UserSaves::Data()), {"tutorial"}).AsTable()->Set("stage", stage);
    EXPECT_EQ(User::GetCurrentTutorialStage(), std::nullopt);
  }
  // A good stage replaces the damaged one, so the record recovers without being made anew.
  User::SetCurrentTutorialStage(3);
  EXPECT_EQ(User::GetCurrentTutorialStage(), 3);
}

// The combo is hidden only while three things hold together: skipping was explicitly refused, the
// tutorial is active, and the stage lies before the second house.
TEST_F(LocationRecordsTest, ComboIsHiddenBeforeTheSecondHouse) {
  struct Case {
    // No value means the player hasn't decided yet, which must not be read as a refusal.
    std::optional<bool> skip;
    bool active;
    int64_t stage;
    bool hide;
  };
  // The first row is the one that hides the combo. Each row after it changes a single condition,
  // so a failure points at the condition that is misread.
  const Case cases[] = {
      {false, true, Tutorial::Stage_EnterFirstHouse, true},
      {false, true, Tutorial::Stage_EnterSecondHouse, false},
      {false, false, Tutorial::Stage_EnterFirstHouse, false},
      {true, true, Tutorial::Stage_EnterFirstHouse, false},
      {std::nullopt, true, Tutorial::Stage_EnterFirstHouse, false},
  };
  for (const Case& c : cases) {
    // A nil value stores "undecided", the third state beside true and false.
    Save()->Set("skip_tutorial", c.skip ? Value(*c.skip) : Value());
    User::setTutorialActive(c.active);
    User::SetCurrentTutorialStage(c.stage);
    EXPECT_EQ(User::isHideCombo(), c.hide) << c.stage << " " << c.active;
  }
}

// Stands in for the current screen and keeps the active flags it is told, in order, so the test
// can see both the values and the number of calls.
class TutorialHookScreen : public engine::Screen, public ProfileHooksScreen {
 public:
  TutorialHookScreen() : engine::Screen("SelectorScreen") {}
  void OnSetTutorialActive(bool active) override { told.push_back(active); }
  void PushEventToStack(std::string_view, const std::vector<Value>&) override {}
  std::vector<bool> told;
};

TEST_F(LocationRecordsTest, ActiveFlagTellsTheScreen) {
  auto screen = std::make_shared<TutorialHookScreen>();
  // The engine gets a plain pointer; the shared pointer in this test keeps the screen alive.
  engine::SetCurrentScreen(screen.get());
  User::setTutorialActive(true);
  // Called without an argument it turns the tutorial off, hence the false at the end of the list.
  User::setTutorialActive();
  // Taken down before the screen is destroyed at the end of the test, otherwise the engine would
  // keep a dangling pointer.
  engine::SetCurrentScreen(nullptr);
  EXPECT_EQ(User::isTutorialActive(), false);
  EXPECT_EQ(screen->told, (std::vector<bool>{true, false}));
  User::IncreaseCurrentTutorialStage();
  EXPECT_EQ(User::GetCurrentTutorialStage(), 1);
}

TEST_F(LocationRecordsTest, OneShotFlags) {
  // The order of these three checks matters: the table is absent, the first read answers false,
  // and that same read has made the table.
  EXPECT_TRUE(GetPath(Value(Save()), {"tutorial", "ho_mode_dialog"}).IsNil());
  EXPECT_FALSE(User::getHoModeDialogStatus("Ice"));
  EXPECT_TRUE(GetPath(Value(Save()), {"tutorial", "ho_mode_dialog"}).IsTable());
  User::setHoModeDialogStatus("Ice", true);
  EXPECT_TRUE(User::getHoModeDialogStatus("Ice"));

  // One row per flag, with plain function pointers to its getter and setter, so that one loop can
  // check them all.
  struct Flag {
    const char* key;
    bool (*get)();
    void (*set)();
    // What the flag holds once the setter ran: false for the two "DoNotShow" setters, true for the
    // others.
    bool after;
  };
  const Flag flags[] = {
      {"show_buy_moves_dlg", User::getPuzzleBuyMovesTutorialDialogStatus,
       User::setPuzzleBuyMovesTutorialDialogStatus, true},
      {"show_puzzle_time_dlg", User::getPuzzleTimeTutorialDialogStatus,
       User::setPuzzleTimeTutorialDialogStatus, true},
      {"ho_complete_tutorial_shown", User::IsHOCompleteTutorialShown,
       User::SetHOCompleteTutorialShown, true},
      {"totem_tutorial_finished", User::IsTotemTutorialFinished, User::SetTotemTutorialFinished,
       true},
      {"reputation_tutorial_finished", User::IsReputationPanelTutorialFinished,
       User::SetReputationTutorialFinished, true},
      {"do_show_house_mastering_tutorial", User::DoShowNewHouseMasteringTutorial,
       User::DoNotShowNewHouseMasteringTutorial, false},
      {"do_more_house_mastering_tutorial", User::DoShowMoreHouseMasteringTutorial,
       User::DoNotShowMoreHouseMasteringTutorial, false},
  };
  for (const Flag& f : flags) {
    // Starting from true gives the two "DoNotShow" setters something to turn off.
    Save()->Get("tutorial").AsTable()->Set(f.key, true);
    f.set();
    EXPECT_EQ(f.get(), f.after) << f.key;
    // The stored key is checked apart from the getter, because a getter and setter that agreed on
    // a wrong key would still satisfy the line above.
    EXPECT_EQ(GetPath(Value(Save()), {"tutorial", f.key}), Value(f.after)) << f.key;
  }
  User::SetGiveHoAward(true);
  EXPECT_TRUE(User::DoGiveHoAward());
  User::SetGiveHoAward(false);
  EXPECT_FALSE(User::DoGiveHoAward());
  EXPECT_FALSE(User::isCatsTutorialHintDialogShown());
  User::setCatsTutorialHintDialog(true);
  EXPECT_TRUE(User::isCatsTutorialHintDialogShown());
  EXPECT_TRUE(
      IsTrue(GetPath(Value(Save()), {"tutorial", "dialogs", "cats_dialog_tutorial_dialog"})));
}

TEST_F(LocationRecordsTest, EventNewSceneFlags) {
  // AUTUMN counts as finished although nothing was stored for it, while SPRING has to be finished
  // explicitly.
  EXPECT_TRUE(User::IsEventNewSceneTutorialFinished(SelectorSkins::AUTUMN));
  EXPECT_FALSE(User::IsEventNewSceneTutorialFinished(SelectorSkins::SPRING));
  User::SetEventNewSceneTutorialFinished(SelectorSkins::SPRING);
  EXPECT_TRUE(User::IsEventNewSceneTutorialFinished(SelectorSkins::SPRING));
  EXPECT_TRUE(IsTrue(GetPath(Value(Save()), {"tutorial", "spring_new_scene_tutorial_finished"})));
  // EASTER has no flag of its own, so setting it must leave the tutorial table at the same size.
  const std::size_t before = Save()->Get("tutorial").AsTable()->Size();
  User::SetEventNewSceneTutorialFinished(SelectorSkins::EASTER);
  EXPECT_EQ(Save()->Get("tutorial").AsTable()->Size(), before);
  // The key can't be derived from the skin's name alone: this one carries a year, the spring key
  // doesn't.
  EXPECT_EQ(User::NewSceneTutorialKey(SelectorSkins::HALLOWEEN),
            "halloween_2015_new_scene_tutorial_finished");
  ExpectAssertion([] { User::IsEventNewSceneTutorialFinished(std::nullopt); }, kNilValuePassed);
}

TEST_F(LocationRecordsTest, CustomQuestRecords) {
  // Asking about an unknown quest answers false and makes its record, which the next line finds.
  EXPECT_FALSE(User::IsCustomQuestTutorialFinished("quest_x"));
  EXPECT_TRUE(GetPath(Value(Save()), {"tutorial", "custom_quest", "quest_x"}).IsTable());
  User::SetCustomQuestResourceGiven("quest_x", true);
  EXPECT_TRUE(User::IsCustomQuestResourceGiven("quest_x"));
  // The two flags of a quest are independent: handing out the resource doesn't finish its
  // tutorial.
  EXPECT_FALSE(User::IsCustomQuestTutorialFinished("quest_x"));
}

// A scene at the player's current screen, the tutorial over.
class BonusHintTest : public LocationRecordsTest {
 protected:
  void SetUp() override {
    LocationRecordsTest::SetUp();
    CompleteTutorial();
    // An active tutorial blocks the bonus hints, so it has to be off for the tests below.
    User::setTutorialActive(false);
    Save()->Set("current_screen", Table::Map({{"screen_id", "Platform"}}));
    User::SetLocationMasteringLevel("Platform", 2);  // Text with Night first
    User::LocationHOModeInitialize("Platform");
  }
  // Plays completed scenes until the hint is due; the number of scenes before it.
  static int ScenesUntilDue(const char* bonus, int limit = 6) {
    // Each round asks first and counts afterwards, so a bonus that is due at once gives 0. The
    // asking is needed for the counting too: a refused ask marks the bonus, and only marked
    // bonuses are counted. After the limit the answer is -1.
    for (int scene = 0; scene < limit; ++scene) {
      if (User::checkBonusHintShowConditions(bonus, false)) return scene;
      User::increaseBonusTutorialHOWaitTimePast();
    }
    return -1;
  }
};

TEST_F(BonusHintTest, DueAfterTheBalanceNumberOfCountedScenes) {
  EXPECT_EQ(ScenesUntilDue("hint_item_hint"), 0);  // wait value 1: the first qualifying scene
  User::SetLocationMasteringLevel("Platform", 1);  // Text, no modes: the palette qualifies
  // The scene being asked about counts towards the wait. With a wait of 3 the asks at counts 0 and
  // 1 are refused, and the one at count 2 succeeds, after two scenes.
  EXPECT_EQ(ScenesUntilDue("hint_item_palette"), 2);
  EXPECT_EQ(ScenesUntilDue("hint_item_magic_ball"), 0);  // wait value 0: at once
  EXPECT_EQ(ScenesUntilDue("hint_item_lamp"), -1);       // never qualifies
}

TEST_F(BonusHintTest, CheckOnlyMarksNothing) {
  User::SetLocationMasteringLevel("Platform", 1);
  // With true as the second argument the question is asked without marking the bonus, so the list
  // stays empty.
  EXPECT_FALSE(User::checkBonusHintShowConditions("hint_item_palette", true));
  EXPECT_TRUE(User::getAllowedBonusesTutorialHOWaitTimeIncrease().empty());
  EXPECT_FALSE(User::checkBonusHintShowConditions("hint_item_palette", false));
  EXPECT_EQ(User::getAllowedBonusesTutorialHOWaitTimeIncrease(),
            std::vector<std::string>{"hint_item_palette"});
  // Marked: the next asks answer false until a scene is completed.
  EXPECT_FALSE(User::checkBonusHintShowConditions("hint_item_palette", false));
  // A completed scene adds 1 to each marked bonus and takes the mark away, so the bonus has to be
  // asked about again before the next scene can count.
  User::increaseBonusTutorialHOWaitTimePast();
  EXPECT_EQ(User::getBonusTutorialHOWaitTimePast("hint_item_palette"), 1);
  EXPECT_TRUE(User::getAllowedBonusesTutorialHOWaitTimeIncrease().empty());
}

TEST_F(BonusHintTest, NoHintWhenPlayedUsedOrThePassedWait) {
  User::BonusTutorialInitialize("hint_item_photo");
  // Once its tutorial was shown, a bonus gets no hint, however many scenes follow.
  User::setBonusHintTutorialShown("hint_item_photo");
  EXPECT_FALSE(User::checkBonusHintShowConditions("hint_item_photo", false));

  // A use recorded in the statistics also rules the hint out, even for this bonus, which is
  // otherwise due at the first scene.
  UserRecords::Ensure(Save(), "statistics", "")->Set("hint_item_hint_used", 1);
  EXPECT_FALSE(User::checkBonusHintShowConditions("hint_item_hint", false));

  // Counted past the wait (a newer balance lowered it): due at once.
  User::BonusTutorialInitialize("hint_item_day");
  GetPath(Value(Save()), {"tutorial", "bonuses", "hint_item_day"}).AsTable()->Set("wait_time", 3);
  EXPECT_EQ(ScenesUntilDue("hint_item_day"), 0);

  User::setTutorialActive(true);
  EXPECT_FALSE(User::checkBonusHintShowConditions("hint_item_sun", false));
}

// How a visit went for the bonus rule: won, lost, or resumed after a restart with one item found
// and then won.
enum class VisitEnd { Won, Lost, ResumedAndWon };

// A visit counts when it both marked the bonus and was won. In the lost-visit case the counts run
// 1 after the win, 1 after the loss, 2 after the next win, and the fourth visit is due. The third
// visit's own ask is refused because the mark from the lost visit is still there; its win uses up
// that mark.
TEST_F(BonusHintTest, TheBonusIsIntroducedAtTheFirstFindAfterItsWaitOfWonVisits) {
  struct Case {
    const char* name;
    std::vector<VisitEnd> visits;
    int64_t counted_before;  // wait_time already counted (a newer balance lowered the wait)
    int introduced_at;       // the visit (from 1) whose first find introduces it; 0: none
  } cases[] = {
      {"ThreeVisitsWonInARow", {VisitEnd::Won, VisitEnd::Won, VisitEnd::Won}, 0, 3},
      {"ALostVisitKeepsItsMarkUntilTheNextWin",
       {VisitEnd::Won, VisitEnd::Lost, VisitEnd::Won, VisitEnd::Won},
       0,
       4},
      {"AResumedVisitAsksButCountsNothing",
       {VisitEnd::Won, VisitEnd::ResumedAndWon, VisitEnd::Won, VisitEnd::Won},
       0,
       4},
      {"TooFewWins", {VisitEnd::Won, VisitEnd::Lost}, 0, 0},
      {"CountedPastTheWait", {VisitEnd::Lost}, 5, 1},
      {"CountedExactlyToTheWait", {VisitEnd::Won}, 2, 1},
  };
  const char* bonus = "hint_item_palette";  // its wait: 3 won visits
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    User::SetLocationMasteringLevel("Platform", 1);  // Text, no modes: the palette qualifies
    // A fresh table drops what the case before had counted.
    Save()->Get("tutorial").AsTable()->Set("bonuses", Table::New());
    User::BonusTutorialInitialize(bonus);
    // Replaces the 0 that BonusTutorialInitialize has just written, so it must come after that
    // call.
    GetPath(Value(Save()), {"tutorial", "bonuses", bonus})
        .AsTable()
        ->Set("wait_time", c.counted_before);
    int introduced = 0;
    for (std::size_t i = 0; i < c.visits.size() && !introduced; ++i) {
      // A resumed visit asks at its fade-in (its first find was made before the restart).
      const bool resumed = c.visits[i] == VisitEnd::ResumedAndWon;
      // A resumed visit passes true, the asking that marks nothing. That is why its later win adds
      // nothing, and the palette is due at visit 4 instead of 3.
      if (User::checkBonusHintShowConditions(bonus, resumed)) {
        introduced = static_cast<int>(i) + 1;
        break;
      }
      // Reached only when the bonus wasn't due. A lost visit skips the count but leaves the mark
      // in place.
      if (c.visits[i] != VisitEnd::Lost) User::increaseBonusTutorialHOWaitTimePast();
    }
    EXPECT_EQ(introduced, c.introduced_at);
  }
}

TEST_F(BonusHintTest, BonusRecordsAndTheirAssertions) {
  User::BonusTutorialInitialize("hint_item_sun");
  TableRef record = GetPath(Value(Save()), {"tutorial", "bonuses", "hint_item_sun"}).AsTable();
  EXPECT_EQ(record->Get("wait_time"), Value(0));
  EXPECT_EQ(record->Get("bonus_hint_id_to_show"), Value(false));
  // The key is spelled this way in the save, so the spelling has to stay for stored records to be
  // found.
  EXPECT_EQ(record->Get("charg_given"), Value(false));
  EXPECT_FALSE(User::isBonusChargeGiven("hint_item_sun"));
  User::setBonusChargeGiven("hint_item_sun");
  EXPECT_TRUE(User::isBonusChargeGiven("hint_item_sun"));
  ExpectAssertion([] { User::BonusTutorialInitialize(""); }, "Wrong bonus id");
  // A bonus without a record raises an assertion here, whereas asking about an unknown custom
  // quest makes the record. The expected texts differ from function to function, down to the
  // capital letter.
  ExpectAssertion([] { User::getBonusTutorialHOWaitTimePast("hint_item_pawn"); },
                  "Bonus is is unknown");
  ExpectAssertion([] { User::increaseBonusWaitTime("hint_item_pawn"); }, "Wrong bonus id");
  ExpectAssertion([] { User::IsBonusNeverUsed(""); }, "wrong bonus id");
  ExpectAssertion([] { User::checkBonusHintShowConditions("", false); }, kNilValuePassed);
}

}  // namespace
}  // namespace qm::testing
