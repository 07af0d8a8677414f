// Stamps for social logins and posts: the login award once per network, then at most one post
// award per calendar day, booked, reported, dropped on the screen and added in that order.
#include "game/rules/utils/utils_social.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/screen.h"
#include "engine/stage.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/data/balance/balance_access.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_social.h"
#include "game/store/user_saves.h"
#include "services/local_analytics.h"
#include "services/local_friends.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm {
namespace {

// A map screen that records the drops it is asked to show, and the stamps held at that moment.
class SocialDropScreen : public engine::Screen, public ItemInSceneTarget {
 public:
  SocialDropScreen() : Screen("SelectorScreen") {}
  void AddItemInScene(double energy, double coins, double stamps, double experience,
                      const TableRef& items) override {
    // A social award consists of stamps alone, so every other part of the drop must be zero, and
    // the item list null instead of empty.
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(experience, 0);
    EXPECT_EQ(items, nullptr);
    drops.push_back(stamps);
    // Read during the drop, this shows whether the stamps were added before or after it.
    held_at_drop.push_back(User::GetPremiumValue());
  }
  std::vector<double> drops;
  std::vector<double> held_at_drop;
};

class SocialAwardTest : public testing::RunTest {
 protected:
  void SetUp() override {
    engine::SetDeviceTime(engine::FromUtcCalendar({2026, 3, 10, 9, 0, 0}));
    // Four different amounts, so that each total tells which network and which kind of award was
    // paid.
    Balance::Publish(Balance::Ref(Value(Table::Map({{"on_twitter_login", 5},
                                                    {"on_twitter_post_reward", 2},
                                                    {"on_facebook_login", 7},
                                                    {"on_facebook_post_reward", 3}}))));
    // Every expected total below starts from these 10 stamps.
    UserSaves::Data()->Set("premium_money", 10);
    // The counters start from known values, so Stat reads a number even before the first award.
    UserSaves::Data()->Set("statistics", Table::Map({{"stamps_received_social_post", 0},
                                                     {"stamps_received_data_changed", false}}));
    analytics_ = std::make_shared<services::LocalAnalytics>("");
    services::Install(analytics_);
    friends_ = std::make_shared<services::LocalFriends>(std::vector<std::filesystem::path>{}, "");
    services::Install(friends_);
    screen_ = engine::MakeScreen<SocialDropScreen>();
    engine::Stage().Attach(screen_);
    engine::SetCurrentScreen(screen_.get());
  }
  void TearDown() override {
    // The current screen is set through a plain pointer, so it is cleared before the fixture lets
    // go of the screen.
    engine::SetCurrentScreen(nullptr);
    screen_->Detach();
  }
  double Stat(const char* key) {
    return GetPath(Value(UserSaves::Data()), {"statistics", key}).AsNumber();
  }
  // The running total of stamps given for free, kept apart from the balance. It leaves out the 10
  // that SetUp wrote directly.
  double Gifted() { return User::GetCommonResourceInfo("stamps")->Get("gifted").AsNumber(); }
  // A full day of 86400 seconds moves the clock from 9:00 to 9:00 on the next date, which is
  // enough to change the calendar day.
  void NextDay() { engine::SetDeviceTime(engine::DeviceTime() + 86400); }

