// Reading the credits screen's layout and list entries.
#include "game/screens/credits_layout.h"

#include <cmath>

namespace qm::CreditsLayout {

// Reads layout data leniently: a null table, a missing key or a value of another type ends in a
// default. Entry turns all of these into null, and the list readers build on it, so they need one
// check before taking the numbers by position.
TableRef Entry(const TableRef& table, const char* key) {
  Value v = table ? table->Get(key) : Value();
  return v.IsTable() ? v.AsTable() : nullptr;
}

engine::Rect RectAt(const TableRef& entry, const char* key) {
  engine::Rect r;
  TableRef list = Entry(entry, key);
  if (!list) return r;
  r.x = list->Get(1).Number().value_or(0);
  r.y = list->Get(2).Number().value_or(0);
  r.w = list->Get(3).Number().value_or(0);
  r.h = list->Get(4).Number().value_or(0);
  return r;
}

engine::Point PairAt(const TableRef& entry, const char* key, engine::Point fallback) {
  TableRef list = Entry(entry, key);
  if (!list) return fallback;
  // Each half falls back alone: {5} with the fallback {1, 1} gives {5, 1}.
  return {list->Get(1).Number().value_or(fallback.x), list->Get(2).Number().value_or(fallback.y)};
}

double NumberAt(const TableRef& entry, const char* key, double fallback) {
  return entry ? entry->Get(key).Number().value_or(fallback) : fallback;
}

std::string TextAt(const TableRef& entry, const char* key) {
  return entry ? entry->Get(key).String().value_or("") : "";
}

std::optional<int> RowsAt(const TableRef& entry, const char* key) {
  std::optional<double> n = entry ? entry->Get(key).Number() : std::nullopt;
  // 2.5, 0 and NaN give nothing; the upper bound keeps the cast within int.
  if (!n || !std::isfinite(*n) || *n < 1 || *n != std::floor(*n) || *n > 1e6) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace qm::CreditsLayout
