// Kind-checked reads of save records.
#include "game/store/user_save_records.h"

#include <cmath>

#include "core/error.h"
#include "core/number_text.h"
#include "core/text_escape.h"
#include "engine/html_log.h"

namespace qm::UserRecords {

namespace {

// Reads save fields by kind and names the failing place in messages. `Child` and `Ensure` repair a
// damaged record in the parent, while `Number` and `WholeNumber` leave the field as it is and
// throw through `KindError`. Both ways build their path with `PathOf`, so callers must pass where
// the parent lies in the save.
std::string KeyText(const Value& key) {
  if (key.IsString()) return key.AsString();
  if (key.IsNumber()) return FormatNumber14(key.AsNumber());
  return key.TypeName();
}

[[noreturn]] void KindError(std::string_view path, const Value& key, const Value& found,
                            const char* expected) {
  throw GameError("[user] save record '" + PathOf(path, key) + "' is " + found.TypeName() +
                  ", not " + expected);
}

// A value as the log keeps it: a string quoted and escaped.
std::string LoggedValue(const Value& v) {
  if (v.IsNumber()) return FormatNumber14(v.AsNumber());
  if (v.IsBool()) return IsTrue(v) ? "true" : "false";
  if (!v.IsString()) return v.TypeName();
  return QuoteText(v.AsString());
}

// Logs a record that holds another kind of value than a table, with its path and its value.
void LogDamaged(std::string_view path, const Value& key, const Value& found) {
  engine::LogWarning("[user] save record '" + PathOf(path, key) + "' is " + found.TypeName() + " " +
                     LoggedValue(found) + ", not a table: replaced by its default");
}

}  // namespace

std::string PathOf(std::string_view path, const Value& key) {
  // The save itself has no name: key "energy" under "" gives "energy", while key "a" under
  // "energy" gives "energy.a".
  if (path.empty()) return KeyText(key);
  return std::string(path) + "." + KeyText(key);
}

TableRef Child(const TableRef& parent, const Value& key, std::string_view path) {
  Value v = parent->Get(key);
  if (v.IsTable()) return v.AsTable();
  if (!v.IsNil()) {
    LogDamaged(path, key, v);
    // Storing nil removes the damaged value, so a later read finds it absent and does not log it
    // again.
    parent->Set(key, Value());
  }
  return nullptr;
}

TableRef Ensure(const TableRef& parent, const Value& key, std::string_view path) {
  Value v = parent->Get(key);
  if (v.IsTable()) return v.AsTable();
  if (!v.IsNil()) LogDamaged(path, key, v);
  TableRef made = Table::New();
  // The new table is stored before it is returned, so what the caller writes into it lands in the
  // save.
  parent->Set(key, made);
  return made;
}

TableRef Require(const TableRef& parent, const Value& key, std::string_view path) {
  // A damaged record is logged and removed by `Child` first, so the error says "missing" and only
  // the log tells what was there.
  if (TableRef found = Child(parent, key, path)) return found;
  throw GameError("[user] save record '" + PathOf(path, key) + "' is missing");
}

std::optional<double> Number(Table& record, const Value& key, std::string_view path) {
  Value v = record.Get(key);
  if (v.IsNil()) return std::nullopt;
  if (!v.IsNumber()) KindError(path, key, v, "a number");
  return v.AsNumber();
}

std::optional<int64_t> WholeNumber(Table& record, const Value& key, std::string_view path) {
  Value v = record.Get(key);
  if (v.IsNil()) return std::nullopt;
  // The bound stays below 2^53, up to which a double holds whole numbers exactly: 1e15 passes,
  // 1e15 + 1 and 2.5 throw.
  if (!v.IsInteger() || std::fabs(v.AsNumber()) > 1e15) KindError(path, key, v, "a whole number");
  return v.AsInt();
}

bool Flag(Table& record, const Value& key) {
  return Truthy(record.Get(key));
}

std::optional<bool> OptionalFlag(Table& record, const Value& key) {
  Value v = record.Get(key);
  // Absence is tested before truthiness, so a stored false comes back as a present false; callers
  // must test presence and value separately.
  if (v.IsNil()) return std::nullopt;
  return Truthy(v);
}

}  // namespace qm::UserRecords
