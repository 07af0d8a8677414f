// Reading the credits screen's layout and list entries: named sub-tables, rectangles, pairs and
// numbers, with stated defaults for what the data leaves out, so a short or odd entry never stops
// the screen.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm::CreditsLayout {

// The table under the key, or none.
TableRef Entry(const TableRef& table, const char* key);
// A list {x, y, width, height} under the key as a rectangle (missing numbers are 0).
engine::Rect RectAt(const TableRef& entry, const char* key = "rect");
// A list {a, b} under the key; `fallback` when the key holds no list, each missing number from it.
engine::Point PairAt(const TableRef& entry, const char* key, engine::Point fallback = {});
// A number under the key, or `fallback`.
double NumberAt(const TableRef& entry, const char* key, double fallback = 0);
// A text under the key, or the empty text.
std::string TextAt(const TableRef& entry, const char* key);
// A whole number of at least 1 under the key; nothing for anything else.
std::optional<int> RowsAt(const TableRef& entry, const char* key);

}  // namespace qm::CreditsLayout
