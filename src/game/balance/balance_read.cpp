// The shared reads of the balance getters.
#include "game/balance/balance_read.h"

#include "core/number_text.h"

namespace qm::Balance::Read {

// Turns loosely typed balance nodes into plain C++ values. The typed reads pass a node of the
// wrong kind to DataError together with the field's name, and the reads by top-level key look the
// node up first and then reuse those same checks. The list helpers are lenient instead: they pass
// over entries that do not fit.
double Number(const Ref& node, std::string_view what) {
  if (auto n = node.Number()) return *n;
  DataError("'" + std::string(what) + "' must be a number");
}

double TopNumber(std::string_view key) {
  return Number(Key(key), key);
}

int64_t Integer(const Ref& node, std::string_view what) {
  if (auto n = node.Int()) return *n;
  DataError("'" + std::string(what) + "' must be a whole number");
}

std::string Text(const Ref& node, std::string_view what) {
  if (auto s = node.String()) return *s;
  DataError("'" + std::string(what) + "' must be a text");
}

bool TopFlag(std::string_view key) {
  return Key(key).Truthy();
}

Ref TopTable(std::string_view key) {
  return Table(Key(key), key);
}

Ref Table(const Ref& node, std::string_view what) {
  if (!node.IsTable()) DataError("'" + std::string(what) + "' must be a table");
  return node;
}

std::string NumberText(double value) {
  return FormatNumber14(value);
}

// Only a string, number or boolean key has a text of its own; two different keys of another type
// can share the same type name.
std::string KeyText(const Value& key) {
  if (key.IsString()) return key.AsString();
  if (key.IsNumber()) return NumberText(key.AsNumber());
  if (key.IsBool()) return key.AsBool() ? "true" : "false";
  return key.TypeName();
}

// The position counts from 1 and the first of equal entries wins: 7 in {5, 7, 7} gives 2. Table
// entries never match.
std::optional<std::size_t> Find(const Ref& list, const Value& value) {
  const std::size_t n = list.Length();
  for (std::size_t i = 1; i <= n; ++i) {
    Ref entry = list.Get(Value(i));
    if (!entry.IsTable() && entry.Raw() == value) return i;
  }
  return std::nullopt;
}

bool Contains(const Ref& list, const Value& value) {
  return Find(list, value).has_value();
}

std::vector<std::string> Texts(const Ref& list) {
  std::vector<std::string> out;
  // Entries without a text are dropped, so a position in the result need not be the position in
  // the list.
  for (const Ref& entry : list.List())
    if (auto s = entry.String()) out.push_back(*s);
  return out;
}

}  // namespace qm::Balance::Read
