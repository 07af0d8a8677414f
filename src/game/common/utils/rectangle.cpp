// The rectangle record.
#include "game/common/utils/rectangle.h"

namespace qm {

// Exports the rectangle as a list, hit-tests points and moves it by its centre.
TableRef Rectangle::ToTable() const {
  return Table::List({x, y, w, h});
}

bool Rectangle::TestPoint(const engine::Point& point) const {
  return x <= point.x && point.x <= x + w && y <= point.y && point.y <= y + h;
}

void Rectangle::SetCenter(double cx, double cy) {
  engine::Point c = GetCenter();
  // Centring {0, 0, 10, 4} on (20, 20) gives x 15, y 18.
  x += cx - c.x;
  y += cy - c.y;
}

}  // namespace qm
