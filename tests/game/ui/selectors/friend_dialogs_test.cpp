// The player card and the overview of the visitors on the town map: the card's figures from the
// player's or the friend's save (0 for a missing one, read anew at each open), and the overview's
// guest list (taken and emptied outside the tutorial only), its cells, paging arrows and OK; and
// the back key of a friend's town with no dialog open.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/run.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/store/user_saves.h"
#include "game/ui/kithaven/kithaven_avatar.h"
#include "game/ui/progress/user_name_container.h"
#include "game/ui/selectors/friend_info_dialog.h"
#include "game/ui/selectors/friend_selector_screen.h"
#include "game/ui/selectors/friends_visit_overview_dialog.h"
#include "game/ui/selectors/map_fixture.h"

namespace qm::testing {
namespace {

class FriendDialogsTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    User::setTutorialActive(false);
  }
  static std::vector<std::string> Figures(const FriendInfoDialog& card) {
    std::vector<std::string> out;
    for (const char* row : FriendInfoDialog::kRows) out.push_back(card.value_lbl(row)->text());
    return out;
  }
  SelectorScreen* map_ = nullptr;
};

TEST_F(FriendDialogsTest, TheCardShowsTheFiguresOfTheSaveItIsOpenedFor) {
  User::SetUserLevel(7);
  FriendInfoDialog* own = FriendInfoDialog::OpenInstance(map_, std::nullopt, "user");
  Frames(500);
  ASSERT_TRUE(own->IsOpened());
  EXPECT_FALSE(own->avatar()->player_id().has_value()) << "the player's own picture";
  EXPECT_EQ(Figures(*own)[0], "7");
  own->onOkButtonClick();
  Frames(500);
  EXPECT_TRUE(own->IsClosed());

  // A friend's save without reputation or strength shows 0 there; the card reads anew.
  FriendSaves::SetData(Table::Map({{"user_name", "Ann"},
                                   {"experience", Table::Map({{"level", 12}, {"value", 3400}})},
                                   {"energy", Table::Map({{"value", 25}})},
                                   {"statistics", Table::Map({{"collections_compiled", 3}})}}));
  FriendInfoDialog::OpenInstance(map_, "ann-1", "friend");
  Frames(500);
  EXPECT_EQ(Figures(*own), (std::vector<std::string>{"12", "3400", "0", "25", "0", "3"}));
  EXPECT_EQ(own->name()->user_name_lbl()->text(), "Ann");
  EXPECT_FALSE(own->avatar()->player_id().has_value()) << "the avatar stays the first one's";
  own->onOkButtonClick();
  Frames(500);
  FriendSaves::Data()->Set("reputation", Table::Map({{"level", 4}}));
  FriendInfoDialog::OpenInstance(map_, "ann-1", "friend");
  Frames(500);
  EXPECT_EQ(Figures(*own)[2], "4");
}

TEST_F(FriendDialogsTest, TheOverviewTakesTheGuestsOnlyOutsideTheTutorial) {
  User::AddToGuestList("g1");
  User::AddToGuestList("g2");
  User::AddToGuestList("g1");
  User::setTutorialActive(true);
  FriendsVisitOverviewDialog::OpenInstanceIfNeeded(map_, {});
  EXPECT_EQ(FriendsVisitOverviewDialog::GetInstance(map_), nullptr);
  EXPECT_EQ(User::AllGuestList().size(), 2u) << "kept for the first map after the tutorial";

  User::setTutorialActive(false);
  int friends_actions = 0;
  FriendsVisitOverviewDialog::OpenInstanceIfNeeded(map_, [&] { ++friends_actions; });
  Frames(500);
  FriendsVisitOverviewDialog* overview = FriendsVisitOverviewDialog::GetInstance(map_);
  ASSERT_NE(overview, nullptr);
  EXPECT_TRUE(overview->IsOpened());
  EXPECT_TRUE(User::AllGuestList().empty());
  EXPECT_EQ(overview->visitors(), (std::vector<std::string>{"g1", "g2"}));
  // Two of four cells: the row is centred, nothing scrolls, both arrows are off.
  EXPECT_TRUE(overview->ShouldLockScrolling());
  EXPECT_FALSE(overview->left_btn()->IsEnabled());
  EXPECT_FALSE(overview->right_btn()->IsEnabled());
  const engine::Rect view = overview->scroll_view()->rect();
  engine::Widget* first_back = overview->cells().front();
  EXPECT_EQ(first_back->id(), "avatar_back_img");
  const double cell = overview->scroll_view()->PageSize().x;
  EXPECT_NEAR(first_back->rect().x - view.x, std::floor(view.w / 2 - 2 * cell / 2) + 2, 1);

  overview->onOkButtonClick();
  EXPECT_EQ(friends_actions, 1);
  EXPECT_EQ(Kithaven::GetState().ActiveTab, std::optional<std::string>("neighbors"));
  EXPECT_TRUE(overview->IsOpened()) << "it stays under the friends panel";
  FriendsVisitOverviewDialog::CloseInstance(map_);
  Frames(500);
  EXPECT_TRUE(overview->IsClosed());
}

TEST_F(FriendDialogsTest, TheOverviewPagesThroughMoreVisitorsThanItShows) {
  FriendsVisitOverviewDialog::SupportOpenInstance(*map_);
  Frames(500);
  FriendsVisitOverviewDialog* overview = FriendsVisitOverviewDialog::GetInstance(map_);
  ASSERT_NE(overview, nullptr);
  const int visible = overview->visible_count();
  ASSERT_LT(visible, 11);
  EXPECT_FALSE(overview->ShouldLockScrolling());
  EXPECT_FALSE(overview->left_btn()->IsEnabled());
  EXPECT_TRUE(overview->right_btn()->IsEnabled());
  for (int page = 1; page <= 11 - visible; ++page) {
    overview->onRightButtonClick();
    Frames(800);
    EXPECT_EQ(overview->scroll_view()->PageX(), page);
  }
  EXPECT_FALSE(overview->right_btn()->IsEnabled()) << "the last page: number - page = visible";
  EXPECT_TRUE(overview->left_btn()->IsEnabled());
  overview->onRightButtonClick();
  Frames(800);
  EXPECT_EQ(overview->scroll_view()->PageX(), 11 - visible);
}

// In the tutorial the back key on a town with no dialog leaves nothing: only outside it does it go
// home as the home button does (the town then takes no taps until the map stands).
TEST_F(FriendDialogsTest, TheBackKeyOnAnEmptyTownGoesHomeOnlyOutsideTheTutorial) {
  FriendSaves::SetData(DeepCopy(UserSaves::Data()));
  qm::Run().Get<Kithaven::VisitActionsState>().visit.id = "ann-1";
  for (bool tutorial : {true, false}) {
    SCOPED_TRACE(tutorial ? "in the tutorial" : "outside the tutorial");
    User::setTutorialActive(tutorial);
    std::shared_ptr<FriendSelectorScreen> town =
        engine::MakeScreen<FriendSelectorScreen>(std::string(LocationsId::FriendSelectorScreen));
    engine::Widget* lock = town->GetField<engine::Widget>("touch_lock");
    ASSERT_NE(lock, nullptr);
    town->processBackPressed();
    EXPECT_EQ(lock->IsVisible(), !tutorial);
    Settle();
  }
}

}  // namespace
}  // namespace qm::testing
