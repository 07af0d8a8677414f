// The dynamic value tree: every save, balance table, layout, string table and data record of the
// game is a tree of `Value`s. A `Value` is nil, a boolean, a number (double), a string of bytes or
// a shared reference to a `Table`.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm {

class Table;
using TableRef = std::shared_ptr<Table>;

class Value {
 public:
  enum class Kind : uint8_t { Nil, Boolean, Number, String, Table };

  Value() noexcept {}
  Value(std::nullptr_t) noexcept {}
  Value(bool b) noexcept : kind_(Kind::Boolean) { b_ = b; }
  template <class N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>, int> = 0>
  Value(N n) noexcept : kind_(Kind::Number) {
    d_ = static_cast<double>(n);
  }
  Value(const char* s) { Emplace(s); }
  Value(std::string s) { Emplace(std::move(s)); }
  Value(std::string_view s) { Emplace(s); }
  Value(TableRef t) noexcept {
    if (!t) return;
    new (&t_) TableRef(std::move(t));
    kind_ = Kind::Table;
  }

  Value(const Value& other) { CopyFrom(other); }
  // A value moved from is nil.
  Value(Value&& other) noexcept { TakeFrom(other); }
  Value& operator=(const Value& other) {
    if (this == &other) return *this;
    if (kind_ == Kind::Table) {
      // Letting go of a table may let go of the value being copied: copy it first.
      Value copy(other);
      Reset();
      TakeFrom(copy);
    } else {
      Reset();
      CopyFrom(other);
    }
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    if (kind_ == Kind::Table) {
      Value taken(std::move(other));
      Reset();
      TakeFrom(taken);
    } else {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  ~Value() { Reset(); }

  Kind kind() const { return kind_; }
  bool IsNil() const { return kind_ == Kind::Nil; }
  bool IsBool() const { return kind_ == Kind::Boolean; }
  bool IsNumber() const { return kind_ == Kind::Number; }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsTable() const { return kind_ == Kind::Table; }
  // A number with no fraction part that a 64-bit whole number holds.
  bool IsInteger() const;

  // Checked accessors: raise a GameError naming the expected kind when the value is another kind.
  bool AsBool() const {
    if (IsBool()) return b_;
    KindError("boolean");
  }
  double AsNumber() const {
    if (IsNumber()) return d_;
    KindError("number");
  }
  const std::string& AsString() const {
    if (IsString()) return s_;
    KindError("string");
  }
  const TableRef& AsTable() const {
    if (IsTable()) return t_;
    KindError("table");
  }
  // The number as a whole number (truncated toward zero); raises when not a number, and when the
  // number lies beyond the 64-bit range (or is not a number at all), naming the reader's line.
  int64_t AsInt(std::source_location reader = std::source_location::current()) const;

  // Lenient accessors: nothing when the value is another kind.
  std::optional<bool> Bool() const;
  std::optional<double> Number() const;
  std::optional<std::string> String() const;
  Table* TablePtr() const { return IsTable() ? t_.get() : nullptr; }  // nullptr unless a table

  // The kind's name as the game prints it: "nil", "boolean", "number", "string", "table".
  const char* TypeName() const;

  // Raw equality: numbers by value, strings by bytes, tables by identity.
  friend bool operator==(const Value& a, const Value& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
      case Kind::Nil:
        return true;
      case Kind::Boolean:
        return a.b_ == b.b_;
      case Kind::Number:
        return a.d_ == b.d_;
      case Kind::String:
        return a.s_ == b.s_;
      case Kind::Table:
        return a.t_.get() == b.t_.get();
    }
    return false;
  }
  friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

  std::size_t Hash() const;

 private:
  template <class S>
  void Emplace(S&& s) {
    new (&s_) std::string(std::forward<S>(s));
    kind_ = Kind::String;
  }
  // Copies a nil, a boolean or a number; false, with nothing done, for a string or a table.
  bool CopyScalar(const Value& other) noexcept {
    switch (other.kind_) {
      case Kind::Nil:
        break;
      case Kind::Boolean:
        b_ = other.b_;
        break;
      case Kind::Number:
        d_ = other.d_;
        break;
      case Kind::String:
      case Kind::Table:
        return false;
    }
    kind_ = other.kind_;
    return true;
  }
  void CopyFrom(const Value& other) {
    if (CopyScalar(other)) return;
    if (other.kind_ == Kind::String)
      new (&s_) std::string(other.s_);
    else
      new (&t_) TableRef(other.t_);
    kind_ = other.kind_;
  }
  // Takes the other's content and leaves it nil.
  void TakeFrom(Value& other) noexcept {
    if (!CopyScalar(other)) {
      if (other.kind_ == Kind::String) {
        new (&s_) std::string(std::move(other.s_));
        other.s_.~basic_string();
      } else {
        new (&t_) TableRef(std::move(other.t_));
        other.t_.~TableRef();
      }
      kind_ = other.kind_;
    }
    other.kind_ = Kind::Nil;
  }
  // Lets go of the content; the value is nil after.
  void Reset() noexcept {
    if (kind_ == Kind::String)
      s_.~basic_string();
    else if (kind_ == Kind::Table)
      t_.~TableRef();
    kind_ = Kind::Nil;
  }
  // Raises the GameError of an accessor that found another kind.
  [[noreturn]] void KindError(const char* expected) const;

  friend class Table;  // moves child tables out when a table is destroyed
  union {
    bool b_;
    double d_;
    std::string s_;
    TableRef t_;
  };
  Kind kind_ = Kind::Nil;
};

// Truthiness as the game has it. Only nil and false are false; 0 and "" are true.
inline bool IsNil(const Value& v) {
  return v.IsNil();
}
inline bool IsTrue(const Value& v) {
  return v.IsBool() && v.AsBool();
}  // exactly true
inline bool IsFalse(const Value& v) {
  return v.IsBool() && !v.AsBool();
}  // exactly false
inline bool Truthy(const Value& v) {
  return !v.IsNil() && !IsFalse(v);
}

struct ValueHash {
  std::size_t operator()(const Value& v) const { return v.Hash(); }
};

// A table's optional hook, like a metatable: `Get` of a key the table does not hold asks `Index`;
// `Set` of a key the table does not hold goes to `NewIndex`. `RawGet` and `RawSet` bypass it.
// A hook stays on the table that carries it: not on child tables, deep copies or files.
class TableHook {
 public:
  virtual ~TableHook() = default;
  virtual Value Index(Table& table, const Value& key) = 0;
  virtual void NewIndex(Table& table, const Value& key, Value value) = 0;
};

// The list part of a table as a read-only sequence: position i at index i - 1. It converts to a
// std::vector<Value> (a copy) where one is wanted. A change of the table invalidates it.
class ListView {
 public:
  using value_type = Value;
  using size_type = std::size_t;
  using const_iterator = const Value*;
  using iterator = const Value*;
  using const_reverse_iterator = std::reverse_iterator<const Value*>;
  using reverse_iterator = const_reverse_iterator;

