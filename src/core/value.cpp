// The value tree: values, tables with their list and keyed parts, hooks, deep copy, path reads.
#include "core/value.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>

#include "core/address_map.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/tree_release.h"

namespace qm {

namespace {

// Whether a number truncates to a 64-bit whole number: -2^63 <= d < 2^63 (false for NaN).
bool FitsInt64(double d) {
  return d >= -9223372036854775808.0 && d < 9223372036854775808.0;
}

// A source file as the error names it: from its "src/" or "tests/" folder on.
std::string_view SourceName(std::string_view file) {
  for (std::string_view folder : {"/src/", "/tests/", "/bench/"}) {
    const std::size_t at = file.rfind(folder);
    if (at != std::string_view::npos) return file.substr(at + 1);
  }
  return file;
}

}  // namespace

bool Value::IsInteger() const {
  if (!IsNumber()) return false;
  double d = d_;
  return FitsInt64(d) && std::floor(d) == d;
}

void Value::KindError(const char* expected) const {
  throw GameError(std::string(expected) + " expected, got " + TypeName());
}

int64_t Value::AsInt(std::source_location reader) const {
  const double d = AsNumber();
  if (!FitsInt64(d)) {
    throw GameError("whole number expected, got " + FormatNumber14(d) + " (read at " +
                    std::string(SourceName(reader.file_name())) + ":" +
                    std::to_string(reader.line()) + ")");
  }
  return static_cast<int64_t>(d);
}

std::optional<bool> Value::Bool() const {
  if (IsBool()) return b_;
  return std::nullopt;
}
std::optional<double> Value::Number() const {
  if (IsNumber()) return d_;
  return std::nullopt;
}
std::optional<std::string> Value::String() const {
  if (IsString()) return s_;
  return std::nullopt;
}

const char* Value::TypeName() const {
  switch (kind()) {
    case Kind::Nil:
      return "nil";
    case Kind::Boolean:
      return "boolean";
    case Kind::Number:
      return "number";
    case Kind::String:
      return "string";
    case Kind::Table:
      return "table";
  }
  return "nil";
}

std::size_t Value::Hash() const {
  switch (kind()) {
    case Kind::Nil:
      return 0;
    case Kind::Boolean:
      return b_ ? 1 : 2;
    case Kind::Number: {
      double d = d_;
      if (d == 0) d = 0;  // -0 and 0 are one key
      uint64_t bits;
      std::memcpy(&bits, &d, sizeof bits);
      bits ^= bits >> 33;
      bits *= 0xff51afd7ed558ccdull;
      return static_cast<std::size_t>(bits ^ (bits >> 33));
    }
    case Kind::String:
      return std::hash<std::string>()(s_);
    case Kind::Table:
      return std::hash<Table*>()(t_.get());
  }
  return 0;
}

Value NormalizeKey(const Value& key) {
  if (key.IsNil()) throw GameError("table index is nil");
  if (key.IsNumber()) {
    double d = key.AsNumber();
    if (std::isnan(d)) throw GameError("table index is NaN");
    if (d == 0) return Value(0.0);
  }
  return key;
}

namespace {
// The list position a key stands for, or 0 when it is not a positive whole number.
std::size_t ListIndex(const Value& key) {
  if (!key.IsNumber()) return 0;
  double d = key.AsNumber();
  if (d >= 1 && d <= 9.0e15 && std::floor(d) == d) return static_cast<std::size_t>(d);
  return 0;
}
}  // namespace

bool Table::SameKey(const Value& a, const Value& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Value::Kind::String: {
      const std::string& x = a.s_;
      const std::string& y = b.s_;
      return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size()) == 0;
    }
    case Value::Kind::Number:
      return a.d_ == b.d_;
    case Value::Kind::Table:
      return a.t_.get() == b.t_.get();
    case Value::Kind::Boolean:
      return a.b_ == b.b_;
    case Value::Kind::Nil:
      return true;
  }
  return false;
}

