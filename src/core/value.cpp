// The value tree: values, tables with their list and keyed parts, hooks, deep copy, path reads.
#include "core/value.h"

#include <cmath>
#include <cstring>

#include "core/error.h"

namespace qm {

Value::Value(TableRef t) {
  if (t) v_ = std::move(t);
}

bool Value::IsInteger() const {
  if (!IsNumber()) return false;
  double d = std::get<double>(v_);
  return std::isfinite(d) && std::floor(d) == d;
}

namespace {
[[noreturn]] void KindError(const char* expected, const Value& got) {
  throw GameError(std::string(expected) + " expected, got " + got.TypeName());
}
}  // namespace

bool Value::AsBool() const {
  if (!IsBool()) KindError("boolean", *this);
  return std::get<bool>(v_);
}
double Value::AsNumber() const {
  if (!IsNumber()) KindError("number", *this);
  return std::get<double>(v_);
}
const std::string& Value::AsString() const {
  if (!IsString()) KindError("string", *this);
  return std::get<std::string>(v_);
}
const TableRef& Value::AsTable() const {
  if (!IsTable()) KindError("table", *this);
  return std::get<TableRef>(v_);
}
int64_t Value::AsInt() const { return static_cast<int64_t>(AsNumber()); }

std::optional<bool> Value::Bool() const {
  if (IsBool()) return std::get<bool>(v_);
  return std::nullopt;
}
std::optional<double> Value::Number() const {
  if (IsNumber()) return std::get<double>(v_);
  return std::nullopt;
}
std::optional<std::string> Value::String() const {
  if (IsString()) return std::get<std::string>(v_);
  return std::nullopt;
}
Table* Value::TablePtr() const { return IsTable() ? std::get<TableRef>(v_).get() : nullptr; }

const char* Value::TypeName() const {
  switch (kind()) {
    case Kind::Nil: return "nil";
    case Kind::Boolean: return "boolean";
    case Kind::Number: return "number";
    case Kind::String: return "string";
    case Kind::Table: return "table";
  }
  return "nil";
}

std::size_t Value::Hash() const {
  switch (kind()) {
    case Kind::Nil: return 0;
    case Kind::Boolean: return std::get<bool>(v_) ? 1 : 2;
    case Kind::Number: {
      double d = std::get<double>(v_);
      if (d == 0) d = 0;  // -0 and 0 are one key
      return std::hash<double>()(d);
    }
    case Kind::String: return std::hash<std::string>()(std::get<std::string>(v_));
    case Kind::Table: return std::hash<Table*>()(std::get<TableRef>(v_).get());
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

Value Table::RawGet(const Value& key) const {
  if (key.IsNil()) return {};
  std::size_t i = ListIndex(key);
  if (i >= 1 && i <= array_.size()) return array_[i - 1];
  if (hash_count_ == 0) return {};
  Value k = key;
  if (k.IsNumber()) {
    double d = k.AsNumber();
    if (std::isnan(d)) return {};
    if (d == 0) k = Value(0.0);
  }
  auto it = index_.find(k);
  if (it == index_.end()) return {};
  return slots_[it->second].value;
}

Value Table::Get(const Value& key) {
  Value v = RawGet(key);
  if (v.IsNil() && hook_) {
    auto keep = hook_;  // the hook may replace itself
    return keep->Index(*this, key);
  }
  return v;
}

void Table::Set(const Value& key, Value value) {
  if (hook_ && RawGet(key).IsNil()) {
    auto keep = hook_;
    keep->NewIndex(*this, NormalizeKey(key), std::move(value));
    return;
  }
  RawSet(key, std::move(value));
}

void Table::RawSet(const Value& key_in, Value value) {
  Value key = NormalizeKey(key_in);
  std::size_t i = ListIndex(key);
  if (i >= 1 && i <= array_.size()) {
    if (!value.IsNil()) {
      array_[i - 1] = std::move(value);
      return;
    }
    // Cutting the list at i: later elements become keyed entries.
    std::vector<Value> tail(std::make_move_iterator(array_.begin() + i),
                            std::make_move_iterator(array_.end()));
    array_.resize(i - 1);
    for (std::size_t j = 0; j < tail.size(); ++j) HashSet(Value(double(i + 1 + j)), std::move(tail[j]));
    return;
  }
  if (i == array_.size() + 1 && !value.IsNil()) {
    if (hash_count_ > 0) HashSet(key, Value());  // drop a keyed copy of the same position
    array_.push_back(std::move(value));
    MigrateFromHash();
    return;
  }
  HashSet(key, std::move(value));
}

void Table::HashSet(const Value& key, Value value) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    Slot& slot = slots_[it->second];
    if (value.IsNil()) {
      slot.value = Value();
      index_.erase(it);
      --hash_count_;
    } else {
      slot.value = std::move(value);
    }
    return;
  }
  if (value.IsNil()) return;
  if (slots_.size() > 16 && slots_.size() > 2 * hash_count_) Compact();
  index_.emplace(key, slots_.size());
  slots_.push_back(Slot{key, std::move(value)});
  ++hash_count_;
}

void Table::MigrateFromHash() {
  while (hash_count_ > 0) {
    Value next(double(array_.size() + 1));
    auto it = index_.find(next);
    if (it == index_.end()) return;
    Value v = std::move(slots_[it->second].value);
    slots_[it->second].value = Value();
    index_.erase(it);
    --hash_count_;
    array_.push_back(std::move(v));
  }
}

void Table::Compact() {
  std::vector<Slot> kept;
  kept.reserve(hash_count_);
  for (auto& s : slots_)
    if (!s.value.IsNil()) kept.push_back(std::move(s));
  slots_ = std::move(kept);
  index_.clear();
  for (std::size_t j = 0; j < slots_.size(); ++j) index_.emplace(slots_[j].key, j);
}

void Table::Append(Value value) { RawSet(Value(double(array_.size() + 1)), std::move(value)); }

void Table::Insert(std::size_t pos, Value value) {
  if (value.IsNil()) return;
  if (pos < 1 || pos > array_.size() + 1) throw GameError("bad argument to 'insert' (position out of bounds)");
  if (pos == array_.size() + 1) {
    Append(std::move(value));
    return;
  }
  array_.insert(array_.begin() + (pos - 1), std::move(value));
  MigrateFromHash();
}

Value Table::RemoveAt(std::size_t pos) {
  if (pos < 1 || pos > array_.size()) return {};
  Value v = std::move(array_[pos - 1]);
  array_.erase(array_.begin() + (pos - 1));
  return v;
}

void Table::ForEach(const std::function<void(const Value&, const Value&)>& fn) const {
  for (std::size_t i = 0; i < array_.size(); ++i) {
    Value v = array_[i];
    fn(Value(double(i + 1)), v);
  }
  for (std::size_t j = 0; j < slots_.size(); ++j) {
    if (slots_[j].value.IsNil()) continue;
    Value k = slots_[j].key, v = slots_[j].value;
    fn(k, v);
  }
}

std::vector<std::pair<Value, Value>> Table::Entries() const {
  std::vector<std::pair<Value, Value>> out;
  out.reserve(Size());
  for (std::size_t i = 0; i < array_.size(); ++i) out.emplace_back(Value(double(i + 1)), array_[i]);
  for (const auto& s : slots_)
    if (!s.value.IsNil()) out.emplace_back(s.key, s.value);
  return out;
}

std::vector<std::pair<Value, Value>> Table::KeyedEntries() const {
  std::vector<std::pair<Value, Value>> out;
  out.reserve(hash_count_);
  for (const auto& s : slots_)
    if (!s.value.IsNil()) out.emplace_back(s.key, s.value);
  return out;
}

void Table::Clear() {
  array_.clear();
  slots_.clear();
  index_.clear();
  hash_count_ = 0;
}

void Table::Reserve(std::size_t n_list, std::size_t n_keyed) {
  array_.reserve(n_list);
  slots_.reserve(n_keyed);
  index_.reserve(n_keyed);
}

namespace {
Value CopyInto(const Value& v, std::unordered_map<const Table*, TableRef>& seen) {
  const Table* src = v.TablePtr();
  if (!src) return v;
  auto it = seen.find(src);
  if (it != seen.end()) return it->second;
  auto copy = Table::New();
  seen.emplace(src, copy);
  copy->Reserve(src->Length(), src->Size() - src->Length());
  src->ForEach([&](const Value& k, const Value& val) {
    copy->RawSet(CopyInto(k, seen), CopyInto(val, seen));
  });
  return copy;
}
}  // namespace

TableRef DeepCopy(const TableRef& source) {
  if (!source) return nullptr;
  std::unordered_map<const Table*, TableRef> seen;
  return CopyInto(Value(source), seen).AsTable();
}

Value DeepCopy(const Value& source) {
  std::unordered_map<const Table*, TableRef> seen;
  return CopyInto(source, seen);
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
