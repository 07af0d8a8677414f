// The side tutorials' initialisers: each moves the cursor only while no stage runs and once the
// first run is over, and only when its feature's moment has come.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/screen.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/location_records_fixture.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_presenters.h"
#include "game/ui/tutorial/tutorial_initializers.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

constexpr int64_t kRest = 24;  // past the main line, where no stage stands

// A screen that keeps a presenter of the kind a test hands it.
class PresenterScreen : public engine::Screen, public TutorialPresenterHost {
 public:
  // Uses the same screen id whichever kind of presenter it holds, so tests vary the presenter
  // alone.
  PresenterScreen() : engine::Screen("SelectorScreen") {}
  TutorialPresenter* tutorial_stage() override { return presenter; }
  // Not owned: it points at one of the fixture's step objects, or is null for a screen that shows
  // no tutorial.
  TutorialPresenter* presenter = nullptr;
};

class TutorialInitializersTest : public LocationRecordsTest {
 protected:
  void SetUp() override {
    LocationRecordsTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // setup would carry on with a half-prepared player.
    if (HasFatalFailure()) return;
    // The state in which a side tutorial may start: not skipped, first run over, cursor at rest
    // and no stage active. Tests then change just the condition they examine.
    User::SetTutorialSkip(false);
    User::SetTutorialCompleted(true);
    User::SetCurrentTutorialStage(kRest);
    User::setTutorialActive(false);
    screen_ = std::make_shared<PresenterScreen>();
    screen_->presenter = &map_steps_;
    // The engine is handed a raw pointer, while screen_ remains the owner and must outlive its
    // time as the current screen.
    engine::SetCurrentScreen(screen_.get());
  }
  // Runs before the fixture's members are destroyed, so the engine is not left pointing at a
  // screen that is gone.
  void TearDown() override { engine::SetCurrentScreen(nullptr); }
  void Show(TutorialPresenter* presenter) { screen_->presenter = presenter; }
  // Gives an empty optional if no stage is stored, which compares unequal to every stage id and so
  // fails a check instead of passing as zero.
  static std::optional<int64_t> Cursor() { return User::GetCurrentTutorialStage(); }

  std::shared_ptr<PresenterScreen> screen_;
  TutorialMapSteps map_steps_;
  TutorialSceneSteps scene_steps_;
  TutorialFriendSteps friend_steps_;
};

// The guard every initialiser shares.
struct GuardCase {
  std::string name;
  bool completed;
  bool active;
  // The expected answer for the scene result, friend and event tutorials. The collection tutorial
  // follows a looser rule, which the test works out for itself.
  bool moves;
  int64_t cursor = kRest;  // where the cursor stands before
};
void PrintTo(const GuardCase& c, std::ostream* os) {
  *os << c.name;
}

class TutorialGuardTest : public TutorialInitializersTest,
                          public ::testing::WithParamInterface<GuardCase> {};