  std::shared_ptr<services::LocalAnalytics> analytics_;
  std::shared_ptr<services::LocalFriends> friends_;
  std::shared_ptr<SocialDropScreen> screen_;
};

TEST_F(SocialAwardTest, FirstLoginPaysTheLoginAwardInOrder) {
  Utils::addTwitterAward();
  EXPECT_TRUE(User::getTwitterLoginRewardStatus());
  // 10 held plus the login award of 5.
  EXPECT_EQ(User::GetPremiumValue(), 15);
  EXPECT_EQ(Gifted(), 5);
  EXPECT_TRUE(IsTrue(User::GetCommonResourceInfo("stamps")->Get("is_new")));
  EXPECT_EQ(Stat("stamps_received_social_post"), 5);
  EXPECT_TRUE(
      IsTrue(GetPath(Value(UserSaves::Data()), {"statistics", "stamps_received_data_changed"})));
  // The event carries the amount and then the balance after the award, 15. Its reason is the
  // post's even for a login award.
  EXPECT_EQ(analytics_->EventTexts(),
            std::vector<std::string>{"ce_resource_change('stamps', 5, 15, 'twitter_post')"});
  EXPECT_EQ(screen_->drops, std::vector<double>{5});
  // The screen still saw 10 stamps during the drop, so the 5 were added after it.
  EXPECT_EQ(screen_->held_at_drop, std::vector<double>{10});  // the stamps come last
}

TEST_F(SocialAwardTest, PostAwardAtMostOncePerCalendarDayPerNetwork) {
  Utils::addTwitterAward();  // login: 5
  // Paying an award does not record a post date. That is why this second call on the same day
  // still pays: 10 + 5 + 2 = 17.
  Utils::addTwitterAward();  // no post recorded yet: the post award, 2
  EXPECT_EQ(User::GetPremiumValue(), 17);
  // From here on the day's post counts as made, and the next call must leave the balance, the
  // events and the drops alone.
  User::setTwitterPostDate();
  const std::size_t events = analytics_->EventTexts().size();
  Utils::addTwitterAward();  // a second post the same day
  EXPECT_EQ(User::GetPremiumValue(), 17);
  EXPECT_EQ(analytics_->EventTexts().size(), events);
  EXPECT_EQ(screen_->drops.size(), 2u);

  Utils::addFacebookAward();  // the other network pays its own login award
  // 17 + 7 = 24: the login award is tracked for each network, and the other network's post date
  // does not block it.
  EXPECT_EQ(User::GetPremiumValue(), 24);
  EXPECT_EQ(analytics_->EventTexts().back(),
            "ce_resource_change('stamps', 7, 24, 'facebook_post')");

  NextDay();
  Utils::addTwitterAward();
  // 24 + 2 = 26. The login award was used up by the first call, so a new day brings only the post
  // award.
  EXPECT_EQ(User::GetPremiumValue(), 26);
  EXPECT_EQ(Stat("stamps_received_social_post"), 5 + 2 + 7 + 2);
  // The same 5 + 2 + 7 + 2 as the statistic, and equal to the balance of 26 less the 10 at the
  // start.
  EXPECT_EQ(Gifted(), 16);
}

TEST_F(SocialAwardTest, NoAwardInTheBalancePaysAndReportsNothing) {
  // Replaces the whole balance with an empty table, so the award amounts are absent, not zero.
  Balance::Publish(Balance::Ref(Value(Table::New())));
  Utils::addFacebookAward();
  // The login is marked as rewarded although nothing was paid.
  EXPECT_TRUE(User::getFacebookLoginRewardStatus());
  EXPECT_EQ(User::GetPremiumValue(), 10);
  EXPECT_TRUE(analytics_->EventTexts().empty());
  EXPECT_TRUE(screen_->drops.empty());
}

TEST_F(SocialAwardTest, AScreenWithoutDropsStillGetsTheStamps) {
  // A plain screen does not implement ItemInSceneTarget, so there is nowhere to show a drop. The
  // stamps must not depend on it.
  auto plain = engine::MakeScreen<engine::Screen>("CreditsScreen");
  engine::Stage().Attach(plain);
  engine::SetCurrentScreen(plain.get());
  Utils::addTwitterAward();
  EXPECT_EQ(User::GetPremiumValue(), 15);
  EXPECT_EQ(Gifted(), 5);
  // Also needed before the local screen goes away, since it was made current through a plain
  // pointer.
  engine::SetCurrentScreen(nullptr);
  Utils::addFacebookAward();  // no screen at all
  // 15 + 7 = 22, paid with no current screen.
  EXPECT_EQ(User::GetPremiumValue(), 22);
  plain->Detach();
}

}  // namespace
}  // namespace qm
