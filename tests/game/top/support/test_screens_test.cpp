// The developers' test screens on a tester's town map: the menu's three buttons fade to the
// friends, memory and dialog tests and a fade reaches the widget sandbox, each built whole on a
// tablet and a phone and left by its top-left button for the town map; the friends test's five
// buttons against the visit's list (earlier actions, the limit, what "Home" sends and what it holds
// back); the memory test's two heap lines around its measures, with the game's data and the save
// file untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/html_log.h"
#include "engine/progress_bar.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/user/user_fixture.h"
#include "game/profile/user/user_resources.h"
#include "game/store/user_saves.h"
#include "game/top/support/support_main_dialog.h"
#include "game/top/support/support_map_fixture.h"
#include "game/top/support/test_collections_screen.h"
#include "game/top/support/test_dialog_screen.h"
#include "game/top/support/test_friends_screen.h"
#include "game/top/support/test_screen.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "services/services.h"

namespace qm::testing {
namespace {

class TestScreensTest : public SupportMapTest {
 protected:
  // Plays frames until the screen is current and has faded in, and the loading view is gone;
  // the screen, or none.
  template <class S>
  static S* Reach(std::string_view id) {
    for (int i = 0; i < 2000 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                 engine::CurrentScreen()->GetId() != id ||
                                 !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    Frames(kLoadingViewMs);
    return dynamic_cast<S*>(engine::CurrentScreen());
  }
  // How long the loading view takes to go once the screen has faded in.
  static constexpr double kLoadingViewMs = 1000;
  // The menu's button clicked on the town map (whatever notice the map has opened over it).
  static void TapMenuButton(const char* id) {
    SupportMainDialog* menu = SupportMainDialog::OpenInstance(*Overlay());
    Frames(300);
    menu->Button(id)->Dispatch(engine::kEventClick);
  }
  // The test screen's top-left button leads back to the town map.
  static bool HomeLeadsBack(TestScreenBase* screen) {
    if (!screen || !screen->home_btn()) return false;
    Tap(screen->home_btn());
    const bool back = Settle() != nullptr;
    Frames(kLoadingViewMs);
    return back;
  }
  static TestFriendsScreen* OpenFriendsTest() {
    TapMenuButton("test_screen_btn");
    return Reach<TestFriendsScreen>(SupportLocationsId::TestFriendsScreen);
  }
  // A visit of the friend whose actions the service handed over.
  static void BeginVisit(const std::string& friend_id, std::vector<std::string> actions) {
    qm::Run().Get<Kithaven::VisitActionsState>().visit = {friend_id, "", std::move(actions)};
  }
  static bool LogHas(std::string_view text) { return engine::LogContains(text); }
};

struct ScreensDevice {
  const char* name;
  engine::DeviceProfile device;
};

void PrintTo(const ScreensDevice& d, std::ostream* os) {
  *os << d.name;
}

class TestScreensDeviceTest : public TestScreensTest,
                              public ::testing::WithParamInterface<ScreensDevice> {};

TEST_P(TestScreensDeviceTest, EachTestScreenIsReachedAndLeftForTheTownMap) {
  ASSERT_NE(StartSuperUser(GetParam().device), nullptr);

  TestFriendsScreen* friends = OpenFriendsTest();
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(friends->home_btn()->text(), "Home");
  EXPECT_EQ(friends->action_btn(5)->text(), "Action 05");
  EXPECT_TRUE(HomeLeadsBack(friends));

  TapMenuButton("test_collections_btn");
  TestCollectionsScreen* memory =
      Reach<TestCollectionsScreen>(SupportLocationsId::TestCollectionsScreen);
  ASSERT_NE(memory, nullptr);
  EXPECT_TRUE(HomeLeadsBack(memory));

  TapMenuButton("test_dialog_interface_btn");
  TestDialogScreen* dialog = Reach<TestDialogScreen>(SupportLocationsId::TestDialogScreen);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->home_btn()->text(), "Selector");
  ASSERT_NE(dialog->background(), nullptr);
  EXPECT_NE(dialog->background()->GetPartWidget("test_dialog_inner_back"), nullptr);
  EXPECT_GT(dialog->title()->MiddleRect().w, 0);
  EXPECT_TRUE(HomeLeadsBack(dialog));

