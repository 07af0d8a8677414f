// Key-frame transforms and the simple alpha, motion and rotation transforms of widgets. A
// key-frame transform changes how a widget is shown (offset, scale and angle about an anchor,
// alpha), not its rectangle; a motion transform moves the widget (with its children). Transforms
// run on the frame pump, hold still while the widget's subtree is frozen and die with the widget.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm::engine {

class Widget;

struct KeyFrame {
  double time_ms = 0;  // from the start of the transform
  double x = 0;        // offset from the widget's own position
  double y = 0;
  double scale_x = 1;
  double scale_y = 1;
  double angle = 0;  // degrees
  double alpha = 1;  // 0 transparent .. 1 opaque
};

// What the running transforms make of a widget's look.
struct VisualState {
  double dx = 0;
  double dy = 0;
  double scale_x = 1;
  double scale_y = 1;
  double angle = 0;
  double alpha = 1;  // the key-frame alpha times the alpha transform's
  Point anchor;      // the point (screen space) that scale and angle turn about
  bool Identity() const {
    return dx == 0 && dy == 0 && scale_x == 1 && scale_y == 1 && angle == 0 && alpha == 1;
  }
};

using TransformCallback = std::function<void(Widget&)>;

struct KeyFrameTransform {
  std::vector<KeyFrame> frames;  // in time order; the first frame's time is usually 0
  // The point that scale and angle turn about: in screen space, or, with `anchor_relative`,
  // measured from the widget's top-left corner so that it follows the widget when it moves.
  Point anchor;
  bool anchor_relative = false;
  int play_times = 1;  // 0 repeats for ever
  TransformCallback on_start;
  TransformCallback on_finish;
  // The start callbacks of the frames, by position (a shorter list leaves the rest without one):
  // each is called when the transform reaches its frame's time, in every play of a repeating
  // transform, on the frame pump after every transform advanced and before a completion callback
  // of the same frame. A transform replaced or stopped calls none of them any more.
  std::vector<TransformCallback> frame_started;
  double DurationMs() const { return frames.empty() ? 0 : frames.back().time_ms; }
};

// One key frame of a rotation: the control's angle (degrees) at a time from the transform's start.
struct RotationFrame {
  double time_ms = 0;
  double angle = 0;
};

// Turns a control through the frames' angles at their times, in a straight line between
// neighbouring frames. The angles are the control's own angle (what `Widget::angle` reads), so a
// curve measured from rest is shifted by the control's angle before it is played; the last
// frame's angle stays when the transform ends. It turns about the control's pivot.
struct RotationTransform {
  std::vector<RotationFrame> frames;  // in time order
  TransformCallback on_finish;
  double DurationMs() const { return frames.empty() ? 0 : frames.back().time_ms; }
};

// The angle of the rotation frames at time `t_ms`: linear between the two frames around it, the
// first frame's before the start and the last frame's after the end; 0 for an empty list.
double InterpolateRotation(const std::vector<RotationFrame>& frames, double t_ms);

// The values of the key frames at time `t_ms`: linear between the two frames around it, the
// first frame's before the start and the last frame's after the end. Empty list: the identity.
KeyFrame InterpolateKeyFrames(const std::vector<KeyFrame>& frames, double t_ms);

// Key frames from the game's data form: a list of tables with `offset` (or `position`) {x, y},
// `scale` {x, y} or a number, `angle`, `alpha` and `time` in seconds. Absent fields keep their
// defaults. Raises a GameError naming the frame when a field has the wrong kind.
std::vector<KeyFrame> KeyFramesFromTable(const Value& list);

// Advances every running transform by the frame's delta, then calls the completion callbacks of
// those that ended, in the order they were started. The frame pump calls it.
void AdvanceTransforms(double ms);
int RunningTransformCount();

}  // namespace qm::engine
