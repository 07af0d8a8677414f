// A small rectangle record with a hit test and centring, for code that works out areas itself
// rather than through widgets.
#pragma once

#include "core/value.h"
#include "engine/geometry.h"

namespace qm {

class Rectangle {
 public:
  Rectangle() = default;
  Rectangle(double x_, double y_, double w_, double h_) : x(x_), y(y_), w(w_), h(h_) {}

  // The list {x, y, w, h}.
  TableRef ToTable() const;
  engine::Rect ToRect() const { return {x, y, w, h}; }
  // Edges count as inside: x <= px <= x + w and y <= py <= y + h.
  bool TestPoint(const engine::Point& point) const;
  engine::Point GetCenter() const { return {x + w / 2, y + h / 2}; }
  // Moves the rectangle so that its centre is (cx, cy); size unchanged.
  void SetCenter(double cx, double cy);
  Rectangle Copy() const { return *this; }

  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
};

}  // namespace qm
