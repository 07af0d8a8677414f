// Lenient reads of layout and list records.
#include "game/common/utils/layout_fields.h"

#include "core/data_text.h"
#include "core/error.h"
#include "engine/device.h"
#include "game/common/constants/game_constants.h"

namespace qm::LayoutFields {

namespace {

// Lets the readers below take an absent table: it reads as an empty value, which leads each of
// them to its own fallback.
Value FieldAt(const TableRef& table, const Value& key) {
  return table ? table->Get(key) : Value();
}

}  // namespace

std::string_view DeviceLayoutKey() {
  return engine::IsSmartphone() ? SmartPhoneKey : TabletKey;
}

TableRef TableOf(const Value& v) {
  return v.IsTable() ? v.AsTable() : nullptr;
}

TableRef TableAt(const TableRef& table, const Value& key) {
  return TableOf(FieldAt(table, key));
}

TableRef TableOrEmpty(const TableRef& table, const Value& key) {
  // The new table is not put into the parent, so anything written to it is lost to the layout.
  TableRef found = TableAt(table, key);
  return found ? found : Table::New();
}

// The entry must be present, as it is read without a check; the layout's own record is left
// unchanged.
TableRef BadgePlainEntry(const TableRef& entry) {
  TableRef copy = Table::New();
  for (const char* key : {"rect", "mouse_transparent", "alignment"})
    copy->RawSet(key, entry->RawGet(key));
  return copy;
}

std::string BadgeLook(const TableRef& entry, const char* list, bool dark) {
  // An absent entry, an absent list and a look that is not text all end as the empty string.
  return TableOrEmpty(entry, list)
      ->RawGet(dark ? "dark" : "light")
      .String()
      .value_or(std::string());
}

TableRef VariantOf(const TableRef& entry, int variant) {
  if (!entry) return Table::New();
  // Only a table under the number counts as a variant; with anything else there, the entry serves
  // every dialog type.
  if (TableRef v = TableAt(entry, Value(variant))) return v;
  return entry;
}

double NumberAt(const TableRef& table, const Value& key, double fallback) {
  return FieldAt(table, key).Number().value_or(fallback);
}

std::optional<std::string> TextAt(const TableRef& table, const Value& key) {
  return FieldAt(table, key).String();
}

engine::Point PairOf(const Value& list, engine::Point fallback) {
  Table* t = list.TablePtr();
  if (!t) return fallback;
  // Each element falls back on its own: {5} with the fallback (1, 2) gives (5, 2).
  return {t->Get(1).Number().value_or(fallback.x), t->Get(2).Number().value_or(fallback.y)};
}

engine::Point PairAt(const TableRef& table, const Value& key, engine::Point fallback) {
  return PairOf(FieldAt(table, key), fallback);
}

std::optional<engine::Point> CompletePairOf(const Value& list) {
  Table* t = list.TablePtr();
  if (!t) return std::nullopt;
  std::optional<double> x = t->Get(1).Number();
  std::optional<double> y = t->Get(2).Number();
  // All or nothing, unlike PairOf: {5} gives no pair at all, so a caller can tell an incomplete
  // field from a complete one.
  if (!x || !y) return std::nullopt;
  return engine::Point{*x, *y};
}

std::optional<engine::Point> CompletePairAt(const TableRef& table, const Value& key) {
  return CompletePairOf(FieldAt(table, key));
}

engine::Point RequiredPairAt(const TableRef& table, const Value& key, std::string_view owner,
                             std::string_view field) {
  // No return is needed after the call below, since Error always throws.
  if (std::optional<engine::Point> pair = CompletePairAt(table, key)) return *pair;
  Error(table, key,
        std::string(owner) + ": layout '" + std::string(field) + "' must be a pair of numbers");
}

void Error(const TableRef& table, const Value& key, std::string_view text) {
  // Without a table there is no place to name, and the line below dereferences it, so the text
  // goes out alone.
  if (!table) throw GameError(std::string(text));
  throw GameError(PlacedError(*table, key, text));
}

engine::Rect RectOf(const Value& list, engine::Rect fallback) {
  Table* t = list.TablePtr();
  if (!t) return fallback;
  // Filled in element by element, as in PairOf: {10, 20} with the fallback (0, 0, 100, 50) gives
  // (10, 20, 100, 50), so a list may give the position alone.
  return {t->Get(1).Number().value_or(fallback.x), t->Get(2).Number().value_or(fallback.y),
          t->Get(3).Number().value_or(fallback.w), t->Get(4).Number().value_or(fallback.h)};
}

engine::Rect RectAt(const TableRef& table, const Value& key, engine::Rect fallback) {
  return RectOf(FieldAt(table, key), fallback);
}

TableRef ListOf(engine::Point p) {
  return Table::List({p.x, p.y});
}

// The element order matches what RectOf reads, so a rectangle written here reads back the same.
TableRef ListOf(const engine::Rect& r) {
  return Table::List({r.x, r.y, r.w, r.h});
}

}  // namespace qm::LayoutFields