// Puts four initialisers through the same starting state, each with the kind of presenter it needs
// on the screen.
TEST_P(TutorialGuardTest, ASideTutorialWaitsForTheFirstRunAndForNoRunningStage) {
  const GuardCase& c = GetParam();
  User::SetTutorialCompleted(c.completed);
  User::setTutorialActive(c.active);
  User::SetCurrentTutorialStage(c.cursor);
  // Read after the case's cursor is stored, so a refused start is compared with what the player
  // really holds.
  const std::optional<int64_t> before = Cursor();
  // The scene's result, a collection, a friend's town and an event scene.
  Show(&scene_steps_);
  EXPECT_EQ(Tutorial::InitializeHOCompleteTutorial(), c.moves);
  Show(&map_steps_);
  EXPECT_EQ(Cursor(),
            c.moves ? std::optional<int64_t>(Tutorial::Stage_HOComboPointsPanel) : before);
  // The call before may have moved the cursor, so the case's state is restored; otherwise the next
  // initialiser would be tested from the wrong place. The same reset precedes the friend and event
  // parts.
  User::SetCurrentTutorialStage(c.cursor);
  User::setTutorialActive(c.active);
  Tutorial::InitializeCollectionCompileTutorial(std::string("collection_home_return"));
  // The collection's notice is its tutorial's only moment: it takes the cursor from a waiting
  // stamp or clock hint too.
  const bool collection_moves = c.completed && !c.active;
  // In TheStampHintWaits the run is completed and nothing is active, so the cursor moves to
  // Stage_GoToCollectionHint although moves is false.
  EXPECT_EQ(Cursor(),
            collection_moves ? std::optional<int64_t>(Tutorial::Stage_GoToCollectionHint) : before);
  User::SetCurrentTutorialStage(c.cursor);
  User::setTutorialActive(c.active);
  Show(&friend_steps_);
  Tutorial::InitializeVisitFriendTutorial();
  EXPECT_EQ(Cursor(),
            c.moves ? std::optional<int64_t>(Tutorial::Stage_ShowReputationPanel) : before);
  Show(&map_steps_);
  User::SetCurrentTutorialStage(c.cursor);
  User::setTutorialActive(c.active);
  // The event must be running before its initialiser is called, or a refusal would say nothing
  // about the guard.
  RunEvent(SelectorSkins::SPRING);
  EXPECT_EQ(Tutorial::initEventLocationTutorial(SelectorSkins::SPRING,
                                                Tutorial::Stage_ShowSpringLocationTutorial,
                                                "Action_SpringLocationTutorialStart"),
            c.moves);
  EXPECT_EQ(Cursor(),
            c.moves ? std::optional<int64_t>(Tutorial::Stage_ShowSpringLocationTutorial) : before);
}

// Only the first case lets all four tutorials start. The last two differ from it in the cursor
// alone, which shows that a waiting hint is enough to hold three of them back.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialGuardTest,
                         ::testing::Values(GuardCase{"FirstRunOverNoStageRuns", true, false, true},
                                           GuardCase{"AStageRuns", true, true, false},
                                           GuardCase{"FirstRunNotOver", false, false, false},
                                           // The first run's last hints still wait at the cursor.
                                           GuardCase{"TheStampHintWaits", true, false, false,
                                                     Tutorial::Stage_ThirdHOOnStampHint},
                                           GuardCase{"TheClockHintWaits", true, false, false,
                                                     Tutorial::Stage_HOTimerPanel}),
                         ByName());

struct FriendCase {
  std::string name;
  bool panel, charge, reputation;  // the three friend flags
  // Empty when all parts are done and no stage is to be entered.
  std::optional<int64_t> entry;
};
void PrintTo(const FriendCase& c, std::ostream* os) {
  *os << c.name;
}

class TutorialFriendEntryTest : public TutorialInitializersTest,
                                public ::testing::WithParamInterface<FriendCase> {};

// The parts come in a fixed order, and the first one whose flag is unset decides the entry. With
// panel set and charge unset, the cursor goes to Stage_ShowActionTutorial.
TEST_P(TutorialFriendEntryTest, AFriendVisitEntersAtTheFirstUnfinishedPart) {
  const FriendCase& c = GetParam();
  if (c.panel) User::SetVisitFriendsPanelTutorialFinished();
  if (c.charge) User::SetVisitFriendChargeLocationTutorialFinished();
  if (c.reputation) User::SetReputationTutorialFinished();
  Show(&friend_steps_);
  Tutorial::InitializeVisitFriendTutorial();
  EXPECT_EQ(Cursor(), c.entry.value_or(kRest)) << "no friend stage leaves the cursor alone";
  // The initialiser only places the cursor; it does not set the stage running. An absent flag
  // counts as not active.
  EXPECT_FALSE(User::isTutorialActive().value_or(false));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialFriendEntryTest,
    ::testing::Values(FriendCase{"Panel", false, false, false, Tutorial::Stage_ShowReputationPanel},
                      FriendCase{"Charge", true, false, false, Tutorial::Stage_ShowActionTutorial},
                      FriendCase{"Reward", true, true, false,
                                 Tutorial::Stage_ShowActionRewardTutorial},
                      FriendCase{"AllDone", true, true, true, std::nullopt}),
    ByName());

