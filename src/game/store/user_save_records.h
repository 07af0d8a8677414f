// Reading and making the records of a save tree, for the profile's record families and every other
// module that keeps a record in the save. A save may come from outside (a visited friend's copy, an
// old or damaged file): a record (a table) found holding another kind of value is damaged; it is
// logged with its path and its value, so that the log keeps it, and removed, so that it reads as
// absent and the next write makes it anew (its default: an empty table). A number field of the
// wrong kind is a GameError naming its path. Never a crash; flags read with the game's truthiness.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::UserRecords {

// The child table under the key: nullptr when absent or damaged (a damaged one is logged and
// removed). `path` is where the parent lies in the save ("" for the save itself), for the log.
TableRef Child(const TableRef& parent, const Value& key, std::string_view path);
// The same, created empty (and stored) when absent or damaged: the one get-or-create of a record.
TableRef Ensure(const TableRef& parent, const Value& key, std::string_view path);
// The same as Child; a GameError when absent or damaged.
TableRef Require(const TableRef& parent, const Value& key, std::string_view path);

// A number field: nothing when absent; a GameError when another kind.
std::optional<double> Number(Table& record, const Value& key, std::string_view path);
// A whole-number field: nothing when absent; a GameError when not a whole number.
std::optional<int64_t> WholeNumber(Table& record, const Value& key, std::string_view path);
// A flag: the stored value's truthiness (absent is false).
bool Flag(Table& record, const Value& key);
// A three-valued flag: nothing when absent, the truthiness of any other value.
std::optional<bool> OptionalFlag(Table& record, const Value& key);

// "<path>.<key>" for messages.
std::string PathOf(std::string_view path, const Value& key);

}  // namespace qm::UserRecords