const Value& ListView::at(std::size_t i) const {
  if (i >= size_) throw std::out_of_range("list position out of range");
  return data_[i];
}

// What a table keeps while its array holds more than the list part: the array positions without
// a value, and the cuts, each a run of positions that left the list part at once and walks at its
// own slot in the keyed order.
struct Table::ArrayTail {
  struct Cut {
    std::size_t from, to;  // positions; from grows as the list part takes them back
    std::size_t slot;      // its place in slots_
  };
  std::set<std::size_t> holes;
  std::vector<Cut> cuts;
  std::size_t live_cuts = 0;  // cuts with a position still past the list part

  // Drops the cuts whose positions all went back to the list, once they are the most.
  void DropSpentCuts(std::vector<Slot>& slots) {
    if (cuts.size() < 8 || cuts.size() < 2 * live_cuts) return;
    std::size_t kept = 0;
    for (Cut& c : cuts) {
      if (c.from > c.to) continue;
      slots[c.slot].value = Value(static_cast<double>(kept));
      cuts[kept++] = c;
    }
    cuts.resize(kept);
  }
};

Table::Table() = default;

Table::~Table() {
  if (array_.empty() && slots_.empty()) return;
  // A child held only here would be destroyed inside this destructor, its own children inside
  // its destructor, and so on down a chain. Instead, every child reference goes to a work list;
  // one that is the last reference to its table takes that table's children first, so each
  // table dies with no tables left in it.
  std::vector<TableRef> doomed;
  doomed.reserve(64);
  TakeChildTables(doomed);
  while (!doomed.empty()) {
    TableRef t = std::move(doomed.back());
    doomed.pop_back();
    // The last reference of its own; an owning root's count is its tree owner's, who lets go of
    // the tree itself.
    if (t.use_count() == 1 && !t->owned_root_) t->TakeChildTables(doomed);
  }
}

void Table::TakeChildTables(std::vector<TableRef>& out) {
  for (Value& v : array_)
    if (v.IsTable()) out.push_back(std::move(v.t_));
  for (Slot& s : slots_) {
    if (s.key.IsTable()) out.push_back(std::move(s.key.t_));
    if (s.value.IsTable()) out.push_back(std::move(s.value.t_));
  }
  // What is left holds no tables; emptying it now spares the destructor a second walk.
  ClearEntries();
}

TableRef Table::List(std::initializer_list<Value> values) {
  auto t = New();
  for (const auto& v : values) t->Append(v);
  return t;
}

TableRef Table::Map(std::initializer_list<std::pair<Value, Value>> entries) {
  auto t = New();
  for (const auto& [k, v] : entries) t->RawSet(k, v);
  return t;
}

namespace {
// Spreads a key's hash over all bits: the index takes its position from the low bits.
uint32_t MixedHash(const Value& key) {
  uint64_t h = key.Hash();
  h ^= h >> 32;
  h *= 0x9E3779B97F4A7C15ull;
  return static_cast<uint32_t>(h >> 32);
}
}  // namespace

// Keyed entries live in slots_ in insertion order; a removed entry keeps its slot, with a nil
// value, until the slots are compacted. A few slots are searched directly, newest first; past
// that an open-addressed index over them finds a key.
constexpr std::size_t kLinearSlots = 12;
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

std::size_t Table::Probe(const Value& key, uint32_t hash, bool& found) const {
  std::size_t mask = index_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const IndexEntry& e = index_[i];
    if (e.slot == 0) {
      found = false;
      return i;
    }
    if (e.hash == hash && SameKey(slots_[e.slot - 1].key, key)) {
      found = true;
      return i;
    }
  }
}

std::size_t Table::FindSlotIndex(const Value& key) const {
  if (index_.empty()) {
    for (std::size_t j = slots_.size(); j-- > 0;)
      if (SameKey(slots_[j].key, key)) return j;
    return kNoSlot;
  }
  bool found = false;
  std::size_t i = Probe(key, MixedHash(key), found);
  return found ? index_[i].slot - 1 : kNoSlot;
}

