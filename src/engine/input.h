// Input of the headless engine: taps (press, move, release), keys and focus changes are queued
// by the host and delivered on the next frame. Taps go to the widget the stage's hit test finds
// (z-order, visibility, tap transparency, enlarged press and release areas); keys and focus
// changes go to the handlers the screen layer registers.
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
void MoveTo(double x, double y);
void ReleaseAt(double x, double y);
// A press and a release at one point.
void TapAt(double x, double y);
// A press at `from`, `steps` moves along the straight line and a release at `to`.
void DragFromTo(Point from, Point to, int steps = 4);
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