  // No control leads to the sandbox: a fade does.
  ScreenManager::Fade(SupportLocationsId::TestScreen);
  TestScreen* sandbox = Reach<TestScreen>(SupportLocationsId::TestScreen);
  ASSERT_NE(sandbox, nullptr);
  EXPECT_TRUE(sandbox->progress_bar()->IsFilling());
  Frames(TestScreen::kFillMs);
  EXPECT_DOUBLE_EQ(sandbox->progress_bar()->progress(), 1);
  EXPECT_TRUE(sandbox->text_view()->clipping());
  EXPECT_GT(sandbox->text_lbl()->rect().w, sandbox->text_view()->rect().w);
  // The window scrolls to the rest of the text.
  sandbox->text_view()->ScrollTo(1e6, 1e6);
  EXPECT_DOUBLE_EQ(sandbox->text_view()->Offset().x,
                   sandbox->text_lbl()->rect().w - sandbox->text_view()->rect().w);
  EXPECT_DOUBLE_EQ(sandbox->text_view()->Offset().y,
                   std::max(0.0, sandbox->text_lbl()->rect().h - sandbox->text_view()->rect().h));
  EXPECT_TRUE(HomeLeadsBack(sandbox));
}

INSTANTIATE_TEST_SUITE_P(Devices, TestScreensDeviceTest,
                         ::testing::Values(ScreensDevice{"tablet", Device("tablet", 1024, 768)},
                                           ScreensDevice{"phone", Device("smartphone", 480, 320)}),
                         [](const ::testing::TestParamInfo<ScreensDevice>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(TestScreensTest, TheFriendsTestAddsEachActionOnceUpToFiveAndSendsOnlyWellFormedOnes) {
  struct Case {
    const char* name;
    std::string friend_id;
    std::vector<std::string> earlier;
    std::vector<int> presses;
    int enabled_after;  // buttons still enabled after the presses
    std::vector<std::string> sends;
  };
  const std::string a1 = TestFriendsScreen::ActionText(1);
  const std::string a2 = TestFriendsScreen::ActionText(2);
  const std::string a4 = TestFriendsScreen::ActionText(4);
  const std::string porch = "FriendActionLocation:PorchLocation";
  const std::string owl = "FriendActionTotem:totem_owl";
  const std::vector<std::string> five(5, porch);
  const Case cases[] = {
      {"five earlier actions: every button off, the five sent again",
       "ann",
       five,
       {},
       0,
       {"ann " + porch + " " + porch + " " + porch + " " + porch + " " + porch}},
      {"three earlier and two presses fill the list",
       "ann",
       {porch, owl, porch},
       {2, 4},
       0,
       {"ann " + porch + " " + owl + " " + porch + " " + a2 + " " + a4}},
      {"no press sends the earlier list as it was", "ann", {owl}, {}, 5, {"ann " + owl}},
      {"a button pressed twice adds once", "ann", {}, {1, 1}, 4, {"ann " + a1}},
      {"an action not of the form type:key is held back",
       "ann",
       {"OnAction01BtnClick", ":key", "type:", owl},
       {},
       5,
       {"ann " + owl}},
      {"without a visit nothing is sent", "", {}, {1}, 4, {}},
  };
  ASSERT_NE(StartSuperUser(), nullptr);
  NoticeJournal calls;
  auto friends = std::make_shared<VisitFriends>(&calls);
  services::Install(friends);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    friends->sends.clear();
    BeginVisit(c.friend_id, c.earlier);
    TestFriendsScreen* screen = OpenFriendsTest();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(LogHas("# Actions Count: " + std::to_string(c.earlier.size())));
    for (int n : c.presses) Tap(screen->action_btn(n));
    int enabled = 0;
    for (int n = 1; n <= 5; ++n) enabled += screen->action_btn(n)->IsEnabled() ? 1 : 0;
    EXPECT_EQ(enabled, c.enabled_after);
    // The list is the visit's own: the friend's town counts what the screen added.
    EXPECT_EQ(&screen->visit_actions(), &Kithaven::GetVisitFriendActions());
    EXPECT_TRUE(HomeLeadsBack(screen));
    EXPECT_EQ(friends->sends, c.sends);
  }
  EXPECT_TRUE(LogHas("the visit action 'OnAction01BtnClick' is not of the form type:key"));
  EXPECT_TRUE(LogHas("no friend visit began, so no visit actions are sent"));
}

TEST_F(TestScreensTest, TheMemoryTestLogsTheHeapAroundItsMeasuresAndLeavesTheGameWhole) {
  ASSERT_NE(StartSuperUser(), nullptr);
  const TableRef strings = GetStringTable();
  const TableRef save = UserSaves::Data();
  const double money = User::GetMoneyValue();
  engine::ClearLogRecord();

  TapMenuButton("test_collections_btn");
  TestCollectionsScreen* memory =
      Reach<TestCollectionsScreen>(SupportLocationsId::TestCollectionsScreen);
  ASSERT_NE(memory, nullptr);
  std::vector<std::string> memory_lines;
  for (const engine::LogLine& line : engine::LogRecord())
    if (line.text.rfind("[memory] ", 0) == 0) memory_lines.push_back(line.text);
  ASSERT_GE(memory_lines.size(), 3u);
  EXPECT_NE(memory_lines.front().find(TestCollectionsScreen::kBeforeTag), std::string::npos);
  EXPECT_NE(memory_lines.back().find(TestCollectionsScreen::kAfterTag), std::string::npos);
  for (const TestCollectionsScreen::HeldData& data : TestCollectionsScreen::MeasuredData()) {
    EXPECT_NE(data.table, nullptr) << data.name;
    EXPECT_TRUE(LogHas("[memory] " + data.name + " holds ")) << data.name;
  }

  // The game's own data is still there, and play goes on from the town map.
  EXPECT_EQ(GetStringTable(), strings);
  EXPECT_EQ(UserSaves::Data(), save);
  EXPECT_FALSE(Balance::Data().IsNil());
  EXPECT_TRUE(HomeLeadsBack(memory));
  EXPECT_EQ(User::GetMoneyValue(), money);
}

}  // namespace
}  // namespace qm::testing
