// The pausable play-time clock.
#include "game/common/utils/clock.h"

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "game/bridges/kithaven/kithaven_time.h"
#include "game/common/utils/utils_time.h"
#include "game/profile/user/user_real_timer.h"
#include "game/top/main/seams.h"
#include "support/test_run.h"

namespace qm {
namespace {

using ClockTest = testing::RunTest;

// Takes seconds; the engine's clock is moved in milliseconds, so Pass(4) advances it by 4000.
void Pass(double seconds) {
  engine::AdvanceClock(seconds * 1000);
}

// Only the stretches of 5 and 3 seconds count, 8 in all; the 4 before the first start and the 10
// during the pause do not.
TEST_F(ClockTest, CountsOnlyRunningStretches) {
  Clock clock;
  Pass(4);
  EXPECT_EQ(clock.GetElapseTime(), 0);  // a new clock is paused
  clock.Start();
  Pass(5);
  clock.Pause();
  Pass(10);
  EXPECT_EQ(clock.GetElapseTime(), 5);
  EXPECT_FALSE(clock.IsRunning());
  clock.Start();
  Pass(3);
  clock.Pause();
  EXPECT_EQ(clock.GetElapseTime(), 8);
}

TEST_F(ClockTest, ReadingKeepsItRunningAndResumeDropsTheRunningStretch) {
  Clock clock;
  clock.Start();
  Pass(2);
  EXPECT_EQ(clock.GetElapseTime(), 2);
  EXPECT_TRUE(clock.IsRunning());
  Pass(1);
  clock.Resume();  // the second since the read is dropped
  Pass(4);
  // The 2 seconds already read are kept, the 1 after the read is lost and 4 more run: 6.
  EXPECT_EQ(clock.GetElapseTime(), 6);
}

TEST_F(ClockTest, RunsOnTheCorrectedClock) {
  Seams::ConnectCommon();
  User::SetSupportRealTimerEnabled(true);  // as in a new save
  Clock clock;
  clock.Start();
  // No time passes on the engine's clock here, so all 30 seconds come from the correction.
  KithavenTime::SetCorrection(30);
  EXPECT_EQ(clock.GetElapseTime(), 30);
}

}  // namespace
}  // namespace qm
