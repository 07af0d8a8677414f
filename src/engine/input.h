// Input of the headless engine: taps (press, move, release), pointer moves, pinches, keys and
// focus changes are queued by the host and delivered on the next frame, or, for the steps of a
// gesture over a time, on the first frame that reaches their moment (what was queued after them
// waits for them). Taps go to the widget the stage's hit test finds (z-order, visibility, tap
// transparency, enlarged press and release areas), at the point in that widget's own coordinates
// (inside a zoom view, its content's); the innermost gesture surface around it (a scroll view, a
// zoom view) takes the touch over as a drag once it moves beyond the surface's threshold. A
// pointer move with no touch down hovers: the button under it hears it come and go. A pinch goes
// to the innermost zoom view under its centre. Keys and focus changes go to the handlers the
// screen layer registers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace qm::engine {

class Widget;

enum class Key {
  Back,
  Escape,
  Enter,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Grave,
};

// "back", "escape", "enter", "f1" .. "f12", "grave" (any case); nothing for another name.
std::optional<Key> KeyFromName(std::string_view name);
const char* KeyName(Key key);

// ---- queued input, delivered on the next frame in the order queued ----
void PressAt(double x, double y);
// Moves the pointer: part of the touch in progress, or a hover when no touch is down.
void MoveTo(double x, double y);
// The pointer left the screen (a mouse off the window): the button it hovered hears it go.
void PointerLeft();
void ReleaseAt(double x, double y);
// A press and a release at one point.
void TapAt(double x, double y);
// A press at `from`, `steps` moves along the straight line and a release at `to`.
void DragFromTo(Point from, Point to, int steps = 4);
// The same over `ms` of game time: the press now, a move on every 16 ms and the release `ms`
// later.
void Drag(Point from, Point to, double ms);
// A pinch about `centre` whose finger span grows by `factor` (below 1: shrinks) over `ms`, in
// steps of 16 ms; a factor of 0 or less counts as 1. A touch in progress is cancelled.
void Pinch(Point centre, double factor, double ms);
// A pinch played as it comes (a window's fingers or wheel): it begins about `centre`, each
// update gives the span's change since the begin, and it ends.
void PinchBegin(Point centre);
void PinchUpdate(double factor);
void PinchEnd();
void PressKey(Key key);
void LoseFocus();
void GainFocus();
int PendingInput();

// Receivers of keys and focus changes (the screen manager registers them); none: dropped.
void SetKeyHandler(std::function<void(Key)> handler);
void SetFocusHandler(std::function<void(bool gained)> handler);

// Enlargement of the press area of widgets that react to taps, and of the release area that still
// completes a tap on the pressed widget, in pixels (both 0 until start-up sets them).
void SetTapPressMargin(double pixels);
void SetTapReleaseMargin(double pixels);
double TapPressMargin();
double TapReleaseMargin();

// Movement in pixels after which a press inside a scroll view becomes a drag of the view; a
// smaller movement stays a tap on the widget under it.
inline constexpr double kTapThreshold = 12;

// The widget of the stage that a press at (x, y) goes to, or none.
Widget* HitTestStage(double x, double y);
// The widget holding the current press, or none.
Widget* PressedWidget();

// Delivers the queued input (the frame pump calls it).
void DeliverInput();

}  // namespace qm::engine
