// The adviser's engine: how actions start, show, advance and end an advice, the click hooks that
// defer a finish hook past the button's own listeners, the static advices of the quest dialog, and
// the lookup of controls and of ignored buttons.
#include "game/ui/tutorial/adviser.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "engine/stage.h"
#include "game/profile/user/location_records_fixture.h"
#include "game/profile/user/user_quests.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// The bubble: records where it opens and when it closes.
class RecordingBubble : public engine::Widget, public Adviser::HintBubble {
 public:
  RecordingBubble() : engine::Widget("adviser_hint_dlg") {}
  // Keeps a bare pointer to the control without owning it, so opened_at can be read only while
  // that control is still alive.
  void Open(const Adviser::Hint& hint, engine::Widget& control) override {
    opened_at = &control;
    direction = hint.direction;
    open = true;
  }
  // Leaves opened_at and direction as the last Open() set them, so `open` alone tells whether the
  // bubble is up. Where() tests it before it reads opened_at.
  void Close() override { open = false; }
  engine::Widget* opened_at = nullptr;
  std::string direction;
  bool open = false;
};

// A map with a bubble, the bottom panel's friends button and a quest dialog of two task rows.
class AdviserScreen : public engine::Screen {
 public:
  AdviserScreen() : engine::Screen("selector_screen") {}
  void Create() override {
    // Registered as a field as well as a child: the show-failure test removes just the field to
    // get a screen without a bubble.
    bubble = Add<RecordingBubble>(this, "adviser_hint_dlg");
    engine::Widget* panel = Add<engine::Widget>(this, "sel_bottom_pnl");
    Add<engine::Button>(panel, "friends_btn");
    quest_dialog = Add<engine::Widget>(this, "quest_dlg");
    // Both rows hold a button of the same name, so a path needs the row's part to tell them apart,
    // as in "task_02_cnt.task_position_button".
    for (const char* row : {"task_01_cnt", "task_02_cnt"})
      Add<engine::Button>(Add<engine::Widget>(quest_dialog, row), "task_position_button");
    Add<engine::Button>(quest_dialog, "ok_btn");
    Add<engine::Button>(quest_dialog, "left_btn");
  }
  // SetField makes the widget reachable by name in a path, Attach puts it in the widget tree.
  // Undoing one leaves the other in place, which is why the static test calls both Detach and
  // RemoveField to take a row away. All widgets share one rect; that does no harm here because
  // Tap() calls the chosen button directly instead of searching by position.
  template <class W>
  W* Add(engine::Widget* parent, const std::string& name) {
    auto widget = std::make_shared<W>();
    widget->SetId(name);
    widget->SetRect(10, 10, 40, 40);
    parent->SetField(name, widget);
    return parent->Attach(widget);
  }
  // Both pointers are null until Create() has run and own nothing.
  RecordingBubble* bubble = nullptr;
  engine::Widget* quest_dialog = nullptr;
};

