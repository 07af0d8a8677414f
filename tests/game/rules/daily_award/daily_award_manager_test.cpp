// The daily award manager's date rule, against its own seam: which award a stored date leads to
// (none, the next day in normal mode, a broken streak in fail mode or reset), that today is stored
// whatever is shown, and that an empty seam shows nothing and still stores the date.
#include "game/rules/daily_award/daily_award_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/run.h"
#include "engine/clock.h"
#include "engine/screen.h"
#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_daily_award.h"

namespace qm::testing {
namespace {

using feature::FeatureTest;

struct DateCase {
  const char* name;
  int days_since_last;  // the stored date, in calendar days before today
  bool fail_mode_allowed;
  std::vector<bool> shown;  // the modes the award was shown in (true: fail mode)
  int days_played_after;    // from day 8 (part 2, day 3) of the streak
};
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << c.name;
}

class DailyAwardDateTest : public FeatureTest, public ::testing::WithParamInterface<DateCase> {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    const DateCase& c = GetParam();
    PublishBalance(std::string(feature::kBalance) + "daily_awards_fail_mode_allowed = " +
                   (c.fail_mode_allowed ? "true" : "false") + ",\n");
    User::DailyAwardRestartDaysPlayed();
    for (int day = 1; day < 8; ++day) User::DailyAwardUpdateDaysPlayedCounter();
    StoreDaysAgo(c.days_since_last);
  }
  // The stored date of the last award, the days before today.
  static void StoreDaysAgo(int days) {
    const double now = engine::DeviceTime();
    engine::SetDeviceTime(now - 86400.0 * days);
    User::SetDailyAwardDate(User::DailyAwardToday());
    engine::SetDeviceTime(now);
  }
  static bool StoredToday() {
    return User::DailyAwardCheckDate(Value(User::DailyAwardToday())) ==
           User::DailyAwardDay::SameDay;
  }
};

TEST_P(DailyAwardDateTest, TheStoredDateDecidesTheAwardAndTodayIsStored) {
  const DateCase& c = GetParam();
  const engine::ScreenRef map = engine::MakeScreen<engine::Screen>("SelectorScreen");
  std::vector<bool> shown;
  qm::Run().Get<DailyAwardManager::State>().show_award = [&](engine::Screen& screen,
                                                             bool fail_mode) {
    EXPECT_EQ(&screen, map.get()) << "the award shows on the map that asked";
    shown.push_back(fail_mode);
  };
  DailyAwardManager::Initialize(*map);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(User::DailyAwardGetDaysPlayed(), c.days_played_after);
  EXPECT_TRUE(StoredToday());
  DailyAwardManager::Initialize(*map);
  EXPECT_EQ(shown, c.shown) << "one decision per calendar day";
}

TEST_P(DailyAwardDateTest, WithNothingToShowTheDecisionStillStandsAndTodayIsStored) {
  const DateCase& c = GetParam();
  const engine::ScreenRef map = engine::MakeScreen<engine::Screen>("SelectorScreen");
  DailyAwardManager::Initialize(*map);
  EXPECT_EQ(User::DailyAwardGetDaysPlayed(), c.days_played_after);
  EXPECT_TRUE(StoredToday());
}

INSTANTIATE_TEST_SUITE_P(
    DailyAward, DailyAwardDateTest,
    ::testing::Values(DateCase{"SameDay", 0, true, {}, 8}, DateCase{"NextDay", 1, true, {false}, 8},
                      DateCase{"GapWithFailMode", 2, true, {true}, 8},
                      DateCase{"GapWithoutFailModeBackToThePartsFirstDay", 2, false, {false}, 6}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::testing
