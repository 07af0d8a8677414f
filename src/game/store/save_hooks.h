// The hooks of the live save's tables. The auto-creating hook gives every read of a missing key a
// new empty table stored under that key (`ho_scenes`, `queue`). The change hook keeps keys the
// table does not hold under the stored form "__" + key and calls its delegate with (notice key,
// old value, new value) on every write through such a key (the root, `energy`, `experience`).
// A key the table holds under its own name is read and written directly, without a notice.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/delegate.h"
#include "core/value.h"

namespace qm::SaveHooks {

// (notice key, old value, new value): "money", "energy.value", "experience.level" ...
using ChangeDelegate = Delegate<std::string, Value, Value>;

// The stored form of a key: "__" + a text key, "__" + the decimal text of a whole-number key;
// nothing for other keys (they are kept as they are) and for a key already in stored form.
std::optional<std::string> StoredKey(const Value& key);

class AutoCreateHook : public TableHook {
 public:
  Value Index(Table& table, const Value& key) override;
  void NewIndex(Table& table, const Value& key, Value value) override;
};

class ChangeHook : public TableHook {
 public:
  // The delegate must outlive every write through the hook (both live in the current run).
  ChangeHook(ChangeDelegate* delegate, std::string table_name);
  Value Index(Table& table, const Value& key) override;
  void NewIndex(Table& table, const Value& key, Value value) override;
  const std::string& table_name() const { return table_name_; }

 private:
  ChangeDelegate* delegate_;
  std::string table_name_;
};

std::shared_ptr<TableHook> CreateAutoCreateMT();
// A change hook for one delegate and one table name ("" for the root, "energy", "experience").
// Both must be given (assertion "\n\nnil value passed.").
std::shared_ptr<TableHook> CreateChangeMT(ChangeDelegate* delegate,
                                          std::optional<std::string> table_name);

}  // namespace qm::SaveHooks
