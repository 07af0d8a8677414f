// Where a player's finger reaches a widget: the middle of what the widget is, on the stage, when
// the player can tap there: on the screen, inside its safe area (no notch, rounded corner or bar
// takes it) and inside the box of every view around the widget that cuts what it holds (a
// clipping scroll view or zoom view). The runner's taps by path and the layout check judge a
// control by this one rule.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/widget.h"

namespace qm::engine {

struct TapReach {
  Point at;  // the widget's middle on the stage
  // Empty when a player can tap the middle; else where it lies: "(x,y) lies off the 1366x768
  // screen", "... outside the safe area 66,0 560x310", "... outside the box of scroll_view
  // \"cards\" (10,20 300x224)".
  std::string fault;
  bool reachable() const { return fault.empty(); }
};

TapReach PlayerTapReach(const Widget& widget);

}  // namespace qm::engine
