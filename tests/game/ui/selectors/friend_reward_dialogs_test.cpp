// The reputation level-up dialog in its two types (with and without the tell-your-friends block)
// and the daily visit reward dialog: what each shows for the save's social switch, and that
// accepting posts first, then closes, and the reward is paid once however often it is accepted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/dialog.h"
#include "game/bridges/social/recording_social.h"
#include "game/data/balance/balance_visits.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/quest/reward_container.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/reputation_level_up_dialog.h"
#include "game/ui/selectors/visit_friends_reward.h"
#include "game/ui/social/social_web_object.h"

namespace qm::testing {
namespace {

// Drives the level-up and daily reward dialogs on the town map and checks what they show, post and
// pay. SetUp installs a recording social service whose callback stores the post's picture id
// together with the player's money at that moment, so a test can tell whether a post came before
// or after a payment. A test sets the save's social switch, opens the dialog, waits in WaitOpen,
// accepts twice and then reads posts_. The list is shared by the cases of a test, so each case
// clears it first.
class FriendRewardDialogsTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    User::setTutorialActive(false);
    facebook_ = InstallTickedFacebook();
    facebook_->on_post = [this](const services::SocialPost& post) {
      const FeedEntry entry = ReadFeedEntry(post.text);
      posts_.push_back(entry.picture_id + " at " + std::to_string(User::GetMoneyValue()));
    };
  }
  // Plays frames until the dialog is open (at most 3 s).
  static bool WaitOpen(engine::Dialog* dialog) {
    // A null dialog skips the loop and gives false, so callers can pass GetInstance's result
    // unchecked.
    for (int i = 0; dialog && i < 200 && !dialog->IsOpened(); ++i) engine::Frame(16);
    return dialog && dialog->IsOpened();
  }
  SelectorScreen* map_ = nullptr;
  std::shared_ptr<RecordingSocial> facebook_;
  std::vector<std::string> posts_;
};

struct LevelUpTypeCase {
  const char* name;
  bool social;
  ReputationLevelUpDialog::DialogTypes type;
};

TEST_F(FriendRewardDialogsTest, TheLevelUpDialogShowsTheBlockOnlyInItsFullType) {
  std::vector<double> ok_tops;
  for (const LevelUpTypeCase& c :
       {LevelUpTypeCase{"social features on", true, ReputationLevelUpDialog::DialogTypes::full},
        LevelUpTypeCase{"social features off", false,
                        ReputationLevelUpDialog::DialogTypes::no_social_web}}) {
    SCOPED_TRACE(c.name);
    posts_.clear();
    // Must precede OpenInstance: no type is passed in, so the dialog has only the save to choose
    // it from.
    User::setSocialWeb(c.social);
    ReputationLevelUpDialog::OpenInstance(map_);
    ReputationLevelUpDialog* dialog = ReputationLevelUpDialog::GetInstance(map_);
    ASSERT_TRUE(WaitOpen(dialog));
    EXPECT_EQ(dialog->getDialogType(), c.type);
    EXPECT_EQ(dialog->social_web()->IsVisible(), c.social);
    EXPECT_EQ(dialog->level(), User::GetReputationLevel());
    ok_tops.push_back(dialog->GetField("level_up_ok_btn")->rect().y);
    // OK, then a tap outside: one post, one close.
    dialog->onOkBtnClick();
    // No frame runs between the two calls, so the second arrives before the closing has had time
    // to play.
    dialog->onOkBtnClick(true);
    Frames(800);
    EXPECT_FALSE(dialog->IsOpened());
    if (c.social) {
      ASSERT_EQ(posts_.size(), 1u);
      // Cuts the entry at its first space, dropping the money: "reputation_level_up at 50.000000"
      // leaves "reputation_level_up".
      EXPECT_EQ(posts_[0].substr(0, posts_[0].find(' ')), "reputation_level_up");
    } else {
      EXPECT_TRUE(posts_.empty());
    }
  }
  // Without the block the back is shorter and OK stands higher.
  ASSERT_EQ(ok_tops.size(), 2u);
  // Index 0 is the full type and 1 the one without the block, in case order; y grows downwards, so
  // the smaller value is the higher button.
  EXPECT_LT(ok_tops[1], ok_tops[0]);
}

struct DailyRewardCase {
  const char* name;
  bool social;
  int64_t amount;
};

TEST_F(FriendRewardDialogsTest, TheDailyRewardPostsFirstAndPaysOnce) {
  const Balance::RewardRecord reward =
      Balance::GetVisitFriendUserReward(User::GetReputationLevel());
  // With a reward of zero the payment check below would pass even if nothing were paid.
  ASSERT_GT(reward.money, 0) << "the balance's reward of level 1 pays coins";
  for (const DailyRewardCase& c :
       {DailyRewardCase{"social features on, two friends left", true, 2},
        DailyRewardCase{"social features off, the last friend", false, 0}}) {
    SCOPED_TRACE(c.name);
    posts_.clear();
    User::setSocialWeb(c.social);
    VisitFriendsRewardDialog::OpenInstance(map_, c.amount);
    VisitFriendsRewardDialog* dialog = VisitFriendsRewardDialog::GetInstance(map_);
    ASSERT_TRUE(WaitOpen(dialog));
    EXPECT_EQ(dialog->social_web()->IsVisible(), c.social);
    EXPECT_EQ(dialog->GetField("social_web_cover")->IsVisible(), !c.social);
    auto* amount = dialog->GetField<engine::Label>("amount_lbl");
    EXPECT_EQ(amount->IsVisible(), c.amount > 0);
    if (c.amount > 0) {
      EXPECT_NE(amount->text().find(std::to_string(c.amount)), std::string::npos);
    }
    EXPECT_FALSE(dialog->reward_cnt()->ShownRewards().empty());
    // Read again in each case, since the first case's coins stay in the save, and only after
    // opening, so the sum must change on accepting.
    const double before = User::GetMoneyValue();
    dialog->onOkBtnClick();
    dialog->onOkBtnClick(true);
    Frames(800);
    EXPECT_FALSE(dialog->IsOpened());
    // Exact equality catches a double payment: from 100 with a reward of 20, 120 passes and 140
    // fails.
    EXPECT_EQ(User::GetMoneyValue(), before + reward.money);
    if (c.social) {
      // The post went out before the coins came.
      ASSERT_EQ(posts_.size(), 1u);
      // Both sides format a sum with std::to_string, so 100 reads "100.000000"; coins paid before
      // the post would show here as a larger sum.
      EXPECT_EQ(posts_[0], "daily_friend_visit at " + std::to_string(before));
    } else {
      EXPECT_TRUE(posts_.empty());
    }
  }
}

}  // namespace
}  // namespace qm::testing