const Table::Slot* Table::FindSlot(const Value& key) const {
  std::size_t j = FindSlotIndex(key);
  return j == kNoSlot ? nullptr : &slots_[j];
}

Value Table::RawGet(const Value& key) const {
  if (key.IsNil()) return {};
  std::size_t i = ListIndex(key);
  if (i >= 1 && i <= array_.size() && (i <= border_ || !array_[i - 1].IsNil()))
    return array_[i - 1];
  if (hash_count_ == 0) return {};
  // -0 hashes and compares as 0; NaN is never found.
  const Slot* slot = FindSlot(key);
  if (!slot) return {};
  return slot->value;
}

Value Table::Get(const Value& key) {
  Value v = RawGet(key);
  if (v.IsNil() && hook_) {
    auto keep = hook_;  // the hook may replace itself
    return keep->Index(*this, key);
  }
  return v;
}

void Table::FrozenChange() {
  throw GameAssertion(
      "\n\nshared data changed: a table read from a data file is kept for the run "
      "and must be copied before it is changed");
}

void FreezeTree(const TableRef& root) {
  if (!root || root->frozen_) return;
  std::vector<Table*> work{root.get()};
  root->frozen_ = true;
  while (!work.empty()) {
    Table* table = work.back();
    work.pop_back();
    table->ForEachTableRef([&](const TableRef& child) {
      if (child->frozen_) return;
      child->frozen_ = true;
      work.push_back(child.get());
    });
  }
}

void Table::Set(const Value& key, Value value) {
  CheckChangeable();
  if (hook_ && RawGet(key).IsNil()) {
    auto keep = hook_;
    keep->NewIndex(*this, NormalizeKey(key), std::move(value));
    return;
  }
  RawSet(key, std::move(value));
}

void Table::RawSet(Value key, Value value) {
  CheckChangeable();
  if (key.IsNil()) throw GameError("table index is nil");
  if (key.IsNumber()) {
    double d = key.AsNumber();
    if (std::isnan(d)) throw GameError("table index is NaN");
    if (d == 0) key = Value(0.0);
  }
  std::size_t i = ListIndex(key);
  if (i >= 1 && i <= border_) {
    if (!value.IsNil())
      array_[i - 1] = std::move(value);
    else
      CutList(i);
    return;
  }
  if (i > border_ && i <= array_.size()) {
    Value& held = array_[i - 1];
    if (!held.IsNil()) {  // a position cut off from the list: a keyed entry kept in the array
      if (value.IsNil()) {
        --tail_count_;
        tail_->holes.insert(i);
      }
      held = std::move(value);
      return;
    }
    if (i == border_ + 1) {  // the hole that ends the list part
      if (value.IsNil()) return;
      held = std::move(value);
      tail_->holes.erase(i);
      border_ = i;
      AdvanceBorder();
      return;
    }
    // Any other hole: a position stored again after its removal is keyed, last in the order.
    HashSet(std::move(key), std::move(value));
    return;
  }
  if (i == border_ + 1 && !value.IsNil()) {             // just past a list with nothing after it
    if (hash_count_ > 0) HashSet(Value(key), Value());  // drop a keyed copy of the same position
    array_.push_back(std::move(value));
    border_ = i;
    AdvanceBorder();
    return;
  }
  HashSet(std::move(key), std::move(value));
}

void Table::CutList(std::size_t i) {
  if (i == array_.size()) {  // the last position, with nothing after it
    array_.pop_back();
    border_ = i - 1;
    return;
  }
  if (!tail_) tail_ = std::make_unique<ArrayTail>();
  array_[i - 1] = Value();
  tail_->holes.insert(i);
  if (i < border_) {
    // Positions i + 1 .. border_ become keyed entries, last in the keyed order.
    tail_->cuts.push_back({i + 1, border_, slots_.size()});
    ++tail_->live_cuts;
    slots_.push_back({Value(), Value(static_cast<double>(tail_->cuts.size() - 1))});
    tail_count_ += border_ - i;
  }
  border_ = i - 1;
}