TEST_F(TutorialInitializersTest, NothingStartsWhereNoPresenterShowsIt) {
  // Everything else still allows a start, and the spring event is run below, so the null presenter
  // is the one reason left for a refusal.
  Show(nullptr);
  EXPECT_FALSE(Tutorial::InitializeHOCompleteTutorial());
  Tutorial::InitializeCollectionCompileTutorial(std::string("collection_home_return"));
  Tutorial::InitializeVisitFriendTutorial();
  RunEvent(SelectorSkins::SPRING);
  EXPECT_FALSE(Tutorial::initEventLocationTutorial(SelectorSkins::SPRING,
                                                   Tutorial::Stage_ShowSpringLocationTutorial,
                                                   "Action_SpringLocationTutorialStart"));
  // One check at the end covers all four calls, as none of them resets the cursor.
  EXPECT_EQ(Cursor(), kRest);
}

TEST_F(TutorialInitializersTest, TheCollectionTutorialTakesOnlyItsOwnCollection) {
  Tutorial::InitializeCollectionCompileTutorial(std::string("collection_some_other"));
  EXPECT_EQ(Cursor(), kRest);
  // Another collection's id is quietly ignored, but no id at all is a caller's error and throws.
  EXPECT_THROW(Tutorial::InitializeCollectionCompileTutorial(std::nullopt), GameAssertion);
}

TEST_F(TutorialInitializersTest, TheBuyTokenTutorialFollowsTheWheelTutorialAndFeedsNothing) {
  // Enables the wheel from level 1, so that neither the switch nor the player's level is what
  // refuses the first call.
  PublishBalance("wheel_of_fortune = { enabled = true, tutorial_start_level = 1 },");
  Tutorial::InitializeWheelOfFortuneBuyTokenTutorial();
  EXPECT_EQ(Cursor(), kRest) << "the wheel tutorial has not run";
  User::SetWheelOfFortuneTutorialFinished();
  Tutorial::InitializeWheelOfFortuneBuyTokenTutorial();
  // Only the finished flag has changed since the refused call, so it is what lets the cursor move.
  EXPECT_EQ(Cursor(), Tutorial::Stage_ShowBuyTokensTutorial) << "no token left";
  EXPECT_FALSE(User::isTutorialActive().value_or(false)) << "the caller feeds its own action";
}

TEST_F(TutorialInitializersTest, TheEventInitialiserSkipsADoneOrNotRunningEvent) {
  // Asks for the circus tutorial each time; only the running event and the done flag change
  // between calls.
  const auto init = [] {
    return Tutorial::initEventLocationTutorial(SelectorSkins::CIRCUS,
                                               Tutorial::Stage_ShowCircusLocationTutorial,
                                               "Action_CircusLocationTutorialStart");
  };
  RunEvent(SelectorSkins::SPRING);
  EXPECT_FALSE(init()) << "another event runs";
  RunEvent(SelectorSkins::CIRCUS);
  // The circus event now runs, so the refusal that follows comes from this flag.
  User::SetEventNewSceneTutorialFinished(SelectorSkins::CIRCUS);
  EXPECT_FALSE(init()) << "its scene tutorial is done";
  EXPECT_EQ(Cursor(), kRest);
  EXPECT_THROW(Tutorial::initEventLocationTutorial(std::nullopt, 1, "x"), GameAssertion);
}

// The returned bool tells whether the pass ends here, not whether a tutorial began: for its own
// quest the step returns true while the cursor stays at rest and nothing becomes active.
TEST_F(TutorialInitializersTest, TheCustomQuestStepEndsThePassForItsQuestEvenWhenSwitchedOff) {
  EXPECT_FALSE(Tutorial::StartQuestCustomTutorial("SomeOtherQuest"));
  EXPECT_TRUE(Tutorial::StartQuestCustomTutorial("SmallStoryQuest_BuyDoorknobAndResearchLoc"))
      << "the balance shows no tutorial for it, yet the step ends the pass";
  // The stage lookup still answers for the quest even though its tutorial is switched off.
  EXPECT_EQ(Tutorial::GetQuestCustomTutorialStage("SmallStoryQuest_BuyDoorknobAndResearchLoc"),
            Tutorial::Stage_BuyDoorKnob);
  EXPECT_EQ(Cursor(), kRest);
  EXPECT_FALSE(User::isTutorialActive().value_or(false));
}

}  // namespace
}  // namespace qm::testing
