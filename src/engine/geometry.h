// Points and rectangles of the screen space that every widget shares.
#pragma once

#include <algorithm>

namespace qm::engine {

// The value a share `f` of the way from `a` to `b`.
inline double Lerp(double a, double b, double f) {
  return a + (b - a) * f;
}

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle in screen space: left, top, width and height.
struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  double Right() const { return x + w; }
  double Bottom() const { return y + h; }
  Point Center() const { return {x + w / 2, y + h / 2}; }
  bool Empty() const { return w <= 0 || h <= 0; }
  // Half-open test: the left and top edges are inside, the right and bottom edges are not, so
  // two rectangles side by side never both hold a point. An empty rectangle holds nothing.
  bool Contains(double px, double py) const {
    return !Empty() && px >= x && px < x + w && py >= y && py < y + h;
  }
  // The rectangle moved by the point; its size unchanged.
  Rect Moved(Point by) const { return {x + by.x, y + by.y, w, h}; }
  // The rectangle grown by `margin` on every side (shrunk for a negative margin).
  Rect Grown(double margin) const {
    return {x - margin, y - margin, std::max(0.0, w + 2 * margin), std::max(0.0, h + 2 * margin)};
  }
  // The least rectangle that holds both.
  Rect United(const Rect& other) const {
    const double x0 = std::min(x, other.x), y0 = std::min(y, other.y);
    return {x0, y0, std::max(Right(), other.Right()) - x0, std::max(Bottom(), other.Bottom()) - y0};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace qm::engine
