// Key-frame, alpha, motion and rotation transforms.
#include "engine/transform.h"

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

// Checks how key frames, alpha, motion and rotation change a widget over time. The plain tests
// call the interpolation functions directly with a time; the fixture tests start a transform on
// the widget w, step time with Frame or Pump, and compare its visual state, rectangle and
// callbacks. Starting a transform can set the look at once, while callbacks wait for a frame.
// Expected values build on the rectangle given in SetUp, whose corner is (100, 100) and whose
// centre is (125, 125).
class TransformTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    w = Stage().Attach(Make<Widget>("w"));
    w->SetRect(100, 100, 50, 50);
  }
  Widget* w = nullptr;
};

TEST(KeyFrames, InterpolateLinearlyAndHoldTheEnds) {
  // The values stand in the order time in ms, x, y, scale_x, scale_y, angle, alpha.
  std::vector<KeyFrame> frames = {
      {0, 10, 0, 1, 1, 0, 0},
      {100, 0, 20, 2, 3, 90, 1},
      {300, 0, 20, 2, 3, 90, 0.5},
  };
  struct Case {
    double t, x, y, sx, sy, angle, alpha;
  } cases[] = {
      {-50, 10, 0, 1, 1, 0, 0},  {0, 10, 0, 1, 1, 0, 0},       {50, 5, 10, 1.5, 2, 45, 0.5},
      {100, 0, 20, 2, 3, 90, 1}, {200, 0, 20, 2, 3, 90, 0.75}, {999, 0, 20, 2, 3, 90, 0.5},
  };
  // Time 50 is halfway through the first stretch, so x goes from 10 to 5 and the angle from 0 to
  // 45. Time 200 is halfway from 100 to 300, so alpha is 0.75. Times before the first frame or
  // after the last take that frame's values.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    KeyFrame k = InterpolateKeyFrames(frames, c.t);
    EXPECT_DOUBLE_EQ(k.x, c.x);
    EXPECT_DOUBLE_EQ(k.y, c.y);
    EXPECT_DOUBLE_EQ(k.scale_x, c.sx);
    EXPECT_DOUBLE_EQ(k.scale_y, c.sy);
    EXPECT_DOUBLE_EQ(k.angle, c.angle);
    EXPECT_DOUBLE_EQ(k.alpha, c.alpha);
  }
  // With no frames the alpha is 1, so an empty list does not make a widget invisible.
  EXPECT_DOUBLE_EQ(InterpolateKeyFrames({}, 10).alpha, 1);
}

TEST(KeyFrames, ReadFromTheDataFormWithTimesInSeconds) {
  auto list = Table::List({
      Table::Map({{"offset", Table::List({10, 0})},
                  {"scale", Table::List({1, 1})},
                  {"angle", 0},
                  {"alpha", 1},
                  {"time", 0}}),
      Table::Map({{"position", Table::List({0, 5})}, {"scale", 2}, {"alpha", 0}, {"time", 0.3}}),
  });
  // The data may name the shift "offset" or "position", and give the scale as a pair or as one
  // number for both axes. Times are multiplied by 1000: 0.3 becomes 300.
  auto frames = KeyFramesFromTable(list);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_DOUBLE_EQ(frames[0].x, 10);
  EXPECT_DOUBLE_EQ(frames[1].y, 5);
  EXPECT_DOUBLE_EQ(frames[1].scale_x, 2);
  EXPECT_DOUBLE_EQ(frames[1].scale_y, 2);
  EXPECT_DOUBLE_EQ(frames[1].time_ms, 300);

  // Text where a number belongs is an error, as is a value that is not a list at all; neither is
  // quietly replaced by a default.
  auto bad = Table::List({Table::Map({{"alpha", "opaque"}})});
  EXPECT_THROW(KeyFramesFromTable(bad), GameError);
  EXPECT_THROW(KeyFramesFromTable(Value(3)), GameError);
}

