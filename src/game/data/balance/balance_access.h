// Reading the balance: the node type every getter of `Balance` reads through (a plain table on
// phone builds, the read-only view on the Windows desktop build), the published root, and the
// conventions the getters share: the "Default" fallback rows, the device class, the first scene
// mode, mastery-level lists, the release-version filter and the failure texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/value.h"

namespace qm {

class BalanceView;

namespace Balance {

// The message of a check that names none.
inline constexpr const char* kAssertionFailed = "assertion failed!";
// The error of any write into the read-only view.
inline constexpr const char* kWriteProtected = "Trying to write into write-protected table!";
// The key of the fallback rows (`DefaultValue`).
inline constexpr const char* kDefaultKey = "Default";
// The scene mode whose values apply when a scene has no mode (`HOMode.Day`).
inline constexpr int kHOModeDay = 2;

// A node of the balance data: nil, a plain value, a plain table, or a node of the read-only view.
// Every getter reads the same way whichever it holds. Held across an update, a view node shows the
// new data (it is the same view, refreshed in place); a plain node keeps the data it was taken
// from.
class Ref {
 public:
  Ref() = default;
  explicit Ref(Value value);
  explicit Ref(std::shared_ptr<const BalanceView> view);

  // The entry under the key: the nested view for a table under a view, else the plain value; nil
  // when this node is not a table or has no such entry.
  Ref Get(const Value& key) const;
  Ref operator[](const Value& key) const { return Get(key); }
  // Follows the keys; nil as soon as a step finds nothing.
  Ref Path(std::initializer_list<Value> keys) const;
  bool Has(const Value& key) const { return !Get(key).IsNil(); }

  bool IsNil() const;
  bool IsTable() const;  // a plain table or a view
  bool IsView() const { return view_ != nullptr; }
  bool IsNumber() const { return value_.IsNumber(); }  // a view node is a table, never these
  bool IsString() const { return value_.IsString(); }
  bool IsBool() const { return value_.IsBool(); }
  // The game's truthiness: only nil and false are false.
  bool Truthy() const;
  bool IsTrue() const { return qm::IsTrue(value_); }    // exactly true
  bool IsFalse() const { return qm::IsFalse(value_); }  // exactly false

  // Lenient accessors: nothing when the node is another kind.
  std::optional<double> Number() const { return value_.Number(); }
  std::optional<int64_t> Int() const;  // a whole number only
  std::optional<std::string> String() const { return value_.String(); }
  std::optional<bool> Bool() const { return value_.Bool(); }
  // Checked accessors: raise a GameError naming the expected kind.
  double AsNumber() const { return value_.AsNumber(); }
  int64_t AsInt(std::source_location reader = std::source_location::current()) const {
    return value_.AsInt(reader);
  }
  const std::string& AsString() const { return value_.AsString(); }
  bool AsBool() const { return value_.AsBool(); }

  // The plain value: for a view node, the plain table it presents now. Hand this out where a
  // caller wants a Value; it is shared with the loaded data, so callers do not change it.
  Value Raw() const;
  // The plain table presented now; nullptr when the node is not a table.
  TableRef PlainTable() const;
  // Length of the list part of the data presented now (0 for a non-table).
  std::size_t Length() const;
  // The data's own entries (list part in order, then keyed entries), values as nodes: under a view
  // a table value is its nested view, so it stays read-only.
  std::vector<std::pair<Value, Ref>> Entries() const;
  // The list part, positions 1 .. Length.
  std::vector<Ref> List() const;
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const auto& [key, value] : Entries()) fn(key, value);
  }

  // A plain table takes the write; a view refuses it with kWriteProtected and changes nothing.
  void Set(const Value& key, Value value) const;

  // True when both nodes are the same table or view object (or equal plain values).
  bool SameNode(const Ref& other) const;
  const std::shared_ptr<const BalanceView>& view() const { return view_; }

 private:
  Value value_;  // nil for a view node, which always reads the view's current data
  std::shared_ptr<const BalanceView> view_;
};

// The published balance data; nil before the first load.
Ref Data();
// Data().Get(name) and Data().Path(keys).
Ref Key(std::string_view name);
Ref At(std::initializer_list<Value> path);

// --- fallback rows ("Default")