void Table::AdvanceBorder() {
  for (;;) {
    if (tail_) {
      // The values after the new end of the list, up to the next hole, are list positions again.
      auto next = tail_->holes.upper_bound(border_);
      std::size_t stop = next == tail_->holes.end() ? array_.size() : *next - 1;
      tail_count_ -= stop - border_;
      border_ = stop;
    }
    if (hash_count_ == 0) break;
    std::size_t j = FindSlotIndex(Value(static_cast<double>(border_ + 1)));
    if (j == kNoSlot || slots_[j].value.IsNil()) break;
    Value v = std::move(slots_[j].value);
    slots_[j].value = Value();
    --hash_count_;
    if (border_ == array_.size()) {
      array_.push_back(std::move(v));
    } else {
      array_[border_] = std::move(v);
      tail_->holes.erase(border_ + 1);
    }
    ++border_;
  }
  if (!tail_) return;
  for (ArrayTail::Cut& cut : tail_->cuts) {
    if (cut.from > cut.to) continue;
    if (cut.to <= border_) {
      slots_[cut.slot].value = Value();  // every position of the cut is in the list again
      cut.from = cut.to + 1;
      --tail_->live_cuts;
    } else if (cut.from <= border_) {
      cut.from = border_ + 1;
    }
  }
  if (tail_->holes.empty())
    tail_.reset();  // the array is exactly the list part again
  else
    tail_->DropSpentCuts(slots_);
}

std::pair<std::size_t, std::size_t> Table::CutRange(const Slot& cut) const {
  if (!tail_) return {1, 0};
  const ArrayTail::Cut& c = tail_->cuts[static_cast<std::size_t>(cut.value.AsNumber())];
  return {std::max(c.from, border_ + 1), std::min(c.to, array_.size())};
}

bool Table::NeedsCompaction() const {
  std::size_t live = hash_count_ + (tail_ ? tail_->live_cuts : 0);
  return slots_.size() > 16 && slots_.size() > 2 * live;
}

void Table::HashSet(Value&& key, Value&& value) {
  const bool indexed = !index_.empty();
  uint32_t hash = 0;
  std::size_t entry = 0;  // with an index: the key's entry, or the free entry where it would go
  std::size_t found = kNoSlot;
  if (indexed) {
    hash = MixedHash(key);
    bool hit = false;
    entry = Probe(key, hash, hit);
    if (hit) found = index_[entry].slot - 1;
  } else {
    found = FindSlotIndex(key);
  }
  if (found != kNoSlot) {
    Slot& slot = slots_[found];
    if (!slot.value.IsNil()) {
      if (value.IsNil()) --hash_count_;
      slot.value = std::move(value);
      return;
    }
    if (value.IsNil()) return;
    // Stored again after a removal: the entry goes to the end of the order, and its new slot
    // takes the place of the removed one.
    if (!NeedsCompaction()) {
      if (indexed) index_[entry].slot = static_cast<uint32_t>(slots_.size() + 1);
      slots_.emplace_back(std::move(key), std::move(value));
      ++hash_count_;
      return;
    }
    // Otherwise the compaction below drops the removed slot first.
  }
  if (value.IsNil()) return;
  bool rebuilt = false;
  if (NeedsCompaction()) {
    Compact();
    rebuilt = true;
  }
  if (index_.empty()) {
    if (slots_.size() < kLinearSlots) {
      slots_.emplace_back(std::move(key), std::move(value));
      ++hash_count_;
      return;
    }
    BuildIndex(hash_count_ + 1);
    rebuilt = true;
  } else if ((index_used_ + 1) * 4 > index_.size() * 3) {
    Reindex(hash_count_ + 1);
    rebuilt = true;
  }
  if (rebuilt || !indexed) {
    hash = MixedHash(key);
    std::size_t mask = index_.size() - 1;
    entry = hash & mask;
    while (index_[entry].slot != 0) entry = (entry + 1) & mask;
  }
  index_[entry] = IndexEntry{static_cast<uint32_t>(slots_.size() + 1), hash};
  ++index_used_;
  slots_.emplace_back(std::move(key), std::move(value));
  ++hash_count_;
}