TEST_F(TransformTest, KeyFramesChangeTheLookAboutTheAnchorNotTheRectangle) {
  KeyFrameTransform t;
  t.frames = {{0, 0, 0, 1, 1, 0, 0}, {300, 30, 0, 2, 2, 0, 1}};
  // Without anchor_relative the anchor is a stage point and is stored as given, not shifted by the
  // widget's corner.
  t.anchor = {512, 384};
  w->RunTransform(t);
  Frame(150);
  EXPECT_DOUBLE_EQ(w->visual().dx, 15);
  EXPECT_DOUBLE_EQ(w->visual().scale_x, 1.5);
  EXPECT_DOUBLE_EQ(w->visual().alpha, 0.5);
  EXPECT_EQ(w->visual().anchor, (Point{512, 384}));
  EXPECT_EQ(w->rect(), (Rect{100, 100, 50, 50}));
  // Far past the end the last frame's look stays on the widget although the transform no longer
  // runs.
  Frame(1000);
  EXPECT_DOUBLE_EQ(w->visual().dx, 30);
  EXPECT_FALSE(w->IsTransformRunning());
}

TEST_F(TransformTest, StartAndCompletionCallbacksComeOnceInOrder) {
  std::vector<std::string> calls;
  KeyFrameTransform t;
  t.frames = {{0, 0, 0, 1, 1, 0, 1}, {100, 0, 0, 1, 1, 0, 0}};
  t.on_start = [&](Widget& who) { calls.push_back("start " + who.id()); };
  t.on_finish = [&](Widget& who) { calls.push_back("finish " + who.id()); };
  // The event is raised after the transform's own on_finish, so a listener sees whatever that
  // callback changed.
  w->AddListener(kEventTransformFinished, [&](const Event&) { calls.push_back("event"); });
  w->RunTransform(t);
  EXPECT_TRUE(calls.empty());  // nothing inside the call that started it
  Frame(50);
  EXPECT_EQ(calls, std::vector<std::string>{"start w"});
  Frame(50);
  EXPECT_EQ(calls, (std::vector<std::string>{"start w", "finish w", "event"}));
  Frame(500);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TransformTest, AReplacedTransformNeverCompletes) {
  int finished = 0;
  KeyFrameTransform t;
  t.frames = {{0}, {100}};
  t.on_finish = [&](Widget&) { ++finished; };
  w->RunTransform(t);
  Frame(50);
  w->RunTransform(t);
  // 110 ms after the first start, when the replaced run would have ended, but only 60 ms into the
  // second. The next 40 ms complete the second run, giving one completion in all.
  Frame(60);
  EXPECT_EQ(finished, 0);
  Frame(40);
  EXPECT_EQ(finished, 1);
}

TEST_F(TransformTest, PlayTimesRepeatTheFrames) {
  KeyFrameTransform t;
  t.frames = {{0, 0}, {100, 10}};
  t.play_times = 2;
  w->RunTransform(t);
  // 150 ms is 50 ms into the second play, so the shift is back at 5. At 200 ms it rests on the
  // last frame's 10 and does not wrap round to 0.
  Frame(150);
  EXPECT_DOUBLE_EQ(w->visual().dx, 5);
  EXPECT_TRUE(w->IsTransformRunning());
  Frame(50);
  EXPECT_DOUBLE_EQ(w->visual().dx, 10);
  EXPECT_FALSE(w->IsTransformRunning());
}

TEST_F(TransformTest, AlphaMotionAndRotation) {
  auto child = w->Attach(Make<Widget>("child"));
  child->SetRect(110, 110, 10, 10);
  bool moved = false;
  // Alpha, motion and rotation run side by side; starting one does not replace the others. After
  // 50 ms alpha has lost a quarter of its 200 ms course, while motion and rotation are halfway
  // through their 100 ms.
  w->RunAlphaTransform(1, 0, 200);
  w->RunMotion({200, 100}, 100, [&](Widget&) { moved = true; });
  w->RunRotation(0, 90, 100);
  Frame(50);
  EXPECT_DOUBLE_EQ(w->visual().alpha, 0.75);
  EXPECT_DOUBLE_EQ(w->x(), 150);
  EXPECT_DOUBLE_EQ(child->x(), 160);  // the motion carries the children
  EXPECT_DOUBLE_EQ(w->visual().angle, 45);
  // The child's own alpha is untouched; the parent's 0.75 carries down to it.
  EXPECT_DOUBLE_EQ(child->EffectiveAlpha(), 0.75);
  Frame(50);
  EXPECT_TRUE(moved);
  EXPECT_DOUBLE_EQ(w->x(), 200);
  Frame(100);
  EXPECT_DOUBLE_EQ(w->visual().alpha, 0);
}