class AdviserTest : public LocationRecordsTest {
 protected:
  // The order matters: the screen must be attached and current before an advice runs, since the
  // ignore hook of TwoStepAdvice() finds its button through engine::CurrentScreen().
  void SetUp() override {
    LocationRecordsTest::SetUp();
    std::shared_ptr<AdviserScreen> screen = engine::MakeScreen<AdviserScreen>();
    engine::Stage().Attach(screen);
    engine::SetCurrentScreen(screen.get());
    screen_ = screen;
    map_ = screen.get();
    // The screen stands as the town map, whose parts give the places of the ignored controls.
    Adviser::ShowTownMap(*screen, Adviser::TownMap{});
    Adviser::Initialize();
  }
  // The adviser and the engine let go of the screen while screen_ still owns it, so neither is
  // left with a pointer to a destroyed one.
  void TearDown() override {
    Adviser::DropTownMap(*screen_);
    engine::SetCurrentScreen(nullptr);
    screen_->Detach();
  }
  // The path starts at the screen, as in "quest_dlg.ok_btn". An unknown path records a failure but
  // still returns null, because an ASSERT cannot be used in a function that returns a value.
  engine::Widget* At(const std::string& path) {
    Adviser::FoundControl found = Adviser::getControl(map_, path);
    EXPECT_NE(found.control, nullptr) << path;
    return found.control;
  }
  // A tap on the button at the path: its own listener, between the adviser's two hooks.
  void Tap(const std::string& path) {
    // A null from At() passes through the cast as null, so this one check covers both a missing
    // control and a control that is no button.
    auto* button = dynamic_cast<engine::Button*>(At(path));
    ASSERT_NE(button, nullptr) << path;
    const engine::Point centre = button->rect().Center();
    button->OnTouchDown(centre.x, centre.y);
    button->OnTouchUp(centre.x, centre.y, true);
  }
  // The quest dialog goes along with whatever action is sent, "Closed" included. Hint paths may
  // therefore start at the dialog ("ok_btn") or at the screen ("sel_bottom_pnl.friends_btn").
  void Send(const std::string& action, TableRef params = {}) {
    Adviser::processAction(action, params, map_, map_->quest_dialog);
  }
  // "idle", "waiting N" or "showing N at PATH-OF-THE-POINTED-CONTROL".
  std::string Where() {
    const Adviser::State& state = Adviser::GetState();
    // A bubble that stays up after the advice has ended gives a different string, so an expected
    // "idle" also checks that the bubble was closed.
    if (!state.cur_advice) return map_->bubble->open ? "idle, bubble left open" : "idle";
    // Hints count from 1, and cur_hint must hold a value whenever cur_advice does.
    const std::string n = std::to_string(*state.cur_hint);
    if (!state.is_hint_active) return "waiting " + n;
    if (!map_->bubble->open) return "showing " + n + " without the bubble";
    // Names the control and its direct parent, not the full path: the button tapped as
    // "quest_dlg.task_01_cnt.task_position_button" reads here as
    // "task_01_cnt.task_position_button".
    return "showing " + n + " at " + map_->bubble->opened_at->parent()->id() + "." +
           map_->bubble->opened_at->id();
  }

  // Shares ownership of the screen for the whole test; map_ is the same object under its own type
  // and is valid as long as this is held.
  std::shared_ptr<AdviserScreen> screen_;
  AdviserScreen* map_ = nullptr;
};

// Sets one path and the start action and leaves the other fields at their defaults; tests add
// hooks or further paths to the result.
Adviser::Hint HintAt(std::string path, std::string start_action) {
  Adviser::Hint hint;
  hint.control_ids = {std::move(path)};
  hint.start_action = std::move(start_action);
  return hint;
}

// A built advice: the quest dialog's OK on its opening, then the friends button once it closes;
// the first leaves taps on the quest dialog's left button alone.
Adviser::Advice TwoStepAdvice() {
  Adviser::Advice advice;
  advice.hints.push_back(HintAt("ok_btn", "Opened"));
  advice.hints.push_back(HintAt("sel_bottom_pnl.friends_btn", "Closed"));
  // The button is looked up when the hook is called, not when the advice is built, and by its path
  // from the screen. The second hint has no such hook.
  advice.hints[0].ignore_places = [](const Adviser::TownMap&) {
    return std::vector<ControlPlace>{ControlPlace::Of(
        Adviser::getControl(engine::CurrentScreen(), "quest_dlg.left_btn").control)};
  };
  return advice;
}

// What the player or the dialogs do, one step at a time: an action by name, or "tap PATH".
struct FlowCase {
  std::string name;
  std::vector<std::string> steps;
  std::string where;
};
// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const FlowCase& c, std::ostream* os) {
  *os << c.name;
}

class AdviserFlowTest : public AdviserTest, public ::testing::WithParamInterface<FlowCase> {};

// With no steps the expectation describes the state right after activation.
TEST_P(AdviserFlowTest, EndsWhereTheRulesSay) {
  Adviser::activateAdvice(TwoStepAdvice());
  for (const std::string& step : GetParam().steps) {
    // rfind with position 0 can match at the start alone, so this is a prefix test. "tap
    // quest_dlg.ok_btn" loses its first four characters and taps "quest_dlg.ok_btn"; a step
    // without the prefix is sent as an action.
    if (step.rfind("tap ", 0) == 0)
      Tap(step.substr(4));
    else
      Send(step);
  }
  EXPECT_EQ(Where(), GetParam().where);
}