// Record rule: the id's record when the table has one, else the "Default" record. A field is then
// read from the chosen record only.
Ref RecordRule(const Ref& table, const Value& id);
// Field rule: the field (a path inside the record) of the id's record when that record has it,
// else the same field of the "Default" record.
Ref FieldRule(const Ref& table, const Value& id, std::initializer_list<Value> field);
// Field rule for a list by level: the entry at `index` of the id's record's list `field` when it
// has that entry, else the entry of the "Default" record's list.
Ref FieldRuleAt(const Ref& table, const Value& id, const Value& field, int64_t index);
// Own only: the id's record alone (nil when absent).
Ref OwnOnly(const Ref& table, const Value& id);

// --- device class, platform

// "smartphone" or "tablet", from the device profile.
std::string DeviceClass();
// table[DeviceClass()].
Ref ForDevice(const Ref& table);
// True on the Windows desktop build (the device profile's platform is "windows").
bool IsPC();

// --- scene modes

// The first member of a scene's mode list (a list table or a list); nothing for nil or empty.
std::optional<Value> FirstMode(const Value& modes);
std::optional<Value> FirstMode(const std::vector<int>& modes);
// The first member, or Day when the list is empty.
Value FirstModeOrDay(const Value& modes);
Value FirstModeOrDay(const std::vector<int>& modes);

// --- mastery levels

// The list position of a mastery level where level 0 reads as 1 (an absent level also reads 1).
int64_t MasteryIndex(std::optional<int64_t> level);
// The entry of a list by mastery level, level 0 reading entry 1.
Ref ByMasteryLevel(const Ref& list, std::optional<int64_t> level);
// A level clamped into 1 .. length (1 when the list is empty).
int64_t ClampIndex(int64_t level, std::size_t length);

// --- release versions

// The running game version: the value set here, else the settings file's game.version, else
// "1.0.0".
std::string RunningGameVersion();
void SetRunningGameVersion(std::optional<std::string> version);
// True when the version is absent, is no version text, or is not newer than the running version.
bool IsProperVersion(std::optional<std::string_view> version);
// The same for a record's `update_ver` node (nil or a non-text counts as absent).
bool IsProperVersion(const Ref& update_ver);

// --- checks and failures

// Raises a GameAssertion with the message when the condition is false (the nil-value text by
// default).
void Check(bool condition, std::string_view message = kNilValuePassed);
// A check that names no message: raises kAssertionFailed.
void CheckPlain(bool condition);
// The node when it is not nil, else a GameAssertion with the message.
Ref Require(const Ref& node, std::string_view message);
// A data error of the balance (a key the getter needs is missing or has the wrong kind): raises a
// GameError "[balance] " + what.
[[noreturn]] void DataError(std::string_view what);
// The same about the entry under the key of a table node, named by its place where the data was
// read from a file: "[balance] <file>:<line> (<fragment>:<line>): " + what (the line of the
// entry, or of the table when the entry is missing; the fragment where the balance file names
// it, see PlaceOf in data_text.h).
[[noreturn]] void DataErrorAt(const Ref& table, const Value& key, std::string_view what);

// --- writing into the loaded data

// Stores a value into the loaded data in memory (also under the Windows desktop view, whose data
// it changes directly); the next load replaces it. The path's tables must exist.
void StoreInLoadedData(std::initializer_list<Value> path, Value value);

// --- validation of a downloaded copy

// A check of a candidate balance table before it may replace the user copy: the error text, or
// nothing when the data is usable. Getter modules register theirs at start-up.
using Validator = std::function<std::optional<std::string>(const Ref& root)>;
void AddValidator(std::string name, Validator validator);
// A validator that requires each key path to hold a value.
void AddRequiredKeys(std::string name, std::vector<std::vector<std::string>> paths);
// Runs the built-in checks (a table with a `revision` number) and every registered validator;
// the first error, or nothing.
std::optional<std::string> Validate(const Ref& root);

// The state of the access layer: the published root, the version setting and the validators.
struct State {
  Ref published;
  std::optional<std::string> game_version;
  std::vector<std::pair<std::string, Validator>> validators;
};

// For the loader only: makes a node the published data.
void Publish(Ref root);

}  // namespace Balance

// A new plain table copying a table or a view (a view's current data), recursively; it shares no
// table with the source and may be changed freely. Nil or a non-table gives nullptr.
TableRef BalanceDeepCopy(const Balance::Ref& source);

}  // namespace qm