TEST(RotationFrames, StraightBetweenFramesAndHeldAtTheEnds) {
  const std::vector<RotationFrame> frames = {{0, 30}, {100, 90}, {300, 50}};
  struct Case {
    double t, angle;
  } cases[] = {{-10, 30}, {0, 30}, {25, 45}, {100, 90}, {200, 70}, {300, 50}, {900, 50}};
  // At 25 the angle is a quarter of the way from 30 to 90, which is 45; at 200 it is halfway down
  // from 90 to 50, which is 70.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(InterpolateRotation(frames, c.t), c.angle) << c.t;
  EXPECT_DOUBLE_EQ(InterpolateRotation({}, 50), 0);
}

TEST_F(TransformTest, RotationFramesTurnTheControlsOwnAngleAboutItsPivot) {
  // The pivot is measured from the widget's own corner, so on the stage it lies at (100 + 10, 100
  // + 40).
  w->SetPivot({10, 40});
  w->SetAngle(20);
  EXPECT_DOUBLE_EQ(w->angle(), 20);
  EXPECT_DOUBLE_EQ(w->visual().angle, 20);
  EXPECT_DOUBLE_EQ(w->visual().anchor.x, 110);
  EXPECT_DOUBLE_EQ(w->visual().anchor.y, 140);
  bool finished = false;
  RotationTransform turn;
  // Angles are not reduced to a single turn: 380 stays 380, which lets a rotation run on past a
  // full circle in the same direction.
  turn.frames = {{0, 20}, {100, 200}, {200, 380}};
  turn.on_finish = [&](Widget&) { finished = true; };
  w->RunRotation(turn);
  Frame(50);
  EXPECT_DOUBLE_EQ(w->angle(), 110);
  Frame(100);
  EXPECT_DOUBLE_EQ(w->angle(), 290);
  EXPECT_FALSE(finished);
  Frame(100);
  EXPECT_TRUE(finished);
  EXPECT_DOUBLE_EQ(w->angle(), 380) << "the last frame's angle stays";
  Frame(100);
  EXPECT_DOUBLE_EQ(w->angle(), 380);
  // A key-frame transform's angle is added on screen, the control's own angle unchanged.
  KeyFrameTransform tilt;
  tilt.frames = {{0, 0, 0, 1, 1, 10, 1}};
  w->RunTransform(tilt);
  // No frame has passed since RunTransform, so the first key frame shows at once: 380 + 10.
  EXPECT_DOUBLE_EQ(w->visual().angle, 390);
  EXPECT_DOUBLE_EQ(w->angle(), 380);
}

TEST_F(TransformTest, ATurnedWidgetsPivotMovesWithIt) {
  auto child = w->Attach(Make<Widget>("child"));
  child->SetRect(110, 110, 10, 20);
  // A pivot may lie outside the widget; here it is 40 down in a child 20 high. On the stage it
  // starts at (115, 150), and the parent's move by (50, -20) takes it to (165, 130).
  child->SetPivot({5, 40});
  child->SetAngle(30);
  w->Move(50, -20);
  EXPECT_DOUBLE_EQ(child->visual().anchor.x, 165);
  EXPECT_DOUBLE_EQ(child->visual().anchor.y, 130);
}

TEST_F(TransformTest, StoppingARotationKeepsTheAngleItReached) {
  w->RunRotation(0, 100, 100);
  Frame(40);
  // Stopping neither jumps to the end nor goes back to the start: 40 of 100 ms leaves the angle at
  // 40.
  w->StopTransforms();
  Frame(100);
  EXPECT_DOUBLE_EQ(w->angle(), 40);
  EXPECT_DOUBLE_EQ(w->visual().anchor.x, 125) << "about the centre without a pivot";
}

TEST_F(TransformTest, AFrozenSubtreeHoldsItsTransforms) {
  w->RunAlphaTransform(0, 1, 100);
  Frame(50);
  // The stage is the root, so freezing it holds w through its ancestor.
  Stage().SetFrozen(true);
  Frame(500);
  EXPECT_DOUBLE_EQ(w->visual().alpha, 0.5);
  Stage().SetFrozen(false);
  Frame(50);
  EXPECT_DOUBLE_EQ(w->visual().alpha, 1);
}

TEST_F(TransformTest, TransformsDieWithTheirWidget) {
  bool finished = false;
  w->RunAlphaTransform(0, 1, 100, [&](Widget&) { finished = true; });
  w->Delete();
  Frame(200);
  EXPECT_FALSE(finished);
  // The count covers the whole engine, so zero means the transform is gone and not merely silent.
  EXPECT_EQ(RunningTransformCount(), 0);
}

