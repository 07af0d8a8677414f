// The shared reads of the balance getters.
#include "game/data/balance/balance_read.h"

#include "core/number_text.h"

namespace qm::Balance::Read {

namespace {

// Keeps the wording of all read errors the same: Must("penalty_time", kNumber) gives
// "'penalty_time' must be a number".
std::string Must(std::string_view what, const char* kind) {
  return "'" + std::string(what) + "' must be " + kind;
}

constexpr const char* kNumber = "a number";
constexpr const char* kWholeNumber = "a whole number";
constexpr const char* kText = "a text";
constexpr const char* kTable = "a table";

}  // namespace

// No return follows DataError, so this function and its siblings depend on that call never coming
// back; running off the end would be undefined behaviour.
double Number(const Ref& node, std::string_view what) {
  if (auto n = node.Number()) return *n;
  DataError(Must(what, kNumber));
}

double Number(const Ref& table, const Value& key, std::string_view what) {
  if (auto n = table.Get(key).Number()) return *n;
  DataErrorAt(table, key, Must(what, kNumber));
}

// The key serves twice, as the place to look and as the name in the error message.
double TopNumber(std::string_view key) {
  return Number(Data(), Value(key), key);
}

int64_t Integer(const Ref& node, std::string_view what) {
  if (auto n = node.Int()) return *n;
  DataError(Must(what, kWholeNumber));
}

int64_t Integer(const Ref& table, const Value& key, std::string_view what) {
  if (auto n = table.Get(key).Int()) return *n;
  DataErrorAt(table, key, Must(what, kWholeNumber));
}

std::string Text(const Ref& node, std::string_view what) {
  if (auto s = node.String()) return *s;
  DataError(Must(what, kText));
}

std::string Text(const Ref& table, const Value& key, std::string_view what) {
  if (auto s = table.Get(key).String()) return *s;
  DataErrorAt(table, key, Must(what, kText));
}

bool TopFlag(std::string_view key) {
  return Key(key).Truthy();
}

Ref TopTable(std::string_view key) {
  return Table(Data(), Value(key), key);
}

Ref Table(const Ref& node, std::string_view what) {
  if (!node.IsTable()) DataError(Must(what, kTable));
  return node;
}

// Looks the entry up itself instead of taking a node, because the error needs the table and key to
// locate the entry. A missing entry and one of the wrong type fail alike.
Ref Table(const Ref& table, const Value& key, std::string_view what) {
  Ref node = table.Get(key);
  if (!node.IsTable()) DataErrorAt(table, key, Must(what, kTable));
  return node;
}

std::string NumberText(double value) {
  return FormatNumber14(value);
}

// Covers kinds of key that have no text of their own: a key that is no text, number or boolean is
// shown by the name of its type.
std::string KeyText(const Value& key) {
  if (key.IsString()) return key.AsString();
  if (key.IsNumber()) return NumberText(key.AsNumber());
  if (key.IsBool()) return key.AsBool() ? "true" : "false";
  return key.TypeName();
}

// Positions start at 1, and the first of several equal entries wins: looking for "b" in "a", "b",
// "b" gives 2. An empty list gives nothing.
std::optional<std::size_t> Find(const Ref& list, const Value& value) {
  const std::size_t n = list.Length();
  for (std::size_t i = 1; i <= n; ++i) {
    Ref entry = list.Get(Value(i));
    // Entries that are tables are skipped before the comparison, so a search for a table value
    // finds nothing.
    if (!entry.IsTable() && entry.Raw() == value) return i;
  }
  return std::nullopt;
}

bool Contains(const Ref& list, const Value& value) {
  return Find(list, value).has_value();
}

std::vector<std::string> Texts(const Ref& list) {
  std::vector<std::string> out;
  for (const Ref& entry : list.List())
    if (auto s = entry.String()) out.push_back(*s);
  return out;
}

}  // namespace qm::Balance::Read
