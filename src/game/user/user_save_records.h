// Reading and making the records of a save tree for the profile's record families. A save may come
// from outside (a visited friend's copy, an old or damaged file), so a record of the wrong kind is
// a GameError naming its path, never a crash; flags read with the game's truthiness.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::UserRecords {

// The child table under the key: nullptr when absent; a GameError when it is another kind.
TableRef Child(const TableRef& parent, const Value& key, std::string_view path);
// The same, created empty (and stored) when absent.
TableRef Ensure(const TableRef& parent, const Value& key, std::string_view path);
// The same; a GameError when absent.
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
