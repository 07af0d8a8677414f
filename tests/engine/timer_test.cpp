// One-shot timers on the frame pump.
#include "engine/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "engine/engine.h"
#include "engine/stage.h"
#include "engine/widget.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Arms timers on widgets of the stage and advances time by hand, so an expiry falls on an exact
// millisecond. SetUp attaches a fresh owner for each test, and Armed gives a timer a handler that
// appends its id to the shared list, which the tests then read for count and order. Frame moves
// time in one step, so several timers can fall due together; Pump covers longer stretches. The
// tests cover pausing, restarting, freezing, deleting the owner and a throwing handler.
class TimerTest : public qm::testing::RunTest {
 protected:
  void SetUp() override { owner = Stage().Attach(Make<Widget>("owner")); }
  // A timer of `w` that records its id in `fired` when it expires.
  Timer& Armed(Widget* w, const std::string& id, double ms) {
    // An id already in use on this widget gives back the existing timer, so a second call with the
    // same id restarts it instead of adding one.
    Timer& t = w->AddTimer(id);
    t.SetHandler([this](Timer& timer) { fired.push_back(timer.id()); });
    t.Run(ms);
    return t;
  }
  Widget* owner = nullptr;
  // Ids in the order of expiry; a timer that fires twice would appear twice.
  std::vector<std::string> fired;
};

TEST_F(TimerTest, ExpiresOnceWhenItsTimeHasPassed) {
  Timer& t = Armed(owner, "t", 100);
  Frame(60);
  EXPECT_TRUE(fired.empty());
  EXPECT_DOUBLE_EQ(t.Remaining(), 40);
  // 60 + 40 reaches exactly 100: a timer is due when its period is met, not only once it is
  // exceeded.
  Frame(40);
  EXPECT_EQ(fired, std::vector<std::string>{"t"});
  EXPECT_FALSE(t.IsArmed());
  Frame(1000);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerTest, PauseKeepsTheRestOfThePeriod) {
  Timer& t = Armed(owner, "t", 100);
  Frame(70);
  t.Pause();
  EXPECT_FALSE(t.IsRunning());
  EXPECT_TRUE(t.IsPaused());
  Pump(5000);
  EXPECT_TRUE(fired.empty());
  EXPECT_DOUBLE_EQ(t.Remaining(), 30);
  t.Resume();
  // 29 of the remaining 30 ms, so an error of a single millisecond in what Pause kept would show
  // here or in the next frame.
  Frame(29);
  EXPECT_TRUE(fired.empty());
  Frame(1);
  EXPECT_EQ(fired.size(), 1u);
}

// A handler that re-arms its timer sees the whole time that passed, the frame's overrun and the
// paused stretch excluded, so a clock built on it keeps time at any frame length.
TEST_F(TimerTest, ElapsedCountsTheOverrunOfTheExpiringFrame) {
  std::vector<double> elapsed;
  Timer& t = owner->AddTimer("clock");
  t.SetHandler([&](Timer& timer) {
    elapsed.push_back(timer.Elapsed());
    timer.Run(50);
  });
  t.Run(50);
  Frame(16);
  EXPECT_DOUBLE_EQ(t.Elapsed(), 16);
  t.Pause();
  Pump(1000);
  t.Resume();
  for (int i = 0; i < 3; ++i) Frame(16);
  ASSERT_EQ(elapsed.size(), 1u);
  // 16 before the pause and 3 x 16 after it. At 48 the period of 50 is not yet over, so the last
  // frame fires the timer 14 ms late and the handler sees 64.
  EXPECT_DOUBLE_EQ(elapsed[0], 64);
  EXPECT_DOUBLE_EQ(t.Elapsed(), 0);  // re-armed in the frame that fired it: counts from the next
}

TEST_F(TimerTest, TimersDueInOneFrameFireInDueOrderThenArmingOrder) {
  Armed(owner, "late", 90);
  Armed(owner, "early", 10);
  Armed(owner, "tie_first", 50);
  Armed(owner, "tie_second", 50);
  // One frame makes all four due at once, so the order comes from the due times 10, 50, 50, 90 and
  // not from "late" having been armed first.
  Frame(100);
  EXPECT_EQ(fired, (std::vector<std::string>{"early", "tie_first", "tie_second", "late"}));
}

