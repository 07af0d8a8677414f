// Circular progress bars: the range, the value set at once, the drain toward a target at the fill
// speed, and holding it with a speed of 0 (a bonus's countdown ring).
#include "engine/circle_progress_bar.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/stage.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// The bonus cell's countdown: 0 to 100, one clockwise turn from the top.
class CircleProgressBarTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    bar = Stage().Attach(Make<CircleProgressBar>("bonus_radial_progress_bar"));
    bar->SetRange(0, 100);
    bar->SetFillSpeed(2);
  }
  // Starts a run of `seconds` left: full at once, draining to 0 in that time.
  void Start(double seconds) {
    bar->SetValue(100);
    bar->SetFillSpeed(100 / seconds);
    bar->SetTargetValue(0);
  }
  CircleProgressBar* bar = nullptr;
};

TEST_F(CircleProgressBarTest, ARunDrainsTheBarInItsTime) {
  Start(20);
  Pump(5000);
  EXPECT_NEAR(bar->value(), 75, 1e-9);
  EXPECT_NEAR(bar->SweepDegrees(), 270, 1e-9);
  Pump(15000);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_FALSE(bar->IsFilling());
}

TEST_F(CircleProgressBarTest, ASpeedOfZeroHoldsTheBarAndAResumeGoesOnFromTheShareLeft) {
  Start(20);
  Pump(10000);
  bar->SetFillSpeed(0);  // a dialog over the scene
  Pump(30000);
  EXPECT_NEAR(bar->value(), 50, 1e-9);
  // Resumed with 10 s left of a 20 s run: 100 x 10 / 20, draining at 100 / 20.
  bar->SetValue(50);
  bar->SetFillSpeed(5);
  bar->SetTargetValue(0);
  Pump(4000);
  EXPECT_NEAR(bar->value(), 30, 1e-9);
}

TEST_F(CircleProgressBarTest, ARunOfNoTimeEmptiesAtOnce) {
  Start(0);  // a speed of 100 / 0
  EXPECT_EQ(bar->value(), 0);
  EXPECT_FALSE(bar->IsFilling());
}

TEST_F(CircleProgressBarTest, ValuesAndRangesAreKeptInOrder) {
  bar->SetValue(150);
  EXPECT_EQ(bar->value(), 100);
  EXPECT_EQ(bar->progress(), 1);
  bar->SetValue(-5);
  EXPECT_EQ(bar->value(), 0);
  bar->SetRange(10, -10);
  EXPECT_EQ(bar->min_value(), -10);
  EXPECT_EQ(bar->max_value(), 10);
  bar->SetProgress(0.25);
  EXPECT_EQ(bar->value(), -5);
  bar->SetRange(3, 3);  // no span: no share
  EXPECT_EQ(bar->progress(), 0);
}

}  // namespace
}  // namespace qm::engine
