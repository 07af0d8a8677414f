// The read-only view of loaded data: one object that presents a plain table, holds a nested view
// for every key whose value is a table, refuses every write, and is refreshed in place by later
// loads so that references to it and to its nested views show the new data. The Windows desktop
// build publishes the balance this way; the dynamic data is published this way everywhere.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>

#include "core/value.h"

namespace qm {

class BalanceView {
 public:
  // A view over the data. The nested view of a key is made when the key is first read and is the
  // same object at every later read; refreshes keep it and give it the key's new table.
  static std::shared_ptr<BalanceView> Make(TableRef data);

  BalanceView(const BalanceView&) = delete;
  BalanceView& operator=(const BalanceView&) = delete;

  // The plain table presented now.
  const TableRef& data() const { return data_; }
  // The nested view for the key when its value is a table, else nullptr.
  std::shared_ptr<const BalanceView> Nested(const Value& key) const;
  // The data's own value for the key (the plain table for a table value); nil when absent.
  Value RawValue(const Value& key) const;
  // Length of the data's list part.
  std::size_t Length() const;
  // Walks the data's own entries; the values met are the plain tables, not the nested views.
  void ForEach(const std::function<void(const Value&, const Value&)>& fn) const;
  // Every write fails with "Trying to write into write-protected table!" and changes nothing.
  [[noreturn]] void Set(const Value& key, Value value) const;

  // Makes the new table the presented data; every nested view made so far gets its key's new table.
  // A key that no longer holds a table (a number now, or gone) loses its nested view and reads as
  // the new data's value, as a freshly published table would.
  void Refresh(TableRef data);

 private:
  BalanceView() = default;

  TableRef data_;
  mutable std::unordered_map<Value, std::shared_ptr<BalanceView>, ValueHash> nested_;
};

}  // namespace qm
