// The value stack.
#include "core/stack.h"

#include <utility>

#include "core/error.h"

namespace qm {

// Push and Pop change the end of the shared table's list in place, so its other holders see each
// change until Clear.
Stack::Stack(TableRef list) : items_(list ? std::move(list) : Table::New()) {}

void Stack::Push(Value item) {
  Assert(!item.IsNil(), "\n\nNill value passed.");
  items_->Append(std::move(item));
}

Value Stack::Pop() {
  if (items_->Length() == 0) return Value();
  // The length is also the last 1-based position.
  return items_->RemoveAt(items_->Length());
}

Value Stack::Top() const {
  if (items_->Length() == 0) return Value();
  return items_->ListPart().back();
}

void Stack::Clear() {
  items_ = Table::New();
}

}  // namespace qm
