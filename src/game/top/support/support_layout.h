// Where the support tools lay their parts on a screen wider than the design screen of its device
// class (1024 by 768 on tablets, 480 by 320 on phones): the tools' layouts are drawn for the
// design screen and give every part a screen rectangle of it. A tool's background stretches to
// the whole width, its controls keep to the middle, and a control of the right edge (a close
// button) keeps its distance from the right edge of the safe area. On the design screen with no
// notch every rectangle comes back as the layout gives it.
#pragma once

#include "core/value.h"
#include "engine/geometry.h"

namespace qm::SupportLayout {

// A background drawn over the design screen's width, widened by what the screen has more; its x,
// y and height as drawn.
engine::Rect Backdrop(const engine::Rect& design);
// A control of the layout's middle, with the design screen in the middle of the screen.
engine::Rect Centred(const engine::Rect& design);
// A control drawn at the design screen's right edge, as far from the safe area's right edge.
engine::Rect AtRightEdge(const engine::Rect& design);
engine::Rect AtRightEdge(const Value& rect);
// A control drawn at the design screen's left edge, as far from the safe area's left edge.
engine::Rect AtLeftEdge(const engine::Rect& design);
// Where a list that starts at the left edge lays its first column: the safe area's left edge.
double LeftEdge();
// Where a control laid against the screen's right edge ends: the safe area's right edge.
double RightEdge();

}  // namespace qm::SupportLayout
