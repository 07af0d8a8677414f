// The friend's-town tutorial: its spots' wide-screen shifts, the friend stages running only in a
// friend's town (stopped anywhere else, the cursor kept), and the check of their settings rows.
#include "game/ui/selectors/tutorial_friend_stages.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "engine/device.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/location_records_fixture.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/ui/tutorial/tutorial_initializers.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

using Shift = TutorialFriendStages::Shift;

// One screen and the shift its hint spots need there. The expected values follow from a base width
// of 1024 for a tablet and 480 for a smartphone: Centre adds half the extra width, Right all of it
// less the right margin, Left only the left margin. On the notched phone the extra width is 692 -
// 480 = 212, so Left is 37.5, Centre 106 and Right 212 - 36.5 = 175.5. Centre takes no account of
// the margins.
struct ShiftCase {
  std::string name;
  const char* device_class;
  double width;
  Shift shift;
  double x;
  // The safe area's margins on the left and the right (a notch, rounded corners).
  double left = 0, right = 0;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failing case is printed as raw bytes.
void PrintTo(const ShiftCase& c, std::ostream* os) {
  *os << c.name;
}

class FriendHintShiftTest : public RunTest, public ::testing::WithParamInterface<ShiftCase> {};

// Sets the device class and the display by hand, then checks the shift twice: as the bare number
// from ShiftX and as applied by Shifted to a hint record. Exact comparison of doubles works
// because the cases use whole and half numbers, which a double holds without rounding.
TEST_P(FriendHintShiftTest, MovesTheSpotWithTheControlItLights) {
  const ShiftCase& c = GetParam();
  engine::DeviceProfile device;
  device.device_class = c.device_class;
  engine::SetDevice(device);
  engine::Display().logical_width = c.width;
  engine::Display().logical_height = 320;
  engine::Display().safe_area = {c.left, 0, c.width - c.left - c.right, 320};
  EXPECT_EQ(TutorialFriendStages::ShiftX(c.shift), c.x);
  // The shift goes into a copy; the stored record keeps its offset.
  const TableRef stored = Table::Map({{"offset", Value(Table::List({100, 40}))}});
  const Value shifted = TutorialFriendStages::Shifted(Value(stored), c.shift);
  const engine::Point moved = LayoutFields::PairAt(shifted.AsTable(), "offset");
  EXPECT_EQ(moved.x, 100 + c.x);
  EXPECT_EQ(moved.y, 40) << "never vertically";
  // Read back after the shift: if the record itself were changed, each further call on it would
  // add its shift to the last one and the spot would drift.
  EXPECT_EQ(LayoutFields::PairAt(stored, "offset").x, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FriendHintShiftTest,
    ::testing::Values(
        ShiftCase{"WideTabletCentre", "tablet", 1366, Shift::Centre, 171},
        ShiftCase{"WideTabletRight", "tablet", 1366, Shift::Right, 342},
        ShiftCase{"WideTabletLeft", "tablet", 1366, Shift::Left, 0},
        ShiftCase{"BaseTabletCentre", "tablet", 1024, Shift::Centre, 0},
        ShiftCase{"BaseTabletRight", "tablet", 1024, Shift::Right, 0},
        ShiftCase{"WidePhoneCentre", "smartphone", 568, Shift::Centre, 44},
        ShiftCase{"WidePhoneRight", "smartphone", 568, Shift::Right, 88},
        ShiftCase{"BasePhoneRight", "smartphone", 480, Shift::Right, 0},
        ShiftCase{"NotchedPhoneLeft", "smartphone", 692, Shift::Left, 37.5, 37.5, 36.5},
        ShiftCase{"NotchedPhoneCentre", "smartphone", 692, Shift::Centre, 106, 37.5, 36.5},
        ShiftCase{"NotchedPhoneRight", "smartphone", 692, Shift::Right, 175.5, 37.5, 36.5}),
    ByName());

// A friend's town (or the map) that keeps a presenter recording the steps it is asked for.
class RecordingFriendSteps : public TutorialFriendSteps {
 public:
  void ShowVisitFriendTutorialDialog(bool wide_offset) override {
    shown.push_back(wide_offset ? "dialog centred" : "dialog");
  }
  void ShowVisitFriendAvatarPanelTutorial() override { shown.push_back("avatar"); }
  void StartLocationChargeTutorial() override { shown.push_back("zoom"); }
  void ShowLocationChargeTutorial() override { shown.push_back("card"); }
  void ShowExitFriendScreenTutorial() override { shown.push_back("exit"); }
  bool HostsFriend() const override { return is_friend; }
  std::vector<std::string> shown;
  bool is_friend = true;
};

// A screen with a chosen id that hands out its own recorder as the tutorial's presenter. The
// pointer leads into the screen itself, so it is good only while the screen lives.
class TownScreen : public engine::Screen, public TutorialPresenterHost {
 public:
  explicit TownScreen(const std::string& id) : engine::Screen(id) {}
  TutorialPresenter* tutorial_stage() override { return &steps; }
  RecordingFriendSteps steps;
};

// The tutorial's state before one action and what must come of it. The initialisers are
// positional: active is the flag before the action, active_after the flag after it. shown lists
// the recorded steps in call order; an empty list means that no step may be asked for.
struct RunCase {
  std::string name;
  const char* screen;
  bool is_friend;
  int64_t stage;
  bool active;
  std::string_view action;
  std::vector<std::string> shown;
  bool active_after;
};
void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

class FriendStageRunTest : public LocationRecordsTest,
                           public ::testing::WithParamInterface<RunCase> {
 protected:
  // The engine was given a bare pointer to a screen that the test body owns through a local
  // shared_ptr. Clearing it here keeps the next test from starting with a destroyed screen as the
  // current one.
  void TearDown() override { engine::SetCurrentScreen(nullptr); }
};

// Puts the profile at the case's stage, makes the screen current and sends it one action. The
// tutorial then asks the recorder for a step, waits without one or switches itself off. The stage
// number must survive in each case, so that a stage stopped in the wrong place can start again in
// the right one.
TEST_P(FriendStageRunTest, RunsOnlyInAFriendsTown) {
  if (HasFatalFailure()) return;
  const RunCase& c = GetParam();
  User::SetTutorialSkip(false);
  User::SetTutorialCompleted(true);
  User::SetCurrentTutorialStage(c.stage);
  User::setTutorialActive(c.active);
  auto screen = std::make_shared<TownScreen>(c.screen);
  screen->steps.is_friend = c.is_friend;
  engine::SetCurrentScreen(screen.get());
  Tutorial::processAction(c.action, screen.get());
  EXPECT_EQ(screen->steps.shown, c.shown);
  // An unset flag counts as inactive, so a case that starts no stage passes whether the save holds
  // false or nothing.
  EXPECT_EQ(User::isTutorialActive().value_or(false), c.active_after);
  EXPECT_EQ(User::GetCurrentTutorialStage(), std::optional<int64_t>(c.stage)) << "the cursor stays";
}

// The screen's id counts as well as the presenter's answer: the map rows keep is_friend true and
// still expect no step.
constexpr const char* kTown = "FriendSelectorScreen";
constexpr const char* kMap = "SelectorScreen";
// What happens where a stage may not run depends on the action. ScreenFadeIn on the map turns a
// running stage's flag from true to false, while HouseDialogOpened in another player's town shows
// nothing and leaves the flag true. The same fade-in at ShowActionTutorial gives the centred
// dialog with is_friend true and nothing with it false.
INSTANTIATE_TEST_SUITE_P(Cases, FriendStageRunTest,
                         ::testing::Values(RunCase{"TheRewardsCloseStartsTheFirstStage",
                                                   kTown,
                                                   true,
                                                   Tutorial::Stage_ShowReputationPanel,
                                                   false,
                                                   Tutorial::Action_StartVisitFriendTutorial,
                                                   {"dialog"},
                                                   true},
                                           RunCase{"AnotherPlayersTownStopsTheFirstStage",
                                                   kTown,
                                                   false,
                                                   Tutorial::Stage_ShowReputationPanel,
                                                   false,
                                                   Tutorial::Action_StartVisitFriendTutorial,
                                                   {},
                                                   false},
                                           RunCase{"TheActionStageStartsOnAFriendsFadeIn",
                                                   kTown,
                                                   true,
                                                   Tutorial::Stage_ShowActionTutorial,
                                                   false,
                                                   Tutorial::Action_ScreenFadeIn,
                                                   {"dialog centred"},
                                                   true},
                                           RunCase{"TheActionStageWaitsInAnotherPlayersTown",
                                                   kTown,
                                                   false,
                                                   Tutorial::Stage_ShowActionTutorial,
                                                   false,
                                                   Tutorial::Action_ScreenFadeIn,
                                                   {},
                                                   false},
                                           RunCase{"TheMapStopsAStageLeftRunning",
                                                   kMap,
                                                   true,
                                                   Tutorial::Stage_ShowActionPoints,
                                                   true,
                                                   Tutorial::Action_ScreenFadeIn,
                                                   {},
                                                   false},
                                           RunCase{"TheRewardStageWaitsOnTheMap",
                                                   kMap,
                                                   true,
                                                   Tutorial::Stage_ShowActionRewardTutorial,
                                                   false,
                                                   Tutorial::Action_ScreenFadeIn,
                                                   {},
                                                   false},
                                           RunCase{"TheHouseDialogLightsTheCardInAFriendsTown",
                                                   kTown,
                                                   true,
                                                   Tutorial::Stage_ShowLocationChargeTutorial,
                                                   true,
                                                   Tutorial::Action_HouseDialogOpened,
                                                   {"card"},
                                                   true},
                                           RunCase{
                                               "TheHouseDialogLightsNothingInAnotherPlayersTown",
                                               kTown,
                                               false,
                                               Tutorial::Stage_ShowLocationChargeTutorial,
                                               true,
                                               Tutorial::Action_HouseDialogOpened,
                                               {},
                                               true},
                                           RunCase{"TheHouseDialogsCloseStartsTheRewardHint",
                                                   kTown,
                                                   true,
                                                   Tutorial::Stage_ShowActionRewardTutorial,
                                                   false,
                                                   Tutorial::Action_HouseDialogClosed,
                                                   {"dialog centred"},
                                                   true}),
                         ByName());

class FriendStageStopTest : public LocationRecordsTest {};

// Walks three stages through one profile. The first two belong to the friend's town and are
// switched off; the totem stage does not and must go on running, since leaving a town would
// otherwise end an unrelated stage.
TEST_F(FriendStageStopTest, LeavingTheTownStopsOnlyAFriendStage) {
  User::SetTutorialSkip(false);
  for (const auto& [stage, stops] :
       std::vector<std::pair<int64_t, bool>>{{Tutorial::Stage_ShowReputationPanel, true},
                                             {Tutorial::Stage_ShowExitFriendScreen, true},
                                             {Tutorial::Stage_ShowTotemTutorial, false}}) {
    // Both values are set anew in each round, because the call in the round before may have
    // cleared the active flag.
    User::SetCurrentTutorialStage(stage);
    User::setTutorialActive(true);
    Tutorial::StopVisitFriendTutorial();
    EXPECT_EQ(User::isTutorialActive().value_or(false), !stops) << stage;
    EXPECT_EQ(User::GetCurrentTutorialStage(), std::optional<int64_t>(stage));
  }
}

// A piece of settings text and the fault its check must report. Only the first fault is compared,
// by substring, so the wording around that part may change, but the order in which faults are
// found matters.
struct RowCase {
  std::string name;
  std::string rows;   // stage rows of the settings data
  std::string fault;  // a part of the first fault; empty for none
};
void PrintTo(const RowCase& c, std::ostream* os) {
  *os << c.name;
}

class FriendStageRowTest : public ::testing::TestWithParam<RowCase> {};

// Wraps the rows in a returned table and reads that text through the data reader before the check.
// Asserting on the read separates a typing mistake in a case from a fault the check should find.
TEST_P(FriendStageRowTest, NamesWhatTheStepCannotShow) {
  const RowCase& c = GetParam();
  DataReadResult read = ReadDataText("return {" + c.rows + "}", "tutorial_stage_settings.tbl");
  ASSERT_TRUE(read) << read.error;
  const std::vector<std::string> faults = Tutorial::CheckStageSettings(*read.table);
  if (c.fault.empty()) {
    // The message is built only when the expectation fails, that is, when there is a first fault
    // to print; on success front() is not called on the empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    return;
  }
  // Has to end the test on failure: the next line calls front(), which is undefined on an empty
  // vector.
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
}

// The fields of a complete spot without the surrounding braces, so that a case can append more
// fields to the same hint before closing it.
constexpr const char* kSpot = R"(radius = 40, offset = { 10, 20 }, direction = "up",
                                 do_action_after_close = true)";
std::string Row(int stage, const std::string& hints) {
  return "[" + std::to_string(stage) + "] = { hint_dialog_settings = {" + hints + "} },\n";
}
// Row 145 needs two hints, the house and then the card. The house text goes inside the first
// hint's braces and the card text after them, so a piece that is not empty has to begin with a
// comma. An empty card closes the list after the house and so leaves hint 2 out.
std::string Charge(const std::string& house, const std::string& card) {
  return Row(145, "{ " + std::string(kSpot) + house + " }" + card);
}
const std::string kZoom =
    R"(, zoom = true, location_id = "PlatformLocation",
       scale_settings = { point = { 1, 2 }, scale = 1, scale_time = 1.5 })";
