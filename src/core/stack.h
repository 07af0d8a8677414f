// A last-in first-out list of values whose top is the last element. It works on a shared list, so
// it can be made over a list that lives in the save (the friend's town keeps its undo list so).
#pragma once

#include <cstddef>

#include "core/list_generator.h"
#include "core/value.h"

namespace qm {

class Stack {
 public:
  // Over the given list, or over a new empty one when none is given.
  explicit Stack(TableRef list = nullptr);

  // Appends; nil is refused with an assertion.
  void Push(Value item);
  // Removes and returns the top item; nil when empty.
  Value Pop();
  // The top item; nil when empty.
  Value Top() const;
  // Replaces the list by a new empty one (a list shared with others is left as it was).
  void Clear();
  std::size_t Size() const { return items_->Length(); }
  // The list itself.
  const TableRef& Items() const { return items_; }
  // The items from the first pushed to the top, one per call, nil after the last.
  ValueGenerator AllItems() const { return ListGenerator(items_); }

 private:
  TableRef items_;
};

}  // namespace qm
