// What the friends service's reports do on the town map: its notices stand above the map's panels
// and dialogs and take their own taps, the friends counter follows the unread messages down to
// none, the player's name follows a login and the closing of the service's panel, and a visit
// asked for while visits are switched off opens the not-available notice.
#include <gtest/gtest.h>

#include <string>

#include "engine/input.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/utils/badge_counter.h"
#include "game/profile/user/user_khvl.h"
#include "game/store/user_saves.h"
#include "game/ui/dialogs/khvl_notification_dialogs.h"
#include "game/ui/progress/experience_panel.h"
#include "game/ui/progress/user_name_container.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_bottom_panel.h"
#include "game/ui/selectors/selector_not_available_dialog.h"
#include "services/local_friends.h"
#include "services/services.h"

namespace qm::testing {
namespace {

class MapFriendsServiceTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
  }
  static services::LocalFriends& Service() {
    return dynamic_cast<services::LocalFriends&>(services::Friends());
  }
  static engine::Point Centre(const engine::Widget* w) {
    return {w->rect().x + w->rect().w / 2, w->rect().y + w->rect().h / 2};
  }
  SelectorScreen* map_ = nullptr;
};

TEST_F(MapFriendsServiceTest, ANoticeStandsAboveTheHouseDialogAndItsOkIsItsOwn) {
  LocationDialog* house = OpenHouseDialog(*map_, "railway_station");
  ASSERT_TRUE(house && house->IsOpen());
  KHVLNoRegistrationDialog* notice = KHVLNoRegistrationDialog::OpenInstance(map_);
  Frames(600);
  ASSERT_TRUE(notice->IsOpened());
  EXPECT_EQ(notice->z(), map_->GetDialogOrder("ui_disabled") - 1);
  EXPECT_EQ(notice->z(), 1999);
  EXPECT_GT(notice->z(), house->z());
  const engine::Point ok = Centre(notice->ok_btn());
  engine::TapAt(ok.x, ok.y);
  Frames(600);
  EXPECT_FALSE(notice->IsOpened());
  EXPECT_TRUE(User::IsNotRegisteredNotificationShown());  // OK with the box ticked
  EXPECT_TRUE(house->IsOpen());
}

TEST_F(MapFriendsServiceTest, TheFriendsCounterFollowsTheMessagesDownToNone) {
  BadgeCounter* counter = map_->sel_bottom_pnl()->friends_counter();
  Kithaven::OnMessageCountChanged(3.0);
  EXPECT_EQ(counter->text(), "3");
  EXPECT_TRUE(counter->IsEnabled());
  Kithaven::OnMessageCountChanged(0.0);
  EXPECT_EQ(counter->text(), "0");
  EXPECT_FALSE(counter->IsEnabled());
}

TEST_F(MapFriendsServiceTest, ThePlayersNameFollowsALoginAndTheClosingOfThePanel) {
  engine::Label* name = map_->experience_cnt()->user_name_cnt()->user_name_lbl();
  Service().SignIn("Marta");
  Kithaven::OnPlayerLogin();
  EXPECT_EQ(name->text(), "Marta");
  Service().SignIn("Olek");
  Kithaven::OnClosed();
  EXPECT_EQ(name->text(), "Olek");
}

// The service's notices reach the map that stands: the map that went drops its listeners, and
// the one that comes back listens once.
TEST_F(MapFriendsServiceTest, TheNoticesReachOnlyTheMapThatStands) {
  const Kithaven::Delegates& notices = Kithaven::GetDelegates();
  EXPECT_EQ(notices.onMessageCountChanged.Size(), 1u);
  EXPECT_EQ(notices.onPlayerNameChanged.Size(), 1u);
  ScreenManager::Fade(std::string(LocationsId::CreditsScreen));
  for (int i = 0; i < 2000 && engine::CurrentScreen() == map_; ++i) engine::Frame(16);
  EXPECT_TRUE(notices.onMessageCountChanged.Empty());
  EXPECT_TRUE(notices.onPlayerNameChanged.Empty());
  Kithaven::OnMessageCountChanged(2.0);  // nobody listens: the count is kept in the profile
  EXPECT_EQ(User::GetKithavenMessageCount(), 2.0);
  ScreenManager::Fade(std::string("SelectorScreen"));
  SelectorScreen* map = Settle();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(notices.onMessageCountChanged.Size(), 1u);
  EXPECT_EQ(map->sel_bottom_pnl()->friends_counter()->text(), "2");
  Kithaven::OnMessageCountChanged(4.0);
  EXPECT_EQ(map->sel_bottom_pnl()->friends_counter()->text(), "4");
}

TEST_F(MapFriendsServiceTest, AVisitWithVisitsSwitchedOffOpensTheNotAvailableNotice) {
  Kithaven::GetState().visit_friend = false;
  Kithaven::OnVisitFriendCallback("friend-1", "", {});
  Frames(600);
  auto* notice = SelectorNotAvailableDialog::GetInstance(map_);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsOpened());
  EXPECT_EQ(notice->mode(), SelectorNotAvailableDialog::Mode::Default);
  EXPECT_EQ(Service().completed_visit(), std::optional<bool>(false));
  EXPECT_EQ(engine::CurrentScreen(), map_);
}

}  // namespace
}  // namespace qm::testing
