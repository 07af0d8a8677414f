// The tutorial's hints that light a spot at a point of their own, on the town map and in a
// friend's town: on a tablet and on a phone the lit spot stands on the control it explains and is
// sized for it, and the text box stands on the screen, whichever layout the device uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "engine/field_path.h"
#include "engine/widget.h"
#include "game/kit/base/device_cases.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/quest/quest_item.h"
#include "game/ui/quest/quests_panel.h"
#include "game/ui/selectors/friend_house_dialog.h"
#include "game/ui/selectors/friend_selector_screen.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_tutorial_stages.h"
#include "game/ui/selectors/tutorial_friend_stages.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// Opens each tutorial hint on each device layout and compares the placement it reports with the
// rectangle of the control it explains. SpotCases crosses a table of hints with the devices, and
// Arrive brings the game to the town map or a friend's town on the chosen one. The test then
// writes the stage into the player's state before it calls the case's show function, because
// several cases share one function and differ by stage. Measurements are compared in logical
// pixels, while the device itself is set up in real ones.
enum class Town { Map, Friend };

struct SpotCase {
  std::string name;
  DeviceCase device;
  Town town;
  // Written to the player as the current stage before show runs. Reputation and Strength share one
  // show function, so this id is what tells their hints apart.
  int64_t stage;
  // Shows the stage's hint through the screen's presenter.
  std::function<void(engine::Screen&)> show;
  // The control the hint explains: a field path from the screen (through an open dialog's id);
  // empty for a spot on the town itself.
  std::string control;
  // The screen's left and right safe-area insets, in logical pixels (a notched phone held
  // sideways, its notch on the left, rounded corners on both sides).
  double left_inset = 0;
  // Both insets default to zero, so a case that leaves them out gets a safe area as wide as the
  // display.
  double right_inset = 0;
};
void PrintTo(const SpotCase& c, std::ostream* os) {
  *os << c.name;
}

// The reference cast throws std::bad_cast on a screen of another type, so a map hint cannot be
// requested from a friend's town unnoticed.
TutorialStages& MapStages(engine::Screen& screen) {
  return *dynamic_cast<SelectorScreen&>(screen).tutorial_stages();
}
// Finds the presenter by its field name, so the screen must hold a field called "tutorial_stage"
// of this type.
TutorialFriendStages& FriendStages(engine::Screen& screen) {
  return *screen.GetField<TutorialFriendStages>("tutorial_stage");
}

