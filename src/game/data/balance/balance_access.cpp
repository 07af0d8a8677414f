// The balance node, the published root and the reading conventions shared by every getter.
#include "game/data/balance/balance_access.h"

#include "core/data_text.h"
#include "core/run.h"
#include "engine/device.h"
#include "engine/settings_file.h"
#include "game/data/balance/balance_revision.h"
#include "game/data/balance/balance_view.h"
#include "game/data/version/in_game_version.h"

namespace qm::Balance {

namespace {

// Wraps balance data in nodes that read alike whether a plain table or a read-only view lies
// beneath, and builds the getters' shared lookups on them. Publish installs a root; Data returns
// it, and Key and At start from there, with nil nodes carrying misses along instead of failing.
// The root, version setting and validators live in one State held by the run, and a separate
// Revision counter rises when the root is replaced or StoreInLoadedData writes into it. Validate
// judges a candidate root without publishing it, and BalanceDeepCopy gives a caller its own tables
// to change.
State& S() {
  return Run().Get<State>();
}

const char* const kFallbackVersion = "1.0.0";

}  // namespace

// --- Ref

Ref::Ref(Value value) : value_(std::move(value)) {}

// A null view leaves both members empty, so the node simply reads as nil.
Ref::Ref(std::shared_ptr<const BalanceView> view) : view_(std::move(view)) {}

Ref Ref::Get(const Value& key) const {
  if (view_) {
    Value value = view_->RawValue(key);
    // A table found under a view is handed on as a nested view, never as the raw table, which
    // would accept writes.
    if (value.IsTable()) return Ref(view_->Nested(key));
    return Ref(std::move(value));
  }
  Table* t = value_.TablePtr();
  if (!t || key.IsNil()) return Ref();
  // NaN is the one number unequal to itself; such a key can match no entry, so the lookup ends
  // here.
  if (key.IsNumber() && key.AsNumber() != key.AsNumber()) return Ref();
  return Ref(t->RawGet(key));
}

Ref Ref::Path(std::initializer_list<Value> keys) const {
  Ref node = *this;
  for (const Value& key : keys) {
    // Stops early once nothing is left to follow. An empty key list returns this node itself.
    if (node.IsNil()) break;
    node = node.Get(key);
  }
  return node;
}

bool Ref::IsNil() const {
  return !view_ && value_.IsNil();
}

bool Ref::IsTable() const {
  return view_ != nullptr || value_.IsTable();
}

bool Ref::Truthy() const {
  return view_ != nullptr || qm::Truthy(value_);
}

std::optional<int64_t> Ref::Int() const {
  // Numbers with a fraction give nothing instead of being rounded, and so does a view node, whose
  // value_ stays nil.
  if (!value_.IsInteger()) return std::nullopt;
  return value_.AsInt();
}

Value Ref::Raw() const {
  if (view_) return Value(view_->data());
  return value_;
}

TableRef Ref::PlainTable() const {
  if (view_) return view_->data();
  return value_.IsTable() ? value_.AsTable() : nullptr;
}

std::size_t Ref::Length() const {
  if (view_) return view_->Length();
  Table* t = value_.TablePtr();
  return t ? t->Length() : 0;
}

std::vector<std::pair<Value, Ref>> Ref::Entries() const {
  std::vector<std::pair<Value, Ref>> out;
  TableRef t = PlainTable();
  if (!t) return out;
  out.reserve(t->Size());
  t->ForEach([&](const Value& key, const Value& value) {
    if (view_ && value.IsTable()) {
      // Where the view supplies no nested view, the entry falls through and is added as a plain
      // node.
      if (auto nested = view_->Nested(key)) {
        out.emplace_back(key, Ref(std::move(nested)));
        return;
      }
    }
    out.emplace_back(key, Ref(value));
  });
  return out;
}

std::vector<Ref> Ref::List() const {
  std::vector<Ref> out;
  const std::size_t n = Length();
  out.reserve(n);
  // List positions start at 1, and going through Get keeps table entries under a view wrapped.
  for (std::size_t i = 1; i <= n; ++i) out.push_back(Get(Value(i)));
  return out;
}

void Ref::Set(const Value& key, Value value) const {
  if (view_) view_->Set(key, std::move(value));
  Table* t = value_.TablePtr();
  if (!t) throw GameError("attempt to index a " + std::string(value_.TypeName()) + " value");
  t->RawSet(key, std::move(value));
}

bool Ref::SameNode(const Ref& other) const {
  // Views compare by object identity, so a view node never equals a plain node, even one holding
  // the table that the view presents.
  if (view_ || other.view_) return view_ == other.view_;
  return value_ == other.value_;
}

// --- the published root

Ref Data() {
  return S().published;
}

void Publish(Ref root) {
  S().published = std::move(root);
  // The counter must rise with each new root, so that code comparing PublishedRevision with a
  // remembered number notices the change.
  ++Run().Get<Revision>().count;
}

std::uint64_t PublishedRevision() {
  return Run().Get<Revision>().count;
}

Ref Key(std::string_view name) {
  return Data().Get(Value(name));
}

Ref At(std::initializer_list<Value> path) {
  return Data().Path(path);
}

// --- fallback rows

Ref RecordRule(const Ref& table, const Value& id) {
  // The choice is made once for the whole record. With an own row {a: 1} and a Default row {a: 5,
  // b: 7}, reading b from the result gives nil, while FieldRule would give 7.
  Ref own = table.Get(id);
  if (!own.IsNil()) return own;
  return table.Get(Value(kDefaultKey));
}

Ref FieldRule(const Ref& table, const Value& id, std::initializer_list<Value> field) {
  // A missing record and a record lacking the field look the same here, because Path on a nil node
  // stays nil.
  Ref own = table.Get(id).Path(field);
  if (!own.IsNil()) return own;
  return table.Get(Value(kDefaultKey)).Path(field);
}

Ref FieldRuleAt(const Ref& table, const Value& id, const Value& field, int64_t index) {
  const Value position(index);
  // The fallback works per position: if the id's list has 3 entries, index 4 comes from the
  // Default list while 1 to 3 stay its own.
  Ref own = table.Get(id).Get(field).Get(position);
  if (!own.IsNil()) return own;
  return table.Get(Value(kDefaultKey)).Get(field).Get(position);
}

Ref OwnOnly(const Ref& table, const Value& id) {
  return table.Get(id);
}

// --- device class, platform

std::string DeviceClass() {
  return engine::IsSmartphone() ? engine::kSmartphoneClass : engine::kTabletClass;
}

Ref ForDevice(const Ref& table) {
  return table.Get(Value(DeviceClass()));
}

bool IsPC() {
  return engine::Device().platform == "windows";
}

// --- scene modes

std::optional<Value> FirstMode(const Value& modes) {
  Table* t = modes.TablePtr();
  if (!t || t->Length() == 0) return std::nullopt;
  return t->RawGet(Value(1));
}

std::optional<Value> FirstMode(const std::vector<int>& modes) {
  if (modes.empty()) return std::nullopt;
  return Value(modes.front());
}

Value FirstModeOrDay(const Value& modes) {
  return FirstMode(modes).value_or(Value(kHOModeDay));
}

Value FirstModeOrDay(const std::vector<int>& modes) {
  return FirstMode(modes).value_or(Value(kHOModeDay));
}

// --- mastery levels

int64_t MasteryIndex(std::optional<int64_t> level) {
  // Only an absent level and 0 are mapped to 1; other values, negative ones included, pass through
  // unchanged, unlike in ClampIndex.
  if (!level || *level == 0) return 1;
  return *level;
}

Ref ByMasteryLevel(const Ref& list, std::optional<int64_t> level) {
  return list.Get(Value(MasteryIndex(level)));
}

int64_t ClampIndex(int64_t level, std::size_t length) {
  // An empty list is treated as having length 1, so the result is at least 1. With length 5, level
  // 0 gives 1 and level 9 gives 5.
  const int64_t top = length == 0 ? 1 : static_cast<int64_t>(length);
  if (level < 1) return 1;
  return level > top ? top : level;
}

// --- release versions

std::string RunningGameVersion() {
  const State& s = S();
  // A value set by SetRunningGameVersion wins even when it is an empty text, whereas an empty
  // entry in the settings file is skipped. Passing nullopt to the setter brings the settings file
  // back into play.
  if (s.game_version) return *s.game_version;
  if (auto configured = engine::Settings().Get("game", "version");
      configured && !configured->empty())
    return *configured;
  return kFallbackVersion;
}

void SetRunningGameVersion(std::optional<std::string> version) {
  S().game_version = std::move(version);
}

bool IsProperVersion(std::optional<std::string_view> version) {
  if (!version) return true;
  auto key = InGameVersion::Create(*version);
  if (!key) return true;  // not a version text: callers pass none for it
  auto running = InGameVersion::Create(std::string_view(RunningGameVersion()));
  // A running version that cannot be parsed filters nothing out.
  if (!running) return true;
  // Only a strictly newer version is refused; one equal to the running version passes.
  return !(*key > *running);
}

bool IsProperVersion(const Ref& update_ver) {
  if (!update_ver.IsString()) return true;
  return IsProperVersion(std::optional<std::string_view>(update_ver.AsString()));
}

// --- checks and failures

void Check(bool condition, std::string_view message) {
  if (!condition) throw GameAssertion(std::string(message));
}

void CheckPlain(bool condition) {
  if (!condition) throw GameAssertion(kAssertionFailed);
}

Ref Require(const Ref& node, std::string_view message) {
  Check(!node.IsNil(), message);
  return node;
}

void DataError(std::string_view what) {
  throw GameError("[balance] " + std::string(what));
}

void DataErrorAt(const Ref& table, const Value& key, std::string_view what) {
  const TableRef plain = table.PlainTable();
  // DataError does not return, so `plain` is known to be non-null when it is dereferenced below.
  if (!plain) DataError(what);
  DataError(PlacedError(*plain, key, what));
}

// --- writing into the loaded data

void StoreInLoadedData(std::initializer_list<Value> path, Value value) {
  // An empty path has no last key, and `path.end() - 1` below would point before the list.
  Check(path.size() > 0);
  TableRef table = Data().PlainTable();
  if (!table) DataError("no balance data is loaded");
  const Value* last = path.end() - 1;
  // Walks to the table that holds the last key. For the path a, b, c it steps through a and b,
  // then writes c; a single key writes straight into the root. A failed step throws before
  // anything is stored.
  for (const Value* key = path.begin(); key != last; ++key) {
    Value next = table->RawGet(*key);
    if (!next.IsTable()) DataError("no table on the path to the stored value");
    table = next.AsTable();
  }
  table->RawSet(*last, std::move(value));
  ++Run().Get<Revision>().count;
}

// --- validation

void AddValidator(std::string name, Validator validator) {
  Check(static_cast<bool>(validator));
  auto& list = S().validators;
  for (auto& entry : list) {
    // Registering a name again replaces the check in its old position, so a repeated start-up adds
    // no duplicates and the running order stays the same.
    if (entry.first == name) {
      entry.second = std::move(validator);
      return;
    }
  }
  list.emplace_back(std::move(name), std::move(validator));
}

void AddRequiredKeys(std::string name, std::vector<std::vector<std::string>> paths) {
  AddValidator(std::move(name),
               [paths = std::move(paths)](const Ref& root) -> std::optional<std::string> {
                 for (const auto& path : paths) {
                   Ref node = root;
                   std::string text;
                   for (const auto& key : path) {
                     // Builds the dotted path as it descends, so the error names the first key
                     // that is absent: for a, b, c with b absent it reads "missing key 'a.b'".
                     text += text.empty() ? key : "." + key;
                     node = node.Get(Value(key));
                     if (node.IsNil()) return "missing key '" + text + "'";
                   }
                 }
                 return std::nullopt;
               });
}

std::optional<std::string> Validate(const Ref& root) {
  if (!root.IsTable()) return std::string("the data is not a table");
  // Tested before the registered validators, which can therefore count on a table with a numeric
  // `revision`.
  if (!root.Get(Value("revision")).IsNumber()) return std::string("no 'revision' number");
  // Validators may be added while one runs; walk a copy.
  auto validators = S().validators;
  for (const auto& [name, validator] : validators) {
    if (auto error = validator(root)) return name + ": " + *error;
  }
  return std::nullopt;
}

}  // namespace qm::Balance

namespace qm {

namespace {

Value CopyValue(const Value& value, std::size_t depth);

TableRef CopyTable(const Table& source, std::size_t depth) {
  // Bounds the recursion, so a table that contains itself ends in an error instead of exhausting
  // the stack. The top table has depth 0, and depth 200 is still accepted.
  if (depth > 200) throw GameError("BalanceDeepCopy: the data nests too deep");
  TableRef copy = Table::New();
  // Carries over the source name and line, so the copy still tells where its data was read.
  copy->SetOrigin(source.Source(), source.Line());
  copy->Reserve(source.Length(), source.Size() - source.Length());
  source.ForEach([&](const Value& key, const Value& value) {
    copy->RawSet(key, CopyValue(value, depth + 1));
  });
  return copy;
}

Value CopyValue(const Value& value, std::size_t depth) {
  // Tables go back through CopyTable, one call per reference, so a table reachable by two keys
  // becomes two separate copies.
  if (Table* t = value.TablePtr()) return Value(CopyTable(*t, depth));
  return value;
}

}  // namespace

TableRef BalanceDeepCopy(const Balance::Ref& source) {
  TableRef table = source.PlainTable();
  if (!table) return nullptr;
  return CopyTable(*table, 0);
}

}  // namespace qm
