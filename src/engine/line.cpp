// Straight lines.
#include "engine/line.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

Line::Line(std::string id) : Widget(std::move(id)) {
  // The rectangle of a slanting line covers much more than the stroke, so taps must pass through
  // it to the widgets below.
  SetMouseTransparent(true);
}

void Line::SetPoints(Point from, Point to) {
  const double left = std::min(from.x, to.x);
  const double top = std::min(from.y, to.y);
  SetRect(Rect{left, top, std::abs(to.x - from.x), std::abs(to.y - from.y)});
  // The rectangle alone can't tell which diagonal the line takes, so the offsets keep it. From
  // (30,10) to (10,50) gives a box at (10,10) of 20x40, with offsets (20,0) and (0,40).
  from_ = {from.x - left, from.y - top};
  to_ = {to.x - left, to.y - top};
}

Point Line::from() const {
  return {x() + from_.x, y() + from_.y};
}

Point Line::to() const {
  return {x() + to_.x, y() + to_.y};
}

std::string Line::Describe() const {
  const Point a = from();
  const Point b = to();
  return fmt::format("from=({},{}) to=({},{}) color=0x{:08X} width={}", DumpNumber(a.x),
                     DumpNumber(a.y), DumpNumber(b.x), DumpNumber(b.y), color_, DumpNumber(width_));
}

void Line::Draw(Painter& painter) const {
  if (width_ <= 0) return;
  painter.Line(from(), to(), color_, width_);
}

}  // namespace qm::engine
