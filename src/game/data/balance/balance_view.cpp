// The read-only view of loaded data and its refresh in place.
#include "game/data/balance/balance_view.h"

#include <vector>

#include "core/error.h"
#include "game/data/balance/balance_access.h"

namespace qm {

namespace {

bool IsUsableKey(const Value& key) {
  if (key.IsNil()) return false;
  if (key.IsNumber()) {
    const double d = key.AsNumber();
    return d == d;  // not NaN
  }
  return true;
}

}  // namespace

std::shared_ptr<BalanceView> BalanceView::Make(TableRef data) {
  std::shared_ptr<BalanceView> view(new BalanceView());
  view->data_ = data ? std::move(data) : Table::New();
  return view;
}

std::shared_ptr<const BalanceView> BalanceView::Nested(const Value& key) const {
  if (!IsUsableKey(key)) return nullptr;
  const Value normal = NormalizeKey(key);
  if (auto it = nested_.find(normal); it != nested_.end()) return it->second;
  // A nested view is made the first time its key is read, over the data's table of the moment.
  Value value = data_->RawGet(normal);
  if (!value.IsTable()) return nullptr;
  std::shared_ptr<BalanceView> nested(new BalanceView());
  nested->data_ = value.AsTable();
  nested_.emplace(normal, nested);
  return nested;
}

Value BalanceView::RawValue(const Value& key) const {
  if (!IsUsableKey(key)) return Value();
  return data_->RawGet(key);
}

std::size_t BalanceView::Length() const {
  return data_->Length();
}

void BalanceView::ForEach(const std::function<void(const Value&, const Value&)>& fn) const {
  data_->ForEach(fn);
}

void BalanceView::Set(const Value&, Value) const {
  throw GameError(Balance::kWriteProtected);
}

void BalanceView::Refresh(TableRef data) {
  // Every nested view made so far is refreshed with its key's new table, or dropped when the key
  // holds no table any more; the others are made when first read. An explicit stack keeps deep
  // data off the call stack.
  std::vector<std::pair<BalanceView*, TableRef>> pending;
  pending.emplace_back(this, data ? std::move(data) : Table::New());
  while (!pending.empty()) {
    auto [view, table] = std::move(pending.back());
    pending.pop_back();
    view->data_ = std::move(table);
    for (auto it = view->nested_.begin(); it != view->nested_.end();) {
      Value value = view->data_->RawGet(it->first);
      if (!value.IsTable()) {
        it = view->nested_.erase(it);
        continue;
      }
      pending.emplace_back(it->second.get(), value.AsTable());
      ++it;
    }
  }
}

}  // namespace qm
