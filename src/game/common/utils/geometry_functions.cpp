// Points, rectangles and colour numbers from the list forms of the layout tables.
#include "game/common/utils/geometry_functions.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "core/number_text.h"

namespace qm {
namespace {

// The reference points into the table that the value holds, so the value must outlive its use.
const Table& ListOf(const Value& list) {
  Assert(list.IsTable(), kListExpected);
  return *list.TablePtr();
}

// Positions count from 1, as in the lists. There is no fallback here, so one bad element stops the
// whole point or rectangle.
double Element(const Table& list, int position, const char* form) {
  Value v = list.RawGet(position);
  if (!v.IsNumber())
    throw GameError(std::string("\n\nnumber expected at position ") + std::to_string(position) +
                    " of " + form + ", got " + v.TypeName() + ".");
  return v.AsNumber();
}

// A colour component: numbers and numeric texts count, anything else is 255; clamped to 0..255.
double Component(const Value& v) {
  std::optional<double> n = v.Number();
  if (!n && v.IsString()) n = ParseNumber(v.AsString());
  // NaN differs from itself, and has to be caught here because clamp would let it through into the
  // packed colour.
  if (!n || *n != *n) return 255;
  return std::clamp(*n, 0.0, 255.0);
}

// Sums in double instead of shifting bits, as components may be fractional and a full alpha
// exceeds a signed 32-bit integer. Red 255, green 128, blue 0 and no alpha give 255 + 32768 + 0 +
// 4278190080 = 4278223103.
double Pack(const Value& r, const Value& g, const Value& b, const Value& a) {
  return Component(r) + Component(g) * 256 + Component(b) * 256 * 256 +
         Component(a) * 256 * 256 * 256;
}

}  // namespace

engine::Point makePoint(const Value& list) {
  const Table& t = ListOf(list);
  return {Element(t, 1, "a point"), Element(t, 2, "a point")};
}

engine::Rect makeRect(const Value& list) {
  const Table& t = ListOf(list);
  return {Element(t, 1, "a rectangle"), Element(t, 2, "a rectangle"), Element(t, 3, "a rectangle"),
          Element(t, 4, "a rectangle")};
}

engine::Rect moveRect(const Value& list, const engine::Point& by) {
  return makeRect(list).Moved(by);
}

engine::Point movePoint(const Value& list, const Value& delta) {
  // Both arguments are checked before an element is read, so a delta that is no list asserts even
  // when the first list has a bad element.
  Assert(list.IsTable() && delta.IsTable(), kListExpected);
  engine::Point p = makePoint(list);
  engine::Point d = makePoint(delta);
  return {p.x + d.x, p.y + d.y};
}

std::pair<double, double> getRectCenter(const engine::Rect& rect) {
  return {(rect.x + rect.Right()) / 2, (rect.y + rect.Bottom()) / 2};
}

double makeColor() {
  return 0;
}

double makeColor(const Value& single) {
  if (single.IsNumber()) return single.AsNumber();
  // Absent elements count 255, so an empty list is opaque white, while a value that is neither
  // number nor list is 0.
  if (const Table* t = single.TablePtr())
    return Pack(t->RawGet(1), t->RawGet(2), t->RawGet(3), t->RawGet(4));
  return 0;
}

double makeColor(const Value& red, const Value& green, const Value& blue, const Value& alpha) {
  return Pack(red, green, blue, alpha);
}

}  // namespace qm