// The cases pair up around one rule: "Closed" ends the advice while hint 1 waits for "Opened", yet
// the same action shows hint 2 once the tap on OK has moved the advice on.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdviserFlowTest,
    ::testing::Values(
        FlowCase{"ActivationWaits", {}, "waiting 1"},
        FlowCase{"StartActionShows", {"Opened"}, "showing 1 at quest_dlg.ok_btn"},
        FlowCase{"AnotherActionEndsAWaitingHint", {"Closed"}, "idle"},
        FlowCase{"RightTapMovesOn", {"Opened", "tap quest_dlg.ok_btn"}, "waiting 2"},
        FlowCase{"NextHintShowsOnItsAction",
                 {"Opened", "tap quest_dlg.ok_btn", "Closed"},
                 "showing 2 at sel_bottom_pnl.friends_btn"},
        FlowCase{"LastTapEnds",
                 {"Opened", "tap quest_dlg.ok_btn", "Closed", "tap sel_bottom_pnl.friends_btn"},
                 "idle"},
        FlowCase{"WrongTapEnds", {"Opened", "tap sel_bottom_pnl.friends_btn"}, "idle"},
        FlowCase{"AnyActionEndsAShownHint", {"Opened", "Action_InventoryDialogOpened"}, "idle"},
        FlowCase{"HintIgnoresItsButtons",
                 {"Opened", "tap quest_dlg.left_btn"},
                 "showing 1 at quest_dlg.ok_btn"},
        FlowCase{"InactivityPointerEnds",
                 {"Opened", Adviser::Action_UserInactivityAdviserStarted},
                 "idle"}),
    ByName());

TEST_F(AdviserTest, AFinishConditionEndsTheAdviceBeforeAnyHintRule) {
  Adviser::Advice advice = TwoStepAdvice();
  // False for "Opened", so the first hint gets to show, and true for "Done", which no hint uses as
  // its start action.
  advice.finish_condition = [](const Adviser::ActionContext& context, const Adviser::Hint&) {
    return context.action == "Done";
  };
  Adviser::activateAdvice(std::move(advice));
  Send("Opened");
  Send("Done");
  EXPECT_EQ(Where(), "idle");
}

TEST_F(AdviserTest, TheFinishHookOfATapRunsAfterTheButtonsOwnListener) {
  std::vector<std::string> order;
  auto* ok = dynamic_cast<engine::Button*>(At("quest_dlg.ok_btn"));
  ASSERT_NE(ok, nullptr);
  ok->OnClick([&](const engine::Event&) { order.push_back("button"); });
  Adviser::Advice advice = TwoStepAdvice();
  // The recorded text includes the action the hook receives, so the comparison below checks both
  // the order of the calls and that a tap arrives as "ButtonClicked".
  advice.hints[0].on_finish = [&](const Adviser::ActionContext& context, const Adviser::Hint&) {
    order.push_back("finish after " + std::string(context.action));
  };
  Adviser::activateAdvice(std::move(advice));
  Send("Opened");
  Tap("quest_dlg.ok_btn");
  EXPECT_EQ(order, (std::vector<std::string>{"button", "finish after ButtonClicked"}));
  // Nothing may stay pending after the tap, or a later click could run the hook again.
  EXPECT_FALSE(Adviser::GetState().post_hint_desc.has_value());
}

TEST_F(AdviserTest, AnAdviceActivatedByTheTappedButtonStartsClean) {
  auto* ok = dynamic_cast<engine::Button*>(At("quest_dlg.ok_btn"));
  ASSERT_NE(ok, nullptr);
  // Runs in the middle of the tap, between the adviser's two hooks, so the new advice is already
  // active when the second hook runs.
  ok->OnClick([](const engine::Event&) {
    Adviser::Advice next;
    next.hints.push_back(HintAt("sel_bottom_pnl.friends_btn", "Closed"));
    Adviser::activateAdvice(std::move(next));
  });
  Adviser::activateAdvice(TwoStepAdvice());
  Send("Opened");
  // Ends the first advice, so the tap that follows meets an idle engine and the advice found
  // afterwards can only come from the listener.
  Send("Action_InventoryDialogOpened");
  Tap("quest_dlg.ok_btn");
  // The tap that started the new advice must not be counted as a tap on a wrong control, which
  // would end it at once and give "idle".
  EXPECT_EQ(Where(), "waiting 1");
  Send("Closed");
  // The friends button is hint 1 here; in TwoStepAdvice() it is hint 2, so the number shows which
  // advice is running.
  EXPECT_EQ(Where(), "showing 1 at sel_bottom_pnl.friends_btn");
}

