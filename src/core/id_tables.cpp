// The registry of the game's id tables, kept in the current run.
#include "core/id_tables.h"

#include "core/error.h"
#include "core/run.h"

namespace qm::IdTables {

namespace {
// Keeps id tables and bare constants in two name-keyed maps held by the current run, so
// registrations must be made in the run that looks them up; one constant is fixed in code instead.
constexpr std::string_view kDefaultValueName = "DefaultValue";
}  // namespace

void RegisterIdTable(const std::string& name, TableRef table) {
  if (name.empty()) throw GameError("an id table needs a name");
  if (!table) throw GameError("id table '" + name + "' is missing");
  Run().Get<State>().tables[name] = std::move(table);
}

TableRef FindIdTable(std::string_view name) {
  auto& tables = Run().Get<State>().tables;
  auto it = tables.find(name);
  return it == tables.end() ? nullptr : it->second;
}

Value FindIdMember(std::string_view table_name, std::string_view member) {
  TableRef table = FindIdTable(table_name);
  if (!table) return {};
  return table->RawGet(Value(member));
}

void RegisterIdConstant(const std::string& name, Value value) {
  if (name.empty()) throw GameError("an id constant needs a name");
  if (name == kDefaultValueName) {
    // Nil fails this check too, so the constant cannot be removed; registering "Default" again is
    // accepted and stores nothing.
    if (value != Value(kDefaultValue)) throw GameError("DefaultValue is always \"Default\"");
    return;
  }
  auto& constants = Run().Get<State>().constants;
  // Erasing instead of storing nil makes a later FindIdConstant give nullopt, not an optional
  // holding nil.
  if (value.IsNil()) {
    constants.erase(name);
    return;
  }
  constants[name] = std::move(value);
}

std::optional<Value> FindIdConstant(std::string_view name) {
  // Answered before the run's state is touched, so this name needs no registration.
  if (name == kDefaultValueName) return Value(kDefaultValue);
  auto& constants = Run().Get<State>().constants;
  auto it = constants.find(name);
  if (it == constants.end()) return std::nullopt;
  return it->second;
}

}  // namespace qm::IdTables
