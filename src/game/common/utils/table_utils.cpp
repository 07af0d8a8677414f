// Operations on the game's tables.
#include "game/common/utils/table_utils.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "core/random.h"

namespace qm {

namespace table {

// Searches, reorders and walks tables through two views: the list functions see only the list
// part, while the key functions go through all entries. Positions count from 1 but ListPart() is
// indexed from 0, hence the shifts by one. The key lists, kgenerator and SortedPairs collect their
// keys first and work from that copy, and NaturalLess is the default order for sorting them.
std::optional<std::size_t> find(const TableRef& t, const Value& value) {
  Assert(t != nullptr);
  const auto& list = t->ListPart();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return i + 1;
  return std::nullopt;
}

void shuffle(const TableRef& t) {
  Assert(t != nullptr);
  // Each pass settles position n with a pick from the first n elements, then leaves it alone. k
  // may equal n; without that, orders that keep an element in place could not come up.
  for (std::size_t n = t->Length(); n >= 2; --n) {
    const auto k = static_cast<std::size_t>(Random::NextInt(1, static_cast<int64_t>(n)));
    if (k == n) continue;
    Value at_n = t->RawGet(n);
    t->RawSet(n, t->RawGet(k));
    t->RawSet(k, std::move(at_n));
  }
}

std::size_t count(const TableRef& t, const Value& value) {
  Assert(t != nullptr);
  const auto& list = t->ListPart();
  return static_cast<std::size_t>(std::count(list.begin(), list.end(), value));
}

void iterate(const TableRef& t, const std::function<void(const Value&)>& func) {
  Assert(t != nullptr);
  Assert(static_cast<bool>(func));
  // Reads the live list: func may change it.
  for (std::size_t i = 1; i <= t->Length(); ++i) {
    // Copied rather than referenced, because func may change the list and leave a reference
    // dangling.
    const Value element = t->ListPart()[i - 1];
    func(element);
  }
}

void kiterate(const TableRef& t, const std::function<void(const Value&)>& func) {
  Assert(t != nullptr);
  Assert(static_cast<bool>(func));
  for (const auto& [key, value] : t->Entries()) func(key);
}

std::size_t size(const TableRef& t) {
  Assert(t != nullptr);
  return t->Size();
}

bool NaturalLess(const Value& a, const Value& b) {
  if (a.IsNumber() && b.IsNumber()) return a.AsNumber() < b.AsNumber();
  if (a.IsString() && b.IsString()) return a.AsString() < b.AsString();
  if (a.kind() == b.kind())
    throw GameError(std::string("attempt to compare two ") + a.TypeName() + " values");
  throw GameError(std::string("attempt to compare ") + a.TypeName() + " with " + b.TypeName());
}

TableRef keys(const TableRef& t, bool do_sort) {
  Assert(t != nullptr);
  std::vector<Value> found;
  found.reserve(t->Size());
  for (const auto& [key, value] : t->Entries()) found.push_back(key);
  // A NaturalLess error leaves through the sort before the result table is made. A single key is
  // not compared, so it passes whatever its kind.
  if (do_sort) std::stable_sort(found.begin(), found.end(), NaturalLess);
  auto out = Table::New();
  out->Reserve(found.size(), 0);
  for (auto& k : found) out->Append(std::move(k));
  return out;
}

TableRef diff(const TableRef& t1, const TableRef& t2) {
  Assert(t1 != nullptr && t2 != nullptr);
  auto out = Table::New();
  // With t1 {1, 2} and t2 {2, 3, 3} the result is {3, 3}. Each element searches t1 from the start,
  // so the cost grows with the product of the two lengths.
  for (const Value& v : t2->ListPart())
    if (!find(t1, v)) out->Append(v);
  return out;
}

ValueGenerator kgenerator(const TableRef& t) {
  Assert(t != nullptr);
  std::vector<Value> snapshot;
  snapshot.reserve(t->Size());
  for (const auto& [key, value] : t->Entries()) snapshot.push_back(key);
  return [t, snapshot = std::move(snapshot), i = std::size_t{0}]() mutable -> Value {
    while (i < snapshot.size()) {
      const Value& key = snapshot[i++];
      // Tested at each call: if b is removed after a was given from the keys a, b, c, the next
      // call gives c.
      if (t->Has(key)) return key;
    }
    return Value();
  };
}

ValueGenerator generator(const TableRef& t) {
  return ListGenerator(t);
}

}  // namespace table

SortedPairs::SortedPairs(TableRef t, const PairOrder& order) : table_(std::move(t)) {
  Assert(table_ != nullptr);
  keys_.reserve(table_->Size());
  for (const auto& [key, value] : table_->Entries()) keys_.push_back(key);
  if (order) {
    // The order must be strict, false for equal keys, as std::stable_sort requires. Keys that tie
    // keep the sequence in which Entries gave them.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [&](const Value& a, const Value& b) { return order(table_, a, b); });
  } else {
    std::stable_sort(keys_.begin(), keys_.end(), table::NaturalLess);
  }
}

SortedPairs::iterator::value_type SortedPairs::iterator::operator*() const {
  // The iterator holds only a pointer to its SortedPairs, which must outlive it.
  const Value& key = owner_->keys_[i_];
  return {key, owner_->table_->Get(key)};
}

SortedPairs spairs(const TableRef& t, const PairOrder& order) {
  return SortedPairs(t, order);
}

}  // namespace qm
