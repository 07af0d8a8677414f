// Auto-creating and change hooks of the live save.
#include "game/store/save_hooks.h"

#include <utility>

#include "core/error.h"
#include "game/store/save_layout.h"

namespace qm::SaveHooks {

namespace {

// Turns reads and writes of keys missing from a save table into table creation or prefixed storage
// with change notices. Both ChangeHook methods map the key through StoredKey first, so a value
// written under a plain name is found again under the same stored key. Raw access is used
// throughout, which keeps the hooks from calling themselves.
bool IsStoredForm(const std::string& text) {
  return text.rfind(SaveLayout::kStoredPrefix, 0) == 0;
}

// Coins and stamps read as 0 when the save holds none.
bool IsCurrencyKey(const Value& key) {
  return key.IsString() && (key.AsString() == "money" || key.AsString() == "premium_money");
}

}  // namespace

std::optional<std::string> StoredKey(const Value& key) {
  if (key.IsString()) {
    if (IsStoredForm(key.AsString())) return std::nullopt;
    return SaveLayout::kStoredPrefix + key.AsString();
  }
  if (key.IsInteger()) return SaveLayout::kStoredPrefix + std::to_string(key.AsInt());
  return std::nullopt;
}

// The new table is stored before it is returned, so what the caller puts into it stays in the
// save.
Value AutoCreateHook::Index(Table& table, const Value& key) {
  TableRef created = Table::New();
  table.RawSet(key, created);
  return created;
}

void AutoCreateHook::NewIndex(Table& table, const Value& key, Value value) {
  table.RawSet(key, std::move(value));
}

ChangeHook::ChangeHook(ChangeDelegate* delegate, std::string table_name)
    : delegate_(delegate), table_name_(std::move(table_name)) {}

Value ChangeHook::Index(Table& table, const Value& key) {
  std::optional<std::string> stored = StoredKey(key);
  if (!stored) return Value();
  Value value = table.RawGet(*stored);
  // The zero is stored with a raw write, so a mere read sends no notice.
  if (value.IsNil() && IsCurrencyKey(key)) {
    value = 0;
    table.RawSet(*stored, value);
  }
  return value;
}

void ChangeHook::NewIndex(Table& table, const Value& key, Value value) {
  std::optional<std::string> stored = StoredKey(key);
  if (!stored) {  // a stored-form key itself, or a key with no stored form: a direct write
    table.RawSet(key, std::move(value));
    return;
  }
  Value old = table.RawGet(*stored);
  // A first write of 50 coins is thus reported as a change from 0 to 50, not from nil.
  if (old.IsNil() && IsCurrencyKey(key)) old = 0;
  // Stored before the delegate runs, so a listener that reads the key back gets the new value.
  table.RawSet(*stored, value);
  // Dropping the two prefix characters turns "__7" into "7", so key 7 in table "energy" is
  // reported as "energy.7".
  const std::string& name = key.IsString() ? key.AsString() : stored->substr(2);
  std::string notice = table_name_.empty() ? name : table_name_ + "." + name;
  (*delegate_)(std::move(notice), std::move(old), std::move(value));
}

std::shared_ptr<TableHook> CreateAutoCreateMT() {
  return std::make_shared<AutoCreateHook>();
}

std::shared_ptr<TableHook> CreateChangeMT(ChangeDelegate* delegate,
                                          std::optional<std::string> table_name) {
  Assert(delegate != nullptr);
  Assert(table_name.has_value());
  return std::make_shared<ChangeHook>(delegate, std::move(*table_name));
}

}  // namespace qm::SaveHooks
