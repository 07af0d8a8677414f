// Reads of layout and list records: sub-tables, numbers, texts, pairs {x, y} and rectangles
// {x, y, w, h} under a key. Most are lenient, with a stated fallback when the field is missing or
// holds another kind, so that a faulty layout places a piece oddly but never stops a build; the
// one "Required" read names the owner and the field in its error, and the layout's file and line.
// Also the way back (a point or rectangle as a list) and a widget's font from a font field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm::LayoutFields {

// The key of the device class's layout: `SmartPhoneKey` on a phone, `TabletKey` elsewhere.
std::string_view DeviceLayoutKey();

// ---- tables
// The table the value holds, or none.
TableRef TableOf(const Value& v);
// The table under the key, or none (also when `table` is none).
TableRef TableAt(const TableRef& table, const Value& key);
// The table under the key, or a new empty table (every widget built from it takes its defaults).
TableRef TableOrEmpty(const TableRef& table, const Value& key);
// ---- light and dark badges
// A badge entry's rectangle, tap transparency and alignment alone: what the widget builder reads,
// without the entry's look tables.
TableRef BadgePlainEntry(const TableRef& entry);
// The light or dark look that the entry's table `list` ("sprites", "fonts") names; empty for none.
std::string BadgeLook(const TableRef& entry, const char* list, bool dark);
// The entry's variant for a dialog type (an entry listed by type), else the entry itself; a new
// empty table when there is no entry.
TableRef VariantOf(const TableRef& entry, int variant);

// ---- numbers and texts
// The number under the key, or the fallback.
double NumberAt(const TableRef& table, const Value& key, double fallback = 0);
// The text under the key, or nothing.
std::optional<std::string> TextAt(const TableRef& table, const Value& key);

// ---- pairs and rectangles
// A list {x, y} (or {w, h}): the fallback when it is no list; each missing or non-number element
// takes the fallback's.
engine::Point PairOf(const Value& list, engine::Point fallback = {});
engine::Point PairAt(const TableRef& table, const Value& key, engine::Point fallback = {});
// A list {x, y} whose two elements are both numbers; nothing for anything else.
std::optional<engine::Point> CompletePairOf(const Value& list);
std::optional<engine::Point> CompletePairAt(const TableRef& table, const Value& key);
// The same under the key, for a field the owner cannot do without: anything else is the Error
// "<owner>: layout '<field>' must be a pair of numbers".
engine::Point RequiredPairAt(const TableRef& table, const Value& key, std::string_view owner,
                             std::string_view field);
// A list {x, y, w, h}: the fallback when it is no list; each missing or non-number element takes
// the fallback's.
engine::Rect RectOf(const Value& list, engine::Rect fallback = {});
engine::Rect RectAt(const TableRef& table, const Value& key = "rect", engine::Rect fallback = {});

// ---- errors
// A GameError about the entry under the key of a layout: the text, after the place where the
// layout was read ("<file>:<line>: ", the entry's line or its table's) when it was read from a
// file.
[[noreturn]] void Error(const TableRef& table, const Value& key, std::string_view text);

// ---- back to lists
// A list {x, y}, {w, h} or {x, y, w, h} of numbers.
TableRef ListOf(engine::Point p);
TableRef ListOf(const engine::Rect& r);

// ---- fonts
// Gives the widget the font a layout field names: an id, or a list {font, shadow font, {dx, dy}}
// (the shadow offset {1, 1} where the list has none, or has non-numbers in it; a list without a
// shadow font sets the font alone, a missing font is the empty id). Anything else changes nothing.
template <class W>
void ApplyFont(W& widget, const Value& font) {
  if (font.IsString()) {
    widget.SetFont(font.AsString());
    return;
  }
  Table* f = font.TablePtr();
  if (!f) return;
  const std::string main = f->Get(1).String().value_or("");
  const std::optional<std::string> shadow = f->Get(2).String();
  if (!shadow) {
    widget.SetFont(main);
    return;
  }
  widget.SetFont(main, *shadow, PairOf(f->Get(3), {1, 1}));
}

}  // namespace qm::LayoutFields
