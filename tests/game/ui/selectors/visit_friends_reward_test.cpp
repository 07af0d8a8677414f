// The daily friend-visit reward: each friend once a day, at most as many friends a day as the
// reputation level, a new calendar day starting the list again (a clock set back does not), and
// the payment of the level's reward.
#include "game/ui/selectors/visit_friends_reward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/profile/user/user_daily_award.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_fixture.h"
#include "game/profile/user/user_resources.h"

namespace qm::testing {
namespace {

using VisitFriendsReward::Decision;

class VisitFriendsRewardTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    TableRef balance = ProfileBalance();
    balance->Set(
        "visit_friend_reward",
        Table::Map(
            {{"Default",
              Table::Map({{"user_reward", Table::Map({{"money", 30}, {"experience", 4}})}})},
             {3, Table::Map({{"user_reward", Table::Map({{"money", 70}, {"premium", 2}})}})}}));
    Balance::Publish(Balance::Ref(Value(balance)));
    OnDay(10, 9);
  }
  static void OnDay(int day, int hour) {
    engine::SetDeviceTime(engine::FromUtcCalendar({2026, 3, day, hour, 0, 0}));
  }
  static void AtReputationLevel(int64_t level) {
    UserSaves::Data()->Get("reputation").TablePtr()->Set("level", static_cast<double>(level));
  }
  // The decisions and amounts for the friends, in order.
  static std::vector<std::string> Visits(const std::vector<std::string>& friends) {
    std::vector<std::string> out;
    for (const std::string& id : friends) {
      const VisitFriendsReward::Due due = VisitFriendsReward::Check(id);
      const char* what = due.decision == Decision::Reward         ? "reward"
                         : due.decision == Decision::QuotaReached ? "quota"
                                                                  : "nothing";
      out.push_back(
          id + " " + what +
          (due.decision == Decision::Reward ? " " + std::to_string(due.amount) : std::string()));
    }
    return out;
  }
};

TEST_F(VisitFriendsRewardTest, AtLevelThreeThreeFriendsPayADayAndEachOnce) {
  AtReputationLevel(3);
  EXPECT_EQ(Visits({"a", "b", "a", "c", "d", "b", "d"}),
            (std::vector<std::string>{"a reward 2", "b reward 1", "a nothing", "c reward 0",
                                      "d quota", "b nothing", "d quota"}));
}

TEST_F(VisitFriendsRewardTest, ALevelReachedDuringTheDayRaisesTheQuotaAtOnce) {
  AtReputationLevel(1);
  EXPECT_EQ(Visits({"a", "b"}), (std::vector<std::string>{"a reward 0", "b quota"}));
  AtReputationLevel(2);
  EXPECT_EQ(Visits({"b"}), (std::vector<std::string>{"b reward 0"}));
}

TEST_F(VisitFriendsRewardTest, ANewCalendarDayStartsTheListAgainAndAClockSetBackDoesNot) {
  AtReputationLevel(1);
  EXPECT_EQ(Visits({"a"}), (std::vector<std::string>{"a reward 0"}));
  OnDay(10, 23);  // the same day, later
  EXPECT_EQ(Visits({"a", "b"}), (std::vector<std::string>{"a nothing", "b quota"}));
  OnDay(9, 12);  // the clock set back a day
  EXPECT_EQ(Visits({"b"}), (std::vector<std::string>{"b quota"}));
  OnDay(11, 0);  // midnight of the next day
  EXPECT_EQ(Visits({"b", "a"}), (std::vector<std::string>{"b reward 0", "a quota"}));
}

// The reward of the reputation level (its row, else the Default row) is paid into the save.
TEST_F(VisitFriendsRewardTest, PaysTheRewardOfTheReputationLevel) {
  struct Case {
    int64_t level;
    double coins, stamps, experience;
  };
  for (const Case& c : {Case{1, 30, 0, 4}, Case{3, 70, 2, 0}}) {
    SCOPED_TRACE(c.level);
    AtReputationLevel(c.level);
    const double coins = User::GetMoneyValue();
    const double stamps = User::GetPremiumValue();
    const double experience = User::getExperienceValue();
    const Balance::RewardRecord paid = VisitFriendsReward::Pay();
    EXPECT_EQ(paid.money, c.coins);
    EXPECT_EQ(User::GetMoneyValue(), coins + c.coins);
    EXPECT_EQ(User::GetPremiumValue(), stamps + c.stamps);
    EXPECT_EQ(User::getExperienceValue(), experience + c.experience);
  }
}

}  // namespace
}  // namespace qm::testing
