// Operations on the game's tables: list searches and counts, shuffling with the game's random
// generator, walks over lists and keys, key lists, list differences, generators, sorted pairs and
// the optional call `dotry`. A list is the run of elements at 1, 2, 3 ... up to the first gap;
// nothing after a gap is seen. The number helpers are in math_utils.h (namespace qm::gmath).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/list_generator.h"
#include "core/value.h"
#include "game/common/utils/math_utils.h"

namespace qm {

namespace table {

// The position of the first list element equal to value, or nothing.
std::optional<std::size_t> find(const TableRef& t, const Value& value);
// Shuffles the list in place (Fisher-Yates with the game's random generator).
void shuffle(const TableRef& t);
// The number of list elements equal to value.
std::size_t count(const TableRef& t, const Value& value);
// Calls func with each list element in order; func is required.
void iterate(const TableRef& t, const std::function<void(const Value&)>& func);
// Calls func with each key of the table, in no defined order; func is required.
void kiterate(const TableRef& t, const std::function<void(const Value&)>& func);
// The number of keys of the whole table, list part included.
std::size_t size(const TableRef& t);
// A new list of the table's keys; sorted ascending when do_sort (the keys must then be all numbers
// or all strings; strings compare by bytes).
TableRef keys(const TableRef& t, bool do_sort = false);
// A new list of the elements of t2 that `find` does not find in t1, in t2's order, repeats kept.
TableRef diff(const TableRef& t1, const TableRef& t2);
// Each call gives the next key of the table, nil once all were given. Keys are those present at
// creation; a key removed in the meantime is skipped.
ValueGenerator kgenerator(const TableRef& t);
// Each call gives the next list element from 1 on, nil after the last (the live list is read).
ValueGenerator generator(const TableRef& t);

// Natural ascending order of two keys: numbers by value, strings by bytes. Raises a GameError
// for keys that cannot be compared.
bool NaturalLess(const Value& a, const Value& b);

}  // namespace table

// Whether a comes before b; receives the table so that it can compare values.
using PairOrder = std::function<bool(const TableRef& t, const Value& a, const Value& b)>;

// The (key, value) pairs of a table in sorted key order. Keys are collected and sorted when it is
// made; each value is read from the table (through its hook) when its step is reached.
class SortedPairs {
 public:
  SortedPairs(TableRef t, const PairOrder& order);

  class iterator {
   public:
    using value_type = std::pair<Value, Value>;
    using difference_type = std::ptrdiff_t;
    iterator(const SortedPairs* owner, std::size_t i) : owner_(owner), i_(i) {}
    value_type operator*() const;
    iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }

   private:
    const SortedPairs* owner_;
    std::size_t i_;
  };

  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, keys_.size()); }
  const std::vector<Value>& keys() const { return keys_; }

 private:
  TableRef table_;
  std::vector<Value> keys_;
};

// Sorted pairs of t, by `order` when given, else in natural ascending key order.
SortedPairs spairs(const TableRef& t, const PairOrder& order = nullptr);

namespace table_detail {
template <class T>
struct FirstOf {
  using type = T;
  static T take(T&& v) { return std::move(v); }
};
template <class... T>
struct FirstOf<std::tuple<T...>> {
  using type = std::tuple_element_t<0, std::tuple<T...>>;
  static type take(std::tuple<T...>&& v) { return std::get<0>(std::move(v)); }
};
template <class A, class B>
struct FirstOf<std::pair<A, B>> {
  using type = A;
  static A take(std::pair<A, B>&& v) { return std::move(v.first); }
};
}  // namespace table_detail

// Calls f with the arguments when f is present and gives its first result (the first element of
// a tuple or pair); when f is absent (an empty function or a null pointer) calls nothing and gives
// nothing. A callable without result gives nothing either way.
template <class F, class... A>
auto dotry(F&& f, A&&... args) {
  using R = std::invoke_result_t<F&, A...>;
  constexpr bool can_be_absent = std::is_constructible_v<bool, const std::decay_t<F>&>;
  if constexpr (std::is_void_v<R>) {
    if constexpr (can_be_absent) {
      if (!static_cast<bool>(f)) return;
    }
    std::invoke(f, std::forward<A>(args)...);
  } else {
    using First = table_detail::FirstOf<std::decay_t<R>>;
    using Out = std::optional<typename First::type>;
    if constexpr (can_be_absent) {
      if (!static_cast<bool>(f)) return Out{};
    }
    return Out{First::take(std::decay_t<R>(std::invoke(f, std::forward<A>(args)...)))};
  }
}

}  // namespace qm