namespace {
// Index entries for n keys at a load of at most three quarters.
std::size_t IndexCapacity(std::size_t n) {
  std::size_t capacity = 8;
  while (capacity * 3 < n * 4 + 4) capacity *= 2;
  return capacity;
}
}  // namespace

void Table::BuildIndex(std::size_t n) {
  index_.assign(IndexCapacity(std::max(n, hash_count_)), IndexEntry{});
  index_used_ = 0;
  std::size_t mask = index_.size() - 1;
  for (std::size_t j = 0; j < slots_.size(); ++j) {
    if (slots_[j].value.IsNil() || slots_[j].key.IsNil()) continue;
    uint32_t hash = MixedHash(slots_[j].key);
    std::size_t i = hash & mask;
    while (index_[i].slot != 0) i = (i + 1) & mask;
    index_[i] = IndexEntry{static_cast<uint32_t>(j + 1), hash};
    ++index_used_;
  }
}

void Table::Reindex(std::size_t n) {
  std::size_t capacity = IndexCapacity(std::max(n, hash_count_));
  std::vector<IndexEntry> old(capacity);
  old.swap(index_);
  index_used_ = 0;
  std::size_t mask = capacity - 1;
  // Entries of removed slots are left out: a removed key is the same as an absent one.
  for (const IndexEntry& e : old) {
    if (e.slot == 0 || slots_[e.slot - 1].value.IsNil()) continue;
    std::size_t i = e.hash & mask;
    while (index_[i].slot != 0) i = (i + 1) & mask;
    index_[i] = e;
    ++index_used_;
  }
}

void Table::Compact() {
  std::vector<Slot> kept;
  kept.reserve(hash_count_ + (tail_ ? tail_->cuts.size() : 0));
  for (auto& s : slots_) {
    if (s.value.IsNil()) continue;
    if (s.key.IsNil()) tail_->cuts[static_cast<std::size_t>(s.value.AsNumber())].slot = kept.size();
    kept.push_back(std::move(s));
  }
  slots_ = std::move(kept);
  index_.clear();
  index_used_ = 0;
  if (slots_.size() >= kLinearSlots) BuildIndex(slots_.size());
}

void Table::Append(Value&& value) {
  CheckChangeable();
  if (hash_count_ == 0 && !tail_ && !value.IsNil()) {
    array_.emplace_back(std::move(value));  // no keyed entry can join the list
    ++border_;
    return;
  }
  RawSet(Value(double(border_ + 1)), std::move(value));
}

void Table::AppendAll(std::vector<Value>& values) {
  CheckChangeable();
  // A long list into an empty table: take the vector's storage as it stands.
  if (array_.empty() && hash_count_ == 0 && values.size() >= 64 &&
      std::none_of(values.begin(), values.end(), [](const Value& v) { return v.IsNil(); })) {
    array_.swap(values);
    border_ = array_.size();
    values.clear();
    return;
  }
  array_.reserve(array_.size() + values.size());
  for (Value& v : values) Append(std::move(v));
  values.clear();
}