  ListView(const Value* data, std::size_t size) : data_(data), size_(size) {}

  const Value* begin() const { return data_; }
  const Value* end() const { return data_ + size_; }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  const Value* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Value& operator[](std::size_t i) const { return data_[i]; }
  // Raises std::out_of_range past the end, as std::vector::at does.
  const Value& at(std::size_t i) const;
  const Value& front() const { return data_[0]; }
  const Value& back() const { return data_[size_ - 1]; }

  operator std::vector<Value>() const { return std::vector<Value>(begin(), end()); }
  friend bool operator==(const ListView& a, const std::vector<Value>& b) {
    return a.size_ == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  const Value* data_;
  std::size_t size_;
};

// A table of entries. The list part holds positions 1, 2, 3 ... up to the first position without
// a value; every other entry is keyed and iterates in insertion order. Storing nil removes.
//
// Storing nil inside the list leaves a hole in the array instead of moving the positions after it:
// the list part ends before the hole (its length is kept, not searched), and the positions after
// it walk as keyed entries at the place in the keyed order where they were cut off, as if they had
// been moved there. Closing the hole makes them list positions again. Either way a change costs
// the same however long the list is.
class Table : public std::enable_shared_from_this<Table> {
 public:
  Table();
  // Lets go of child tables one by one, so a long chain of tables never exhausts the stack.
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  static TableRef New() { return std::make_shared<Table>(); }
  // A table with a list part of the given values.
  static TableRef List(std::initializer_list<Value> values);
  // A table of keyed entries, in the given order.
  static TableRef Map(std::initializer_list<std::pair<Value, Value>> entries);

  // Through the hook.
  Value Get(const Value& key);
  void Set(const Value& key, Value value);
  // Past the hook.
  Value RawGet(const Value& key) const;
  void RawSet(Value key, Value value);
  bool Has(const Value& key) const { return !RawGet(key).IsNil(); }

  // Length of the list part.
  std::size_t Length() const { return border_; }
  // Number of entries, list part included.
  std::size_t Size() const { return border_ + tail_count_ + hash_count_; }
  bool Empty() const { return Size() == 0; }
  // Appends to the list part (the game's table.insert(t, v)).
  void Append(Value&& value);
  void Append(const Value& value) { Append(Value(value)); }
  // Inserts at a list position (1-based), moving later elements up.
  void Insert(std::size_t pos, Value value);
  // Removes a list position (1-based), moving later elements down; returns what was there.
  Value RemoveAt(std::size_t pos);

