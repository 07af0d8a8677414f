// Lenient reads of the skin kit's part records.
#include "game/dialogs/skin_data.h"

namespace qm::SkinData {

// Reads typed values out of layout tables and puts a fallback in place of what is absent or of
// another kind. The keyed readers also accept a null table.
TableRef TableAt(const TableRef& table, const Value& key) {
  if (!table) return nullptr;
  Value v = table->Get(key);
  return v.IsTable() ? v.AsTable() : nullptr;
}

double NumberAt(const TableRef& table, const Value& key, double fallback) {
  if (!table) return fallback;
  return table->Get(key).Number().value_or(fallback);
}

std::optional<std::string> TextAt(const TableRef& table, const Value& key) {
  if (!table) return std::nullopt;
  return table->Get(key).String();
}

// The fallback applies to each element by itself: {5} with fallback {1, 2} gives {5, 2}. A value
// that is no table gives the whole fallback.
engine::Point PairOf(const Value& list, engine::Point fallback) {
  Table* t = list.TablePtr();
  if (!t) return fallback;
  return {t->Get(1).Number().value_or(fallback.x), t->Get(2).Number().value_or(fallback.y)};
}

engine::Rect RectOf(const Value& list, engine::Rect fallback) {
  Table* t = list.TablePtr();
  if (!t) return fallback;
  return {t->Get(1).Number().value_or(fallback.x), t->Get(2).Number().value_or(fallback.y),
          t->Get(3).Number().value_or(fallback.w), t->Get(4).Number().value_or(fallback.h)};
}

TableRef ListOf(engine::Point p) {
  return Table::List({p.x, p.y});
}

TableRef ListOf(const engine::Rect& r) {
  return Table::List({r.x, r.y, r.w, r.h});
}

}  // namespace qm::SkinData