void Table::RawSetAll(std::vector<std::pair<Value, Value>>& entries) {
  CheckChangeable();
  slots_.reserve(slots_.size() + entries.size());
  if (hash_count_ + entries.size() >= kLinearSlots) {
    std::size_t n = hash_count_ + entries.size();
    if ((n + 1) * 4 > index_.size() * 3) {
      if (index_.empty())
        BuildIndex(n);
      else
        Reindex(n);
    }
  }
  for (auto& [key, value] : entries) {
    if (key.IsString() && !value.IsNil()) {
      HashSet(std::move(key), std::move(value));  // a string is never a list position
    } else {
      RawSet(std::move(key), std::move(value));
    }
  }
  entries.clear();
}

Table::Filler::Filler(Table& table, std::size_t n_list, std::size_t n_keyed) : t_(table) {
  t_.array_.reserve(n_list);
  t_.slots_.reserve(n_keyed);
}

void Table::Filler::Finish(bool repeats, std::vector<Value>* replaced) {
  t_.border_ = t_.array_.size();
  t_.hash_count_ = t_.slots_.size();
  // A few keys are compared directly when they may repeat; more go through the index it builds.
  if (repeats || t_.slots_.size() >= kLinearSlots) t_.MergeRepeatedKeys(replaced);
}

void Table::MergeRepeatedKeys(std::vector<Value>* replaced) {
  auto give = [&](Value& into, Value& from) {
    if (replaced) replaced->push_back(std::move(into));
    into = std::move(from);
    from = Value();
  };
  bool merged = false;
  if (slots_.size() < kLinearSlots) {
    for (std::size_t j = 1; j < slots_.size(); ++j)
      for (std::size_t i = 0; i < j; ++i)
        if (!slots_[i].value.IsNil() && SameKey(slots_[i].key, slots_[j].key)) {
          give(slots_[i].value, slots_[j].value);
          merged = true;
          break;
        }
  } else {
    index_.assign(IndexCapacity(slots_.size()), IndexEntry{});
    index_used_ = 0;
    for (std::size_t j = 0; j < slots_.size(); ++j) {
      uint32_t hash = MixedHash(slots_[j].key);
      bool found = false;
      std::size_t e = Probe(slots_[j].key, hash, found);
      if (found) {
        give(slots_[index_[e].slot - 1].value, slots_[j].value);
        merged = true;
        continue;
      }
      index_[e] = IndexEntry{static_cast<uint32_t>(j + 1), hash};
      ++index_used_;
    }
  }
  if (!merged) return;
  std::erase_if(slots_, [](const Slot& s) { return s.value.IsNil(); });
  hash_count_ = slots_.size();
  index_.clear();
  index_used_ = 0;
  if (slots_.size() >= kLinearSlots) BuildIndex(slots_.size());
}

void Table::Insert(std::size_t pos, Value value) {
  CheckChangeable();
  if (value.IsNil()) return;
  if (pos < 1 || pos > border_ + 1)
    throw GameError("bad argument to 'insert' (position out of bounds)");
  if (pos == border_ + 1) {
    Append(std::move(value));
    return;
  }
  if (tail_) {
    // The list moves up into the hole that ends it.
    std::move_backward(array_.begin() + (pos - 1), array_.begin() + border_,
                       array_.begin() + (border_ + 1));
    array_[pos - 1] = std::move(value);
    tail_->holes.erase(border_ + 1);
  } else {
    array_.insert(array_.begin() + (pos - 1), std::move(value));
  }
  ++border_;
  AdvanceBorder();
}

Value Table::RemoveAt(std::size_t pos) {
  CheckChangeable();
  if (pos < 1 || pos > border_) return {};
  Value v = std::move(array_[pos - 1]);
  if (tail_) {
    // The list moves down and leaves a hole at its old end; what lies past it stays.
    std::move(array_.begin() + pos, array_.begin() + border_, array_.begin() + (pos - 1));
    array_[border_ - 1] = Value();
    tail_->holes.insert(border_);
  } else {
    array_.erase(array_.begin() + (pos - 1));
  }
  --border_;
  return v;
}