class TutorialHintSpotTest : public MapTest, public ::testing::WithParamInterface<SpotCase> {
 protected:
  // Starts on the town map in both cases, since the friend's town is entered by a fade from there.
  // Returns null if either screen is not reached, which the test asserts against.
  engine::Screen* Arrive(const SpotCase& c) {
    engine::DeviceProfile device = Device(c.device.device_class, c.device.width * Scale(c.device),
                                          c.device.height * Scale(c.device));
    // Insets are given in logical pixels and the safe area in real ones: at scale 2 an inset of 44
    // becomes 88, and 44 on both sides takes 176 off the real width.
    const double inset = c.left_inset * Scale(c.device);
    const double right = c.right_inset * Scale(c.device);
    device.safe_area = {inset, 0, device.real_width - inset - right, device.real_height};
    SelectorScreen* map = StartOnMap(device);
    if (!map || c.town == Town::Map) return map;
    ScreenManager::Fade(std::string(LocationsId::FriendSelectorScreen));
    // Steps the game until loading is over and the friend's town has finished fading in. The null
    // test must stay ahead of GetId, as there may be no current screen in between. The limit of
    // 2000 steps keeps a town that never arrives from hanging the run.
    for (int i = 0;
         i < 2000 && (engine::IsLoading() || !engine::CurrentScreen() ||
                      engine::CurrentScreen()->GetId() != LocationsId::FriendSelectorScreen ||
                      !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    engine::Screen* town = engine::CurrentScreen();
    // The loop can also end at its limit, so the screen's id is checked again here.
    return town && town->GetId() == LocationsId::FriendSelectorScreen ? town : nullptr;
  }
  // Phones run at twice their logical size.
  static double Scale(const DeviceCase& device) {
    // Wrapping the class in std::string makes this a comparison of text, even if both sides are
    // character pointers.
    return std::string(device.device_class) == engine::kSmartphoneClass ? 2 : 1;
  }
};

TEST_P(TutorialHintSpotTest, TheSpotStandsOnItsControlAndItsTextOnTheScreen) {
  const SpotCase& c = GetParam();
  engine::Screen* screen = Arrive(c);
  ASSERT_NE(screen, nullptr);
  // The skip flag, the cursor and the active flag are set before show, so the hint is requested as
  // it would be while its stage runs.
  User::SetTutorialSkip(false);
  User::SetCurrentTutorialStage(c.stage);
  User::setTutorialActive(true);
  c.show(*screen);
  // Gives the hint time to open before its state and placement are read.
  Frames(1000);
  TutorialHintDialog* hint = TutorialHintDialog::GetInstance(screen);
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->IsDialogOpened());
  const Tutorial::HintPlacement& spot = hint->placement();
  const Tutorial::HintRect& text = spot.box;
  const double width = engine::Display().logical_width;
  const double height = engine::Display().logical_height;
  // A placement may come without text; its box is then not measured.
  if (spot.show_text) {
    const std::string seen = "text box at " + std::to_string(text.x) + "," +
                             std::to_string(text.y) + " " + std::to_string(text.w) + "x" +
                             std::to_string(text.h);
    EXPECT_GE(text.x, 0) << seen;
    EXPECT_GE(text.y, 0) << seen;
    EXPECT_LE(text.x + text.w, width) << seen;
    EXPECT_LE(text.y + text.h, height) << seen;
  }
  // A spot on the town itself has no control to measure against, so it only has to be centred
  // somewhere on the display.
  if (c.control.empty()) {
    EXPECT_GE(spot.centre_x, 0);
    EXPECT_LE(spot.centre_x, width);
    EXPECT_GE(spot.centre_y, 0);
    EXPECT_LE(spot.centre_y, height);
    return;
  }
  engine::Widget* control = engine::ResolveFieldPath(screen, c.control);
  ASSERT_NE(control, nullptr) << c.control;
  const engine::Rect& box = control->rect();
  const std::string seen = "spot at " + std::to_string(spot.centre_x) + "," +
                           std::to_string(spot.centre_y) + " size " + std::to_string(spot.lit_w) +
                           "; control at " + std::to_string(box.x) + "," + std::to_string(box.y) +
                           " " + std::to_string(box.w) + "x" + std::to_string(box.h);
  // The centre may lie anywhere within the control, edges included; it need not be the exact
  // middle.
  EXPECT_GE(spot.centre_x, box.x) << seen;
  EXPECT_LE(spot.centre_x, box.x + box.w) << seen;
  EXPECT_GE(spot.centre_y, box.y) << seen;
  EXPECT_LE(spot.centre_y, box.y + box.h) << seen;
  // The control stands clear of a notch and of the rounded corners: inside the safe area across.
  EXPECT_GE(box.x, c.left_inset) << seen;
  // With insets of 44 the control must lie between 44 and width - 44; with none, this only keeps
  // it on the display.
  EXPECT_LE(box.x + box.w, width - c.right_inset) << seen;
  // A spot as large as a tablet's on a phone's control would swallow its neighbours.
  EXPECT_LE(std::max(spot.lit_w, spot.lit_h), 1.5 * std::max(box.w, box.h)) << seen;
  // The upper bound uses the control's longer side and the lower bound its shorter one. For a
  // control of 60x40, the spot's longer side must lie between 20 and 90.
  EXPECT_GE(std::max(spot.lit_w, spot.lit_h), 0.5 * std::min(box.w, box.h)) << seen;
}

void FirstQuest(engine::Screen& s) {
  MapStages(s).onFirstQuestTutorial();
}
void Energy(engine::Screen& s) {
  MapStages(s).ShowInterfaceFirstHint();
}
void Coins(engine::Screen& s) {
  MapStages(s).ShowInterfaceSecondHint();
}
void Stamps(engine::Screen& s) {
  MapStages(s).ShowInterfaceThirdHint();
}
void Unshifted(engine::Screen& s) {
  FriendStages(s).ShowVisitFriendTutorialDialog(false);
}
void Centred(engine::Screen& s) {
  FriendStages(s).ShowVisitFriendTutorialDialog(true);
}
void Avatar(engine::Screen& s) {
  FriendStages(s).ShowVisitFriendAvatarPanelTutorial();
}
// Runs 200 steps of 16, or 3200, after starting the stage; the test adds its own 1000 before it
// looks for the hint.
void House(engine::Screen& s) {
  FriendStages(s).StartLocationChargeTutorial();
  for (int i = 0; i < 200; ++i) engine::Frame(16);
}
// The hint's control lies inside the house dialog, so the dialog is opened first and given 40
// steps of 16, or 640, before the hint is requested.
void Card(engine::Screen& s) {
  HouseDialog::SupportOpenInstance(s);
  for (int i = 0; i < 40; ++i) engine::Frame(16);
  FriendStages(s).ShowLocationChargeTutorial();
}
void Home(engine::Screen& s) {
  FriendStages(s).ShowExitFriendScreenTutorial();
}

// Yields 65 cases: 13 rows on four devices make 52, and the notched phone adds 13 more.
std::vector<SpotCase> SpotCases() {
  const std::string first_quest = "quests_cnt.quest_pnl.quests.1.quest_btn";
  struct Row {
    const char* name;
    Town town;
    int64_t stage;
    // A plain function pointer is enough, as the show functions carry no state; it turns into a
    // std::function when the case is built.
    void (*show)(engine::Screen&);
    std::string control;
  };
  // House and LocationCard use the same stage but differ in how they are shown: the first lights a
  // spot on the town, the second a button in the open house dialog.
  const Row rows[] = {
      {"FirstQuest", Town::Map, Tutorial::Stage_FirstQuest, FirstQuest, first_quest},
      {"Energy", Town::Map, Tutorial::Stage_Interface001, Energy, "energy_cnt.buy_btn"},
      {"Coins", Town::Map, Tutorial::Stage_Interface002, Coins,
       "money_cnt.money_cnt.buy_money_btn"},
      {"Stamps", Town::Map, Tutorial::Stage_Interface003, Stamps,
       "money_cnt.premium_money_cnt.buy_premium_money_btn"},
      {"Reputation", Town::Friend, Tutorial::Stage_ShowReputationPanel, Unshifted,
       "friend_selector_top_panel.reputation_panel.experience_frame_img"},
      {"Strength", Town::Friend, Tutorial::Stage_ShowStrengthPanel, Unshifted,
       "friend_selector_top_panel.strength_panel.frame_img"},
      {"ActionPoints", Town::Friend, Tutorial::Stage_ShowActionPoints, Centred,
       "friend_selector_bottom_panel.avatar_actions_hint_btn"},
      {"Avatar", Town::Friend, Tutorial::Stage_ShowAvatarPanel, Avatar,
       "friend_selector_bottom_panel.friend_inf_bnt"},
      {"Action", Town::Friend, Tutorial::Stage_ShowActionTutorial, Centred, ""},
      {"House", Town::Friend, Tutorial::Stage_ShowLocationChargeTutorial, House, ""},
      {"LocationCard", Town::Friend, Tutorial::Stage_ShowLocationChargeTutorial, Card,
       "house_dlg.location_object_1.location_btn"},
      {"ActionReward", Town::Friend, Tutorial::Stage_ShowActionRewardTutorial, Centred, ""},
      {"Home", Town::Friend, Tutorial::Stage_ShowExitFriendScreen, Home,
       "friend_selector_bottom_panel.home_btn"},
  };
  std::vector<SpotCase> cases;
  for (const DeviceCase& device : {kTablet43, kTablet169, kPhone, kWidePhone})
    for (const Row& row : rows)
      cases.push_back({NameOf(device.name) + "_" + row.name, device, row.town, row.stage, row.show,
                       row.control});
  // The same wide phone again, with the last two values filling the left and right insets. The
  // prefix keeps these names distinct from the plain wide phone's, as gtest requires within a
  // suite.
  for (const Row& row : rows)
    cases.push_back({"WidePhoneNotched_" + std::string(row.name), kWidePhone, row.town, row.stage,
                     row.show, row.control, 44, 44});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialHintSpotTest, ::testing::ValuesIn(SpotCases()), ByName());

}  // namespace
}  // namespace qm::testing
