// The one rule of where a player can tap a widget's middle.
#include "engine/tap_reach.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "engine/device.h"
#include "engine/scroll_view.h"
#include "engine/stage.h"
#include "engine/zoom_view.h"

namespace qm::engine {

namespace {

std::string N(double v) {
  return FormatNumber14(std::round(v * 10) / 10);
}

std::string RectText(const Rect& r) {
  return N(r.x) + "," + N(r.y) + " " + N(r.w) + "x" + N(r.h);
}

// Inside, edges included: a middle on the last row of a box is still in it.
bool Holds(const Rect& r, Point p) {
  return p.x >= r.x && p.x <= r.Right() && p.y >= r.y && p.y <= r.Bottom();
}

// Whether the widget cuts what it holds at its own box.
bool Clips(const Widget& w) {
  if (auto* scroll = dynamic_cast<const ScrollView*>(&w)) return scroll->clipping();
  if (auto* zoom = dynamic_cast<const ZoomView*>(&w)) return zoom->clipping();
  return false;
}

// The widget's own box on the stage, through the zoom views above it.
Rect BoxOnStage(const Widget& w) {
  const Rect& r = w.rect();
  const Point a = WidgetToStagePoint(w, {r.x, r.y});
  const Point b = WidgetToStagePoint(w, {r.Right(), r.Bottom()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

TapReach PlayerTapReach(const Widget& widget) {
  TapReach reach{WidgetToStagePoint(widget, widget.rect().Center()), ""};
  const Point at = reach.at;
  const std::string where = "(" + N(at.x) + "," + N(at.y) + ") lies ";
  const Point size = StageSize();
  if (!(at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y)) {
    reach.fault = where + "off the " + N(size.x) + "x" + N(size.y) + " screen";
    return reach;
  }
  const DeviceRect& area = Display().safe_area;
  const Rect safe{area.x, area.y, area.w, area.h};
  if (!Holds(safe, at)) {
    reach.fault = where + "outside the safe area " + RectText(safe);
    return reach;
  }
  for (const Widget* up = widget.parent(); up; up = up->parent()) {
    if (!Clips(*up)) continue;
    const Rect box = BoxOnStage(*up);
    if (Holds(box, at)) continue;
    reach.fault = where + "outside the box of " + up->Kind() + " \"" + up->id() + "\" (" +
                  RectText(box) + ")";
    return reach;
  }
  return reach;
}

}  // namespace qm::engine