namespace {
constexpr std::size_t kCacheLine = 64;
constexpr std::size_t kPrefetchLines = 16;  // how much of a table a prefetch asks for

void PrefetchBytes(const void* p, std::size_t n) {
  const char* c = static_cast<const char*>(p);
  for (std::size_t off = 0; off < n && off < kPrefetchLines * kCacheLine; off += kCacheLine)
    __builtin_prefetch(c + off);
}
}  // namespace

void Table::PrefetchEntries() const {
  if (!array_.empty())
    PrefetchBytes(array_.data(), std::min(border_, kPrefetchLines) * sizeof(Value));
  if (!slots_.empty()) PrefetchBytes(slots_.data(), slots_.size() * sizeof(Slot));
}

void Table::PrefetchHeld(std::size_t first, std::size_t count) const {
  // The heap bytes of longer texts, and the tables held (their counts sit just before them).
  auto held = [](const Value& v) {
    if (v.IsString()) {
      __builtin_prefetch(v.s_.data());
    } else if (v.IsTable()) {
      // Its counts sit just before it; a walk also asks whether it is an owning root.
      __builtin_prefetch(reinterpret_cast<const char*>(v.t_.get()) - sizeof(void*) * 2);
      __builtin_prefetch(&v.t_->owned_root_);
    }
  };
  const std::size_t end = first + count;
  for (std::size_t i = first; i < end && i < border_; ++i) held(array_[i]);
  for (std::size_t j = std::max(first, border_) - border_; j + border_ < end && j < slots_.size();
       ++j) {
    held(slots_[j].key);
    held(slots_[j].value);
  }
}

void Table::ForEach(const std::function<void(const Value&, const Value&)>& fn) const {
  for (std::size_t i = 0; i < border_; ++i) {
    Value v = array_[i];
    fn(Value(double(i + 1)), v);
  }
  for (std::size_t j = 0; j < slots_.size(); ++j) {
    if (slots_[j].value.IsNil()) continue;
    if (!slots_[j].key.IsNil()) {
      Value k = slots_[j].key, v = slots_[j].value;
      fn(k, v);
      continue;
    }
    // A cut: its positions as they stand at each step, since fn may remove some.
    for (std::size_t p = CutRange(slots_[j]).first;; ++p) {
      if (slots_[j].value.IsNil() || p > CutRange(slots_[j]).second) break;
      if (array_[p - 1].IsNil()) continue;
      Value v = array_[p - 1];
      fn(Value(double(p)), v);
    }
  }
}

std::vector<std::pair<Value, Value>> Table::Entries() const {
  std::vector<std::pair<Value, Value>> out;
  out.reserve(Size());
  for (std::size_t i = 0; i < border_; ++i) out.emplace_back(Value(double(i + 1)), array_[i]);
  ForEachKeyed([&](const Value& k, const Value& v) { out.emplace_back(k, v); });
  return out;
}

std::vector<std::pair<Value, Value>> Table::KeyedEntries() const {
  std::vector<std::pair<Value, Value>> out;
  out.reserve(hash_count_ + tail_count_);
  ForEachKeyed([&](const Value& k, const Value& v) { out.emplace_back(k, v); });
  return out;
}

void Table::Clear() {
  CheckChangeable();
  ClearEntries();
}

void Table::Dismantle() {
  ClearEntries();
  hook_.reset();
}

void Table::ClearEntries() {
  array_.clear();
  border_ = 0;
  tail_count_ = 0;
  tail_.reset();
  slots_.clear();
  index_.clear();
  index_used_ = 0;
  hash_count_ = 0;
}

void Table::Reserve(std::size_t n_list, std::size_t n_keyed) {
  array_.reserve(n_list);
  slots_.reserve(n_keyed);
  if (n_keyed < kLinearSlots || (n_keyed + 1) * 4 <= index_.size() * 3) return;
  if (index_.empty())
    BuildIndex(n_keyed);
  else
    Reindex(n_keyed);
}

