// The save-backed wall-clock timer.
#include "game/common/utils/real_time_timer.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "engine/clock.h"
#include "game/bridges/kithaven/kithaven_time.h"
#include "game/common/utils/utils_time.h"
#include "game/profile/user/user_real_timer.h"
#include "game/top/main/seams.h"
#include "support/test_run.h"

namespace qm {
namespace {

// Checks a timer whose state lives in a table section, so that another timer over the same section
// can carry on from it. Tests move time by calling Pass, which shifts the device clock, and then
// compare exact elapsed values. Restart sets a new start and an initial delta, Stop freezes the
// value, and Initialize goes on with a running state or restarts otherwise. Further cases cover a
// clock that is set back, a corrected clock, and a section that lacks its fields.
class RealTimeTimerTest : public testing::RunTest {
 protected:
  void Pass(double seconds) { engine::SetDeviceTime(engine::DeviceTime() + seconds); }
  TableRef section_ = Table::New();
};

TEST_F(RealTimeTimerTest, RestartWithADelta) {
  RealTimeTimer timer(section_);
  timer.Restart(30);
  EXPECT_EQ(timer.GetElapseTime(), 30);
  Pass(12);
  EXPECT_EQ(timer.GetElapseTime(), 42);
  EXPECT_TRUE(timer.IsWorking());
  EXPECT_TRUE(section_->Get("stop_time").IsNil());
}

TEST_F(RealTimeTimerTest, StoppedTimerKeepsItsValue) {
  RealTimeTimer timer(section_);
  timer.Restart();
  Pass(10);
  timer.Stop();
  EXPECT_FALSE(timer.IsWorking());
  Pass(100);
  EXPECT_EQ(timer.GetElapseTime(), 10);
  Pass(-1000);  // even with the clock set back
  EXPECT_EQ(timer.GetElapseTime(true), 10);
  EXPECT_EQ(timer.GetElapseTime(false), 10);
  timer.Restart(2);
  EXPECT_TRUE(timer.IsWorking());
  EXPECT_EQ(timer.GetElapseTime(), 2);
}

TEST_F(RealTimeTimerTest, ClockSetBack) {
  struct Case {
    bool correct;
    double first, later;
  } cases[] = {
      {false, -55, -45},  // 5 s delta, clock back by 60, then 10 s on
      {true, 5, 15},      // counts on from the delta
  };
  for (const auto& c : cases) {
    auto section = Table::New();
    RealTimeTimer timer(section);
    timer.Restart(5);
    Pass(-60);
    // The first corrected read has to rebase the timer: 10 s later the clock is still 50 s behind
    // the old start, yet 15 is expected, not 5 again.
    EXPECT_EQ(timer.GetElapseTime(c.correct), c.first) << c.correct;
    Pass(10);
    EXPECT_EQ(timer.GetElapseTime(c.correct), c.later) << c.correct;
    // -60 + 10 + 50 = 0: the clock is back where the round began.
    Pass(50);
  }
}

TEST_F(RealTimeTimerTest, StateLivesInTheSection) {
  {
    RealTimeTimer timer(section_);
    timer.Initialize();
    Pass(20);
  }
  Pass(3600);  // the game was closed for an hour
  RealTimeTimer again(section_);
  again.Initialize();  // running: it goes on from the stored start
  // 20 s before the first timer was destroyed plus 3600 s after it.
  EXPECT_EQ(again.GetElapseTime(), 3620);
  EXPECT_EQ(section_->Get("is_working"), Value(true));
  EXPECT_EQ(section_->Get("time_delta"), Value(0));
  EXPECT_EQ(section_->Get("start_time"), Value(engine::DeviceTime() - 3620));

  again.Stop();
  RealTimeTimer third(section_);
  Pass(5);
  third.Initialize();  // not working: restarts
  EXPECT_EQ(third.GetElapseTime(), 0);
}

TEST_F(RealTimeTimerTest, ControlledTimerRunsOnTheCorrectedClock) {
  Seams::ConnectCommon();
  User::SetSupportRealTimerEnabled(true);  // as in a new save
  KithavenTime::SetCorrection(100);
  RealTimeTimer device(Table::New());
  RealTimeTimer controlled(Table::New(), true);
  EXPECT_EQ(device.GetCorrectOsTime(), engine::DeviceTime());
  EXPECT_EQ(controlled.GetCorrectOsTime(), engine::DeviceTime() + 100);
  controlled.Restart();
  // The device clock stands still while the correction grows by 130 - 100 = 30, which the
  // controlled timer counts as elapsed time.
  KithavenTime::SetCorrection(130);
  EXPECT_EQ(controlled.GetElapseTime(), 30);
}

TEST_F(RealTimeTimerTest, MissingStateIsAnAssertion) {
  EXPECT_THROW(RealTimeTimer(nullptr), GameAssertion);
  RealTimeTimer timer(section_);
  EXPECT_FALSE(timer.IsWorking());
  EXPECT_THROW(timer.GetElapseTime(), GameAssertion);  // never started
  section_->Set("start_time", 5);
  EXPECT_THROW(timer.GetElapseTime(), GameAssertion);  // no delta
  section_->Set("time_delta", "bad");
  EXPECT_THROW(timer.GetElapseTime(), GameAssertion);
}

}  // namespace
}  // namespace qm