TEST_F(TransformTest, ACompletionCallbackMayDeleteItsWidgetAndStartAnother) {
  auto other = Stage().Attach(Make<Widget>("other"));
  int second = 0;
  w->RunAlphaTransform(1, 0, 100, [&](Widget& self) {
    // The widget is only marked here and leaves the tree at the end of the frame, so the callback
    // can go on after deleting it.
    self.Delete();
    other->RunAlphaTransform(0, 1, 100, [&](Widget&) { ++second; });
  });
  Frame(100);
  EXPECT_EQ(Stage().FindChild("w"), nullptr);
  // The transform started inside the callback gets none of the time of the frame that started it;
  // its 100 ms begin with the next one.
  EXPECT_EQ(second, 0);
  Frame(100);
  EXPECT_EQ(second, 1);
}

// The reward hop of the combo panel: key frames at 0, 0.25, 0.3, 0.4 and 0.5 s about the icon's
// centre, the one at 0.25 s carrying a start callback.
TEST_F(TransformTest, AFramesStartCallbackComesWhenTheTransformReachesIt) {
  std::vector<std::string> calls;
  KeyFrameTransform t;
  t.frames = {{0, 0, 0, 0.7, 0.7, 0, 1},
              {250, 0, 0, 0.8, 0.8, 0, 1},
              {300, 0, -5, 0.8, 0.8, 0, 1},
              {400, 0, -8, 0.8, 0.8, 0, 0.6},
              {500, 0, -11, 0.8, 0.8, 0, 0}};
  // Callbacks match the frames by index. An empty entry means no callback for that frame, and the
  // list may be shorter than the frames.
  t.frame_started = {{}, [&](Widget&) { calls.push_back("level 3"); }};
  t.on_finish = [&](Widget&) { calls.push_back("finish"); };
  w->RunTransform(t);
  Pump(240);
  EXPECT_TRUE(calls.empty());
  Frame(16);  // 256 ms
  EXPECT_EQ(calls, std::vector<std::string>{"level 3"});
  // Brings the time to 416 ms, past the frames at 300 and 400, which have no callback; the one at
  // 250 is not repeated.
  Pump(160);
  EXPECT_EQ(calls.size(), 1u);
  Frame(500);  // past the end: the frame's callback stays once, then the completion
  EXPECT_EQ(calls, (std::vector<std::string>{"level 3", "finish"}));
}

TEST_F(TransformTest, FrameCallbacksComeInEveryPlayAndNotAfterAReplacement) {
  int zero = 0, half = 0;
  KeyFrameTransform t;
  t.frames = {{0}, {50}, {100}};
  t.frame_started = {[&](Widget&) { ++zero; }, [&](Widget&) { ++half; }};
  t.play_times = 3;
  w->RunTransform(t);
  // Just over three plays of 100 ms. The frame at time 0 calls back at the start of each play, the
  // first included.
  Pump(304);
  EXPECT_EQ(zero, 3);
  EXPECT_EQ(half, 3);
  // A frame reached in the same step as the end comes before the completion.
  std::vector<int> order;
  KeyFrameTransform last;
  last.frames = {{0}, {100}};
  last.frame_started = {{}, [&](Widget&) { order.push_back(1); }};
  last.on_finish = [&](Widget&) { order.push_back(2); };
  w->RunTransform(last);
  Frame(200);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // A replaced transform calls none of its frames' callbacks.
  half = 0;
  t.play_times = 1;
  w->RunTransform(t);
  Frame(16);
  // A transform without frames also takes the place of the running one. That happens at 16 ms,
  // before the frame at 50 is reached, so its callback must stay silent.
  w->RunTransform(KeyFrameTransform{});
  Frame(100);
  EXPECT_EQ(half, 0);
}

TEST_F(TransformTest, ARelativeAnchorFollowsTheWidget) {
  KeyFrameTransform t;
  t.frames = {{0, 0, 0, 1, 1, 0, 1}, {100, 0, 0, 2, 2, 0, 1}};
  t.anchor = {25, 25};
  t.anchor_relative = true;
  w->RunTransform(t);
  // Resolved as soon as the transform starts: (100 + 25, 100 + 25). After the move to (300, 0) the
  // same offset gives (325, 25).
  EXPECT_EQ(w->visual().anchor, (Point{125, 125}));
  w->SetPosition(300, 0);
  Frame(50);
  EXPECT_EQ(w->visual().anchor, (Point{325, 25}));
}

}  // namespace
}  // namespace qm::engine