namespace {
// Copies without recursion, so a save-sized chain of nested tables cannot exhaust the stack:
// every table met for the first time gets its (empty) copy at once and is filled from a work list.
// A table that only one reference reaches is met once, so only the others are looked up among
// the tables met.
class TreeCopier {
 public:
  Value Copy(const Value& v) {
    Value out = CopyOf(v);
    while (!pending_.empty()) {
      auto [source, copy] = pending_.back();
      pending_.pop_back();
      Fill(*source, *copy);
    }
    if (!shared_ || !out.IsTable()) return out;
    // Shared tables or cycles: the copy is handed out as the owning root of its tables.
    std::vector<std::weak_ptr<Table>> tables;
    tables.reserve(copies_.size());
    for (Table* copy : copies_) tables.push_back(copy->weak_from_this());
    return OwnTree(out.AsTable(), std::move(tables));
  }

 private:
  Value CopyOf(const Value& v) {
    if (!v.IsTable()) return v;
    const TableRef& ref = v.AsTable();
    const Table* source = ref.get();
    const bool once = !source->IsOwnedRoot() && ref.use_count() == 1;
    if (!once) {
      if (Table* met = Find(source)) {
        shared_ = true;
        return Value(met->shared_from_this());
      }
    }
    TableRef copy = Table::New();
    copy->SetOrigin(source->Source(), source->Line());
    if (!once) Insert(source, copy.get());
    pending_.emplace_back(source, copy.get());
    copies_.push_back(copy.get());
    return Value(std::move(copy));
  }

  // Gives the empty copy the source's entries, their tables copied: the same list part, and the
  // keyed entries in the same order.
  void Fill(const Table& source, Table& copy) {
    const ListView list = source.ListPart();
    std::size_t keyed = 0;
    bool numbers = false;  // positions past the list part, or number keys, among the keyed entries
    source.ForEachKeyed([&](const Value& k, const Value&) {
      numbers = numbers || k.IsNumber();
      ++keyed;
    });
    if (numbers) {
      copy.Reserve(list.size(), keyed);
      for (const Value& val : list) copy.Append(CopyOf(val));
      source.ForEachKeyed(
          [&](const Value& k, const Value& val) { copy.RawSet(CopyOf(k), CopyOf(val)); });
      return;
    }
    Table::Filler fill(copy, list.size(), keyed);
    for (const Value& val : list) fill.List(CopyOf(val));
    source.ForEachKeyed(
        [&](const Value& k, const Value& val) { fill.Keyed(CopyOf(k), CopyOf(val)); });
    fill.Finish(false);  // the source's keys are each there once
  }

  // The tables met that more than one reference reaches, by their copies.
  Table* Find(const Table* source) const {
    Table* const* copy = met_.Find(source);
    return copy ? *copy : nullptr;
  }
  void Insert(const Table* source, Table* copy) { met_[source] = copy; }

  AddressMap<Table*> met_;
  std::vector<std::pair<const Table*, Table*>> pending_;
  std::vector<Table*> copies_;  // every copy made, held by the copy tree
  bool shared_ = false;
};
}  // namespace

TableRef DeepCopy(const TableRef& source) {
  if (!source) return nullptr;
  return TreeCopier().Copy(Value(source)).AsTable();
}

Value DeepCopy(const Value& source) {
  return TreeCopier().Copy(source);
}

Value GetPath(const Value& root, std::initializer_list<Value> keys) {
  Value cur = root;
  for (const auto& k : keys) {
    Table* t = cur.TablePtr();
    if (!t || k.IsNil()) return {};
    cur = t->Get(k);
  }
  return cur;
}

Value RawGetPath(const Value& root, std::initializer_list<Value> keys) {
  Value cur = root;
  for (const auto& k : keys) {
    Table* t = cur.TablePtr();
    if (!t || k.IsNil()) return {};
    cur = t->RawGet(k);
  }
  return cur;
}

}  // namespace qm