const std::string kCard = R"(, { location_id = "PlatformLocation", )" + std::string(kSpot) + " }";

// The lit control's row has no radius either, so the fault about the control must come first. The
// phone rows show that a "480x320" table may give only some fields: radius and offset pass without
// a direction, while a field that is given is checked. The row without hints is written out by
// hand because Row would add hint_dialog_settings.
INSTANTIATE_TEST_SUITE_P(
    Cases, FriendStageRowTest,
    ::testing::Values(
        RowCase{"SpotsAndAZoomedHouse",
                Row(140, "{ " + std::string(kSpot) + " }") + Charge(kZoom, kCard), ""},
        RowCase{"ALitControl",
                Row(141, R"({ control_id = "strength_pnl", rect = "control", direction = "up",
                              do_action_after_close = true })"),
                "lights no control"},
        RowCase{"ASpotWithoutRadius",
                Row(142, R"({ rect = { 1, 2, 3, 4 }, offset = { 1, 2 }, direction = "up",
                              do_action_after_close = true })"),
                "a radius"},
        RowCase{"NoHint", "[143] = { },\n", "needs hint 1"},
        RowCase{"AHouseWithoutZoom", Charge(R"(, location_id = "PlatformLocation")", kCard),
                "zoom and scale_settings"},
        RowCase{"NoCardHint", Charge(kZoom, ""), "needs hint 2"},
        RowCase{"ACardWithoutLocation", Charge(kZoom, ", { " + std::string(kSpot) + " }"),
                "location_id"},
        RowCase{"PhoneSpots",
                Row(146, "{ " + std::string(kSpot) +
                             R"(, ["480x320"] = { radius = 20, offset = { 5, 9 } } })"),
                ""},
        RowCase{"APhoneRadiusAsText",
                Row(146, "{ " + std::string(kSpot) + R"(, ["480x320"] = { radius = "small" } })"),
                "on 480x320: radius must be a number"},
        RowCase{"APhoneDirectionUnknown",
                Row(147, "{ " + std::string(kSpot) + R"(, ["480x320"] = { direction = "out" } })"),
                "on 480x320: direction must be"},
        RowCase{"PhoneFieldsNotATable",
                Row(147, "{ " + std::string(kSpot) + R"(, ["480x320"] = 20 })"),
                "a layout's fields must be a table"}),
    ByName());

}  // namespace
}  // namespace qm::testing