TEST_F(TimerTest, AnIdNamesOneTimerOfItsOwnerUntilItIsRemoved) {
  Timer& first = Armed(owner, "t", 50);
  Timer& again = owner->AddTimer("t");
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.IsArmed());  // asking again leaves it running
  EXPECT_EQ(owner->GetTimer("t"), &first);
  EXPECT_EQ(owner->GetTimer("other"), nullptr);
  owner->RemoveTimer("t");
  EXPECT_EQ(owner->GetTimer("t"), nullptr);
  Frame(100);
  EXPECT_TRUE(fired.empty());                    // a removed timer never fires
  EXPECT_FALSE(owner->AddTimer("t").IsArmed());  // the id makes a new timer
}

TEST_F(TimerTest, StopAndRerun) {
  Timer& t = Armed(owner, "t", 50);
  t.Stop();
  Frame(100);
  EXPECT_TRUE(fired.empty());
  t.Run(50);
  Frame(30);
  t.Run(50);  // starts over
  // 30 + 30 is past the first deadline of 50; silence here shows that the second Run replaced it.
  Frame(30);
  EXPECT_TRUE(fired.empty());
  Frame(20);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerTest, ExpiryIsAnEventOfTheOwner) {
  std::vector<std::string> events;
  owner->AddListener(kEventTimer, [&](const Event& e) {
    events.push_back(e.value.AsString());
    EXPECT_EQ(e.target, owner);
  });
  // No handler is set: the event reaches the owner's listeners without one, with the timer's id as
  // its value.
  owner->AddTimer("tick").Run(10);
  Frame(10);
  EXPECT_EQ(events, std::vector<std::string>{"tick"});
}

TEST_F(TimerTest, ARunFromItsOwnHandlerCountsFromTheNextFrame) {
  Timer& t = owner->AddTimer("tick");
  int ticks = 0;
  t.SetHandler([&](Timer& self) {
    ++ticks;
    self.Run(100);
  });
  t.Run(100);
  Frame(100);
  EXPECT_EQ(ticks, 1);
  Frame(50);
  EXPECT_EQ(ticks, 1);
  Frame(50);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, DeletingTheOwnerKillsItsTimers) {
  auto child = owner->Attach(Make<Widget>("child"));
  Timer& t = Armed(child, "t", 50);
  child->Delete();
  // Read before the next frame, because deleted widgets are let go at the end of a frame. Delete
  // itself disarms the timer.
  EXPECT_FALSE(t.IsArmed());
  Frame(100);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(ArmedTimerCount(), 0);
}

TEST_F(TimerTest, AnOwnerDeletedByAnEarlierTimerInTheSameFrameGetsNoExpiry) {
  auto victim = owner->Attach(Make<Widget>("victim"));
  owner->AddTimer("killer").SetHandler([&](Timer&) { victim->Delete(); });
  owner->GetTimer("killer")->Run(10);
  Armed(victim, "t", 20);
  // Both timers are due in this frame. The killer, due at 10, runs before the victim's timer at
  // 20, so the expiry must be dropped after the frame has already begun.
  Frame(50);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(owner->FindChild("victim"), nullptr);
}

TEST_F(TimerTest, AFrozenSubtreeHoldsItsTimers) {
  auto screen = owner->Attach(Make<Widget>("screen"));
  auto deep = screen->Attach(Make<Widget>("panel"))->Attach(Make<Widget>("cell"));
  Timer& t = Armed(deep, "frozen", 100);
  Armed(owner, "free", 100);
  Frame(40);
  // Freezing an ancestor two levels up is enough to hold the cell's timer, with 60 of its 100 ms
  // left.
  screen->SetFrozen(true);
  EXPECT_TRUE(deep->IsFrozen());
  Frame(500);
  EXPECT_EQ(fired, std::vector<std::string>{"free"});
  EXPECT_DOUBLE_EQ(t.Remaining(), 60);
  screen->SetFrozen(false);
  Frame(60);
  EXPECT_EQ(fired, (std::vector<std::string>{"free", "frozen"}));
}

TEST_F(TimerTest, AFailingHandlerIsReportedAndOthersStillFire) {
  std::vector<std::string> errors;
  SetErrorSink([&](const std::string& m) { errors.push_back(m); });
  owner->AddTimer("bad").SetHandler([](Timer&) { throw GameError("boom"); });
  // Due before "good", so the exception is thrown while another expiry of the same frame is still
  // waiting.
  owner->GetTimer("bad")->Run(10);
  Armed(owner, "good", 20);
  Frame(30);
  EXPECT_EQ(errors, std::vector<std::string>{"boom"});
  EXPECT_EQ(fired, std::vector<std::string>{"good"});
}

}  // namespace
}  // namespace qm::engine