  // The list part, position i at index i - 1.
  ListView ListPart() const { return ListView(array_.data(), border_); }

  // Calls fn(key, value) for every entry: the list part in order, then keyed entries in
  // insertion order. Setting existing keys (to nil as well) during the walk is allowed.
  void ForEach(const std::function<void(const Value&, const Value&)>& fn) const;
  // Every entry as pairs, in the same order as ForEach.
  std::vector<std::pair<Value, Value>> Entries() const;
  // The keyed (non-list) entries only, in insertion order.
  std::vector<std::pair<Value, Value>> KeyedEntries() const;
  // Calls fn(key, value) for every keyed (non-list) entry in insertion order, by reference and
  // without copies. The walk must not change the table.
  template <class Fn>
  void ForEachKeyed(Fn&& fn) const {
    for (const Slot& s : slots_) {
      if (s.value.IsNil()) continue;
      if (!s.key.IsNil()) {
        fn(s.key, s.value);
        continue;
      }
      auto [from, to] = CutRange(s);
      for (std::size_t p = from; p <= to; ++p)
        if (!array_[p - 1].IsNil()) fn(Value(static_cast<double>(p)), array_[p - 1]);
    }
  }
  void Clear();
  // Lets go of every entry and the hook, frozen or not: the end of a table that nothing reaches
  // any more (the release of a tree's unreachable tables).
  void Dismantle();

  // Calls fn(ref) for every reference to a table that this table holds, as a key or a value,
  // the positions cut off from the list included. The walk must not change the table.
  template <class Fn>
  void ForEachTableRef(Fn&& fn) const {
    for (const Value& v : array_)
      if (v.IsTable()) fn(v.t_);
    for (const Slot& s : slots_) {
      if (s.key.IsTable()) fn(s.key.t_);
      if (s.value.IsTable()) fn(s.value.t_);
    }
  }

  // Ask the processor to bring into the cache, ahead of a walk that knows what comes next, the
  // table's entries; and then what entries `first` to `first + count - 1` hold (the bytes of
  // longer texts, the tables), the list part counting first and the keyed slots after it.
  void PrefetchEntries() const;
  void PrefetchHeld(std::size_t first, std::size_t count) const;

  // Whether the table was handed out as the owning root of a tree (see tree_release.h): then a
  // reference to it may count towards its tree's owner rather than towards the table.
  bool IsOwnedRoot() const { return owned_root_; }

  // Where the data reader found the table: the number of its read among the run's data sources
  // (see SourceOf in data_text.h) and the line of the text where the table opens; 0 and 0 for a
  // table made otherwise. A deep copy keeps both, so that errors about data name the place
  // wherever the data went.
  uint16_t Source() const { return source_; }
  uint32_t Line() const { return line_; }
  void SetOrigin(uint16_t source, uint32_t line) {
    source_ = source;
    line_ = line;
  }

  TableHook* hook() const { return hook_.get(); }
  void SetHook(std::shared_ptr<TableHook> hook) {
    CheckChangeable();
    hook_ = std::move(hook);
  }

  // A frozen table is data shared for the whole run (a data unit read once): any change of it,
  // its entries or its hook raises a GameAssertion. See FreezeTree.
  bool IsFrozen() const { return frozen_; }

  // Reserves room for n list elements and m keyed entries.
  void Reserve(std::size_t n_list, std::size_t n_keyed);

  // Bulk building, for readers that gather a table's entries before storing them: the values are
  // moved out (the vectors are left empty) with room reserved once, and a long list going into an
  // empty table keeps its storage. AppendAll is Append of each value in order; RawSetAll is RawSet
  // of each pair in order, a later pair replacing an earlier one with the same key.
  void AppendAll(std::vector<Value>& values);
  void RawSetAll(std::vector<std::pair<Value, Value>>& entries);

  // Fills an empty table in one go, for readers that hold a table's entries: list values and
  // keyed entries are made in place, in the order given (room for the given counts is made
  // first; more may follow); Finish checks the keys (a later entry for a key gives its value to
  // the earlier one, which keeps its place) and builds the index. Keys must not be numbers,
  // values not nil.
  class Filler {
   public:
    Filler(Table& table, std::size_t n_list, std::size_t n_keyed);
    template <class V>
    void List(V&& value) {
      t_.array_.emplace_back(std::forward<V>(value));
    }
    template <class K, class V>
    void Keyed(K&& key, V&& value) {
      t_.slots_.emplace_back(std::forward<K>(key), std::forward<V>(value));
    }
    // `repeats`: whether a key may come twice; false spares a few keys the search. The values
    // that later entries replace go to `replaced` when it is given, instead of being let go.
    void Finish(bool repeats, std::vector<Value>* replaced = nullptr);

