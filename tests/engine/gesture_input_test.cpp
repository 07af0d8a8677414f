// Gestures over a time: the steps of a drag and of a pinch delivered on the frames that reach
// them, input queued behind them waiting, and a pinch cancelling the touch in progress.
#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/stage.h"
#include "engine/zoom_view.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// A widget that logs its touches.
class Pad : public Widget {
 public:
  explicit Pad(std::vector<std::string>& log) : Widget("pad"), log_(log) {}
  bool ReactsToTaps() const override { return true; }
  void OnTouchDown(double x, double) override { log_.push_back("down " + std::to_string(int(x))); }
  void OnTouchMove(double x, double) override { log_.push_back("move " + std::to_string(int(x))); }
  void OnTouchUp(double x, double, bool) override {
    log_.push_back("up " + std::to_string(int(x)));
  }
  void OnTouchCancel() override { log_.push_back("cancel"); }

 private:
  std::vector<std::string>& log_;
};

class GestureInputTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    pad = Stage().Attach(Make<Pad>(log));
    pad->SetRect(0, 0, 1024, 768);
  }
  Pad* pad = nullptr;
  std::vector<std::string> log;
};

TEST_F(GestureInputTest, ADragOverATimeMovesOnEveryFrameAndReleasesAtItsEnd) {
  Drag({100, 100}, {164, 100}, 64);
  EXPECT_EQ(PendingInput(), 6);  // press, four moves, release
  Frame(16);
  EXPECT_EQ(log, (std::vector<std::string>{"down 100", "move 116"}));
  Pump(48);
  EXPECT_EQ(log, (std::vector<std::string>{"down 100", "move 116", "move 132", "move 148",
                                           "move 164", "up 164"}));
  EXPECT_EQ(PendingInput(), 0);
}

TEST_F(GestureInputTest, WhatIsQueuedBehindAGestureWaitsForIt) {
  Drag({100, 100}, {200, 100}, 160);
  TapAt(500, 500);
  Frame(16);
  EXPECT_EQ(log.back(), "move 110");
  Pump(160);
  EXPECT_EQ(log.back(), "up 500");
  EXPECT_EQ(log[log.size() - 3], "up 200");
}

TEST_F(GestureInputTest, APinchCancelsTheTouchAndGoesToTheZoomViewUnderItsCentre) {
  auto* view = Stage().Attach(Make<ZoomView>("zoom"));
  view->SetRect(0, 0, 512, 384);
  view->SetContentSize(1024, 768);
  view->SetScaleRange(-1, 1);
  PressAt(600, 600);
  Frame(16);
  Pinch({256, 192}, 2 / 0.9, 48);
  Pump(64);
  EXPECT_EQ(log, (std::vector<std::string>{"down 600", "cancel"}));
  EXPECT_NEAR(view->scale(), 0.7, 1e-9);
  // Away from any zoom view a pinch does nothing.
  Pinch({800, 600}, 4, 48);
  Pump(64);
  EXPECT_NEAR(view->scale(), 0.7, 1e-9);
}

}  // namespace
}  // namespace qm::engine
