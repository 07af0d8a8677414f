// A first-in first-out list: the front item is the first of `Items()`. Screens queue their
// dialogs on it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"

namespace qm {

template <class T>
class Queue {
 public:
  Queue() = default;
  virtual ~Queue() = default;

  // Into an empty queue the item goes first whatever the position; otherwise it goes to the
  // position (1 to size + 1) and the items from there on move back.
  virtual void Insert(T item, std::size_t position) {
    if (items_.empty()) {
      items_.push_back(std::move(item));
      return;
    }
    Assert(position >= 1 && position <= items_.size() + 1,
           "bad argument #2 to 'insert' (position out of bounds)");
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position - 1), std::move(item));
  }

  virtual void Push(T item) { items_.push_back(std::move(item)); }

  // Removes and returns the front item; nothing when empty.
  std::optional<T> Pop() {
    if (items_.empty()) return std::nullopt;
    std::optional<T> front(std::move(items_.front()));
    items_.erase(items_.begin());
    return front;
  }

  // The front item; nothing when empty.
  std::optional<T> Top() const {
    if (items_.empty()) return std::nullopt;
    return items_.front();
  }

  // Removes and returns the last item; nothing when empty.
  std::optional<T> Last() {
    if (items_.empty()) return std::nullopt;
    std::optional<T> back(std::move(items_.back()));
    items_.pop_back();
    return back;
  }

  // The item at a position from 1; a position outside 1 to size is an assertion.
  T& At(std::size_t index) {
    Assert(index >= 1 && index <= items_.size(),
           "Queue index out of range: " + std::to_string(index));
    return items_[index - 1];
  }
  const T& At(std::size_t index) const { return const_cast<Queue*>(this)->At(index); }

  std::size_t Size() const { return items_.size(); }
  void Clear() { items_.clear(); }

  std::vector<T>& Items() { return items_; }
  const std::vector<T>& Items() const { return items_; }

 private:
  std::vector<T> items_;
};

}  // namespace qm
