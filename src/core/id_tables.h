// The registry of the game's id tables (`HOMode`, `FriendActionType`, `LocationsId`, ...) and of
// the few bare id constants (`DefaultValue`). Data files refer to their members as
// `Table.Member`; the data reader resolves such references here.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::IdTables {

// The text of the fallback row key of balance tables keyed by id.
inline constexpr const char* kDefaultValue = "Default";

// The registered tables and constants of the current run.
struct State {
  std::map<std::string, TableRef, std::less<>> tables;
  std::map<std::string, Value, std::less<>> constants;
};

// Registers (or replaces) an id table under its name. Raises a GameError for an empty name or a
// missing table.
void RegisterIdTable(const std::string& name, TableRef table);
// The id table of that name, or nullptr when none is registered.
TableRef FindIdTable(std::string_view name);
// The value of a member of a registered id table; nil when the table or the member is missing.
Value FindIdMember(std::string_view table_name, std::string_view member);

// Registers (or replaces) a bare id constant; nil removes it. `DefaultValue` is fixed: it always
// reads as "Default", and registering it with another value raises a GameError.
void RegisterIdConstant(const std::string& name, Value value);
// The value of a bare id constant, or nothing when the name is not one.
std::optional<Value> FindIdConstant(std::string_view name);

}  // namespace qm::IdTables