   private:
    Table& t_;
  };

 private:
  // A keyed entry, or (with a nil key) the place in the keyed order of array positions cut off
  // from the list: its value is then the number of the cut in tail_->cuts.
  struct Slot {
    Slot() = default;
    template <class K, class V>
    Slot(K&& k, V&& v) : key(std::forward<K>(k)), value(std::forward<V>(v)) {}
    Value key;
    Value value;  // nil marks a removed slot
  };
  // An entry of the open-addressed index over the slots: the slot's position + 1 (0 marks a free
  // entry) and the low bits of the key's mixed hash, which also give the entry's home position.
  struct IndexEntry {
    uint32_t slot = 0;
    uint32_t hash = 0;
  };
  struct ArrayTail;
  // Raw key equality, as operator== but without the general visit.
  static bool SameKey(const Value& a, const Value& b);
  // Position in index_ of the entry for key (found), or of the free entry where it would go.
  std::size_t Probe(const Value& key, uint32_t hash, bool& found) const;
  // The newest slot of a key (live or removed): its position, or (size_t)-1; and the same as a
  // pointer, or nullptr.
  std::size_t FindSlotIndex(const Value& key) const;
  const Slot* FindSlot(const Value& key) const;
  void HashSet(Value&& key, Value&& value);
  bool NeedsCompaction() const;
  void Compact();
  // Builds the index from the slots, with room for at least n keys.
  void BuildIndex(std::size_t n);
  // Regrows the index from its own entries, with room for at least n keys.
  void Reindex(std::size_t n);
  // Gives the value of a slot whose key an earlier slot holds to that slot, and drops it; the
  // value it replaces goes to `replaced` when that is given.
  void MergeRepeatedKeys(std::vector<Value>* replaced = nullptr);
  // Moves every table held by this table (key or value) into out, then empties the table.
  void TakeChildTables(std::vector<TableRef>& out);
  // Clear without the frozen check.
  void ClearEntries();
  // Raises the GameAssertion of a change of a frozen table.
  void CheckChangeable() const {
    if (frozen_) FrozenChange();
  }
  [[noreturn]] static void FrozenChange();
  // The positions of a cut slot that are still past the list part: from..to (empty when from >
  // to). Some of them may be holes.
  std::pair<std::size_t, std::size_t> CutRange(const Slot& cut) const;
  // Stores nil at list position i.
  void CutList(std::size_t i);
  // After the list part grew to border_: takes in the array positions and keyed entries that
  // continue it.
  void AdvanceBorder();

  std::vector<Value> array_;         // positions 1..size(); past border_ it may hold holes
  std::size_t border_ = 0;           // the list part is positions 1..border_
  std::size_t tail_count_ = 0;       // values in array_ past the list part
  std::unique_ptr<ArrayTail> tail_;  // only while array_ holds more than the list part
  std::vector<Slot> slots_;
  std::vector<IndexEntry> index_;  // empty (a few slots, searched directly) or a power of two
  std::size_t index_used_ = 0;     // entries in use, removed slots included
  std::size_t hash_count_ = 0;     // live keyed slots
  std::shared_ptr<TableHook> hook_;
  bool owned_root_ = false;
  bool frozen_ = false;
  // In the room the flags above leave, so that a table takes no more memory.
  uint16_t source_ = 0;
  uint32_t line_ = 0;

  friend TableRef OwnTree(const TableRef& root, std::vector<std::weak_ptr<Table>> tables);
  friend void FreezeTree(const TableRef& root);
};

// Freezes the table and every table it reaches (keys and values), so that the tree can be shared
// by every reader for the run; a reader that must change it works on a DeepCopy, which is never
// frozen.
void FreezeTree(const TableRef& root);

// Normalises a key: a whole-number double is one key with its integer (-0 becomes 0). Raises a
// GameError for a nil or NaN key.
Value NormalizeKey(const Value& key);

// A new tree with the same structure and values and no hooks; shared tables stay shared and cycles
// stay cycles within the copy, which then comes as an owning root (see tree_release.h).
TableRef DeepCopy(const TableRef& source);
Value DeepCopy(const Value& source);

// Nil-safe path read: follows keys through tables (with their hooks) and gives nil as soon as a
// step is not a table or finds nothing.
Value GetPath(const Value& root, std::initializer_list<Value> keys);
// Raw variant that does not run hooks.
Value RawGetPath(const Value& root, std::initializer_list<Value> keys);

}  // namespace qm