struct ShowFailureCase {
  std::string name;
  std::string path;
  bool hide_the_row;
  bool remove_the_bubble;
  // Whether the "not found" message is expected; false demands that it is absent.
  bool logs;
};
void PrintTo(const ShowFailureCase& c, std::ostream* os) {
  *os << c.name;
}

class AdviserShowFailureTest : public AdviserTest,
                               public ::testing::WithParamInterface<ShowFailureCase> {};

TEST_P(AdviserShowFailureTest, EndsTheAdvice) {
  const ShowFailureCase& c = GetParam();
  // Hides the row and not the button in it: the path still resolves, but the control cannot be
  // seen.
  if (c.hide_the_row) At("quest_dlg.task_02_cnt")->Hide();
  // Drops the name alone. map_->bubble still points at the attached widget, so Where() can go on
  // reading its state.
  if (c.remove_the_bubble) map_->RemoveField("adviser_hint_dlg");
  engine::ClearLogRecord();
  Adviser::Advice advice;
  advice.hints.push_back(HintAt(c.path, "Opened"));
  Adviser::activateAdvice(std::move(advice));
  Send("Opened");
  EXPECT_EQ(Where(), "idle");
  // For the path "no_such.btn" the text sought is "adviser : control 'no_such.btn' not found".
  EXPECT_EQ(engine::LogContains("adviser : control '" + c.path + "' not found"), c.logs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdviserShowFailureTest,
    ::testing::Values(ShowFailureCase{"MissingControlIsLogged", "no_such.btn", false, false, true},
                      ShowFailureCase{"EmptyPathIsLogged", "", false, false, true},
                      ShowFailureCase{"ClosedRowIsSilent", "task_02_cnt.task_position_button", true,
                                      false, false},
                      ShowFailureCase{"ScreenWithoutBubble", "ok_btn", false, true, false}),
    ByName());

TEST_F(AdviserTest, AShowHookThatEndsTheAdviceStopsTheShow) {
  Adviser::Advice advice;
  advice.hints.push_back(HintAt("ok_btn", "Opened"));
  // Ends the advice from inside the processAction() call that is showing it, so the engine has to
  // notice that its current advice is gone before it goes on.
  advice.hints[0].on_show = [](const Adviser::ActionContext&, const Adviser::Hint&) {
    Adviser::finishAdvice();
  };
  Adviser::activateAdvice(std::move(advice));
  engine::ClearLogRecord();
  Send("Opened");
  EXPECT_EQ(Where(), "idle");
  EXPECT_FALSE(engine::LogContains("adviser :"));
}

TEST_F(AdviserTest, EveryListedPathCountsAsTheControl) {
  Adviser::Advice advice;
  advice.hints.push_back(HintAt("ok_btn", "Opened"));
  // The bubble points at the first path, while a tap on the second must count as the right one
  // too.
  advice.hints[0].control_ids.push_back("task_01_cnt.task_position_button");
  // Waits for an action that is not sent, which keeps the outcomes apart: a right tap leaves
  // "waiting 2", a wrong one would leave "idle".
  advice.hints.push_back(HintAt("ok_btn", "Never"));
  Adviser::activateAdvice(std::move(advice));
  Send("Opened");
  EXPECT_EQ(Where(), "showing 1 at quest_dlg.ok_btn");
  Tap("quest_dlg.task_01_cnt.task_position_button");
  EXPECT_EQ(Where(), "waiting 2");
}

TEST_F(AdviserTest, TheBubbleJoinsTheContainerTheHintNames) {
  Adviser::Advice advice;
  advice.hints.push_back(HintAt("task_01_cnt.task_position_button", "Opened"));
  // Counted upwards from the control: one level is the row task_01_cnt, two levels is the quest
  // dialog.
  advice.hints[0].attach_up_level = 2;
  Adviser::activateAdvice(std::move(advice));
  Send("Opened");
  EXPECT_EQ(map_->bubble->parent(), map_->quest_dialog);
}

// The quest dialog of a static advice's quest opens with its tasks open or done.
struct StaticCase {
  std::string name;
  std::string quest_id;
  std::vector<std::string> completed_tasks;
  bool without_first_row;
  // Empty when the case ends with the opening; where_after_tap is then not read.
  std::string tap;
  std::string where_after_opening;
  std::string where_after_tap;
};
void PrintTo(const StaticCase& c, std::ostream* os) {
  *os << c.name;
}

class AdviserStaticTest : public AdviserTest, public ::testing::WithParamInterface<StaticCase> {};

TEST_P(AdviserStaticTest, StartsOnTheQuestDialogOpening) {
  const StaticCase& c = GetParam();
  // Must come first, because the next line dereferences the quest's data and takes its tasks
  // table.
  User::InitializeQuestData(c.quest_id);
  Table* tasks = User::GetQuestData(c.quest_id)->Get("tasks").TablePtr();
  for (const std::string& task : c.completed_tasks)
    tasks->Set(Value(task), Table::Map({{"completed", true}}));
  // Has to happen before the opening is sent, since that is when the advice looks for its control.
  if (c.without_first_row) {
    At("quest_dlg.task_01_cnt")->Detach();
    map_->quest_dialog->RemoveField("task_01_cnt");
  }
  Send(Adviser::Action_QuestInfoDialogOpened, Table::Map({{"quest_id", c.quest_id}}));
  EXPECT_EQ(Where(), c.where_after_opening);
  if (c.tap.empty()) return;
  Tap(c.tap);
  EXPECT_EQ(Where(), c.where_after_tap);
}

// "idle" after a tap means that the advice had no further hint, as in the matches quest; the name
// change has a second one and so goes to "waiting 2".
INSTANTIATE_TEST_SUITE_P(
    Cases, AdviserStaticTest,
    ::testing::Values(
        StaticCase{"BothTasksOpenPointsAtTheFirst",
                   "StoryLineQuest_BuyAndUseMatches",
                   {},
                   false,
                   "quest_dlg.task_01_cnt.task_position_button",
                   "showing 1 at task_01_cnt.task_position_button",
                   "idle"},
        StaticCase{"SecondTaskPressedSwitchesAndEnds",
                   "StoryLineQuest_BuyAndUseMatches",
                   {},
                   false,
                   "quest_dlg.task_02_cnt.task_position_button",
                   "showing 1 at task_01_cnt.task_position_button",
                   "idle"},
        StaticCase{"FirstTaskDonePointsAtTheSecond",
                   "StoryLineQuest_BuyAndUseMatches",
                   {"BuyMatches"},
                   false,
                   "",
                   "showing 1 at task_02_cnt.task_position_button",
                   ""},
        StaticCase{"FirstRowMissingHandsOverToTheNext",
                   "StoryLineQuest_BuyAndUseMatches",
                   {},
                   true,
                   "",
                   "showing 1 at task_02_cnt.task_position_button",
                   ""},
        StaticCase{"AllTasksDoneStartsNothing",
                   "StoryLineQuest_BuyAndUseMatches",
                   {"BuyMatches", "UseMatches"},
                   false,
                   "",
                   "idle",
                   ""},
        StaticCase{
            "OtherQuestStartsNothing", "StoryLineQuest_SomethingElse", {}, false, "", "idle", ""},
        StaticCase{"NameChangeLeadsToTheFriendsButton",
                   "StoryLineQuest_ChangeTheUserName",
                   {},
                   false,
                   "quest_dlg.task_01_cnt.task_position_button",
                   "showing 1 at "
                   "task_01_cnt.task_position_button",
                   "waiting 2"}),
    ByName());

TEST_F(AdviserTest, TheSwitchedAdviceHearsTheSecondTaskPressOnly) {
  Send(Adviser::Action_QuestInfoDialogOpened,
       Table::Map({{"quest_id", "StoryLineQuest_BuyAndUseMatches"}}));
  // An ASSERT, because the next check reads element 0. While the first row's hint shows, one
  // candidate advice listens on the second row's button.
  ASSERT_EQ(Adviser::GetState().possible_advices.size(), 1u);
  EXPECT_EQ(Adviser::GetState().possible_advices[0].control,
            At("quest_dlg.task_02_cnt.task_position_button"));
  // Closing the dialog has to clear the candidate along with the shown hint, or a later press of
  // the second row's button could still start it.
  Send(Adviser::Action_QuestInfoDialogClosed);
  EXPECT_EQ(Where(), "idle");
  EXPECT_TRUE(Adviser::GetState().possible_advices.empty());
}

// The same action ends a shown hint in the flow cases; here no advice has been activated, and it
// must not start one.
TEST_F(AdviserTest, AnIdleEngineStartsNothingOnTheInactivityPointer) {
  Send(Adviser::Action_UserInactivityAdviserStarted);
  EXPECT_EQ(Where(), "idle");
}

}  // namespace
}  // namespace qm::testing
