// Turning the list forms of the layout tables ({x, y} and {x, y, width, height}) into engine
// points and rectangles, and building colour numbers (red in the lowest byte, then green, blue,
// and alpha in the highest; 0 is transparent black).
#pragma once

#include <utility>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm {

// The assertion text of an argument that must be a list and is not.
inline constexpr const char* kListExpected = "assertion failed!";

// Point (x, y) of a list {x, y}. A non-list is an assertion; a missing or non-number element a
// GameError naming its position.
engine::Point makePoint(const Value& list);
// Rectangle at (x, y) of size width by height from a list {x, y, width, height}.
engine::Rect makeRect(const Value& list);
// The list's rectangle moved by the point; size unchanged.
engine::Rect moveRect(const Value& list, const engine::Point& by);
// (x + dx, y + dy) of the lists {x, y} and {dx, dy}; both must be lists.
engine::Point movePoint(const Value& list, const Value& delta);
// The centre of a rectangle: ((left + right) / 2, (top + bottom) / 2).
std::pair<double, double> getRectCenter(const engine::Rect& rect);

// No argument: 0.
double makeColor();
// One argument: a number unchanged; a list packed from its first four elements as components;
// anything else 0.
double makeColor(const Value& single);
// Components red, green, blue, alpha: each converted to a number (numeric texts count), a missing
// or non-numeric one counting 255, then clamped to 0..255 (not rounded) and packed.
double makeColor(const Value& red, const Value& green, const Value& blue = {},
                 const Value& alpha = {});

}  // namespace qm
