// Lenient reads of the skin kit's part records: pairs, rectangles, numbers and texts taken from
// layout data, each falling back to a stated default when the field is missing or holds another
// kind, so that a faulty layout places a piece oddly but never stops a dialog from building.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm::SkinData {

// The table under the key, or none.
TableRef TableAt(const TableRef& table, const Value& key);
// The number under the key, or the default.
double NumberAt(const TableRef& table, const Value& key, double fallback);
// The text under the key, or nothing.
std::optional<std::string> TextAt(const TableRef& table, const Value& key);
// A list {x, y} (or {w, h}); each missing or non-number element takes the default's.
engine::Point PairOf(const Value& list, engine::Point fallback = {});
// A list {x, y, w, h}; each missing or non-number element takes the default's.
engine::Rect RectOf(const Value& list, engine::Rect fallback = {});
// A list {x, y}, {w, h} or {x, y, w, h} of numbers.
TableRef ListOf(engine::Point p);
TableRef ListOf(const engine::Rect& r);

}  // namespace qm::SkinData
