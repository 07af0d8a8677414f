// Building the item record lists from the item data modules.
#include "game/data/items_data/common_items_data.h"

#include <array>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "game/common/utils/data_texts.h"
#include "game/data/items_data/amulet_items.h"
#include "game/data/items_data/complect_items.h"
#include "game/data/items_data/energy_items.h"
#include "game/data/items_data/hint_items.h"
#include "game/data/items_data/special_items.h"
#include "game/data/units/unit_lookup.h"

namespace qm::CommonItemsData {

namespace {

// Gives a record of a kind its operations.
using Decorate = void (*)(ItemRecord& record);

// One row of the catalogue: a kind, the modules that feed it and the function that adds its
// operations, null when the kind has none of its own.
struct KindSource {
  std::string_view kind;
  std::array<std::string_view, 3> stems;  // empty stems are unused
  Decorate decorate;
};

// Row order is the order of Kinds() and so of registration. "keys" and "tools" stay as rows so
// that they remain valid kinds with empty lists. Keep the array size equal to the number of rows:
// a larger size would add rows with an empty kind key.
constexpr std::array<KindSource, 10> kKinds = {{
    {"other", {"other_items", "tool_items", "key_items"}, nullptr},
    {"keys", {}, nullptr},
    {"tools", {}, nullptr},
    {"energy", {"energy_items"}, EnergyItems::Decorate},
    {"special", {"special_items"}, SpecialItems::Decorate},
    {"hints", {"hint_items"}, HintItems::Decorate},
    {"amulets", {"amulet_items"}, AmuletItems::Decorate},
    {"complex", {"complex_items"}, nullptr},
    {"complect", {"complect_items"}, ComplectItemsFunctions::Decorate},
    {"strength", {"strength_items"}, StrengthItems::Decorate},
}};

// The operations the rules give a kind's records; nothing when start-up connected none.
const GiveOperations* KindOperationsOf(std::string_view kind) {
  // The pointer refers into the vector, so it is good only until SetKindOperations changes it;
  // Build uses it at once.
  for (const auto& [key, give] : Run().Get<KindOperations>().kinds)
    if (key == kind) return &give;
  return nullptr;
}

[[noreturn]] void ModuleError(const std::string& unit, const std::string& what) {
  throw GameError("[common items] " + unit + ": " + what);
}

}  // namespace

std::string ModuleUnit(std::string_view stem) {
  return std::string(kFolder) + std::string(stem);
}

RecordList LoadModule(std::string_view stem) {
  const std::string unit = ModuleUnit(stem);
  // A module that is not shipped is tolerated with a warning, while a bad record in a shipped one
  // throws below.
  if (!FindUnit(unit)) {
    engine::LogWarning("[common items] no item data '" + std::string(stem) + "' is shipped");
    return {};
  }
  // A copy, because ResolveTextFields changes the records in place.
  TableRef root = RequireUnitCopy(unit);
  RecordList records;
  // Counts from 1 for the error text: a bad second element reports "record 2 has no item id".
  std::size_t position = 0;
  for (const Value& element : root->ListPart()) {
    ++position;
    const TableRef* record = element.IsTable() ? &element.AsTable() : nullptr;
    const Value id = record ? (*record)->RawGet("id") : Value();
    if (!id.IsString() || id.AsString().empty())
      ModuleError(unit, "record " + std::to_string(position) + " has no item id");
    // `record` cannot be null here: an element that is not a table gives a nil id, and ModuleError
    // does not return.
    ResolveTextFields(*record);
    records.push_back(ItemRecord{*record, {}});
  }
  return records;
}

void Build() {
  engine::WriteLog("[common items] creating data structure");
  // Filled aside and put in place at the end, so an exception from a module leaves the previous
  // lists untouched.
  State built;
  for (const KindSource& source : kKinds) {
    RecordList list;
    for (std::string_view stem : source.stems) {
      if (stem.empty()) continue;
      // Modules are appended in stem order and form one list: with three records in other_items,
      // the first of tool_items is fourth in "other" and gets index 4 in the registry.
      for (ItemRecord& record : LoadModule(stem)) list.push_back(std::move(record));
    }
    if (source.decorate)
      for (ItemRecord& record : list) source.decorate(record);
    // Runs after `decorate`, so these operations see what the kind's own function set and can
    // replace it.
    if (const GiveOperations* give = KindOperationsOf(source.kind))
      for (ItemRecord& record : list) (*give)(record);
    built.lists.emplace_back(std::string(source.kind), std::move(list));
  }
  Run().Get<State>() = std::move(built);
}

void SetKindOperations(std::string_view kind, GiveOperations give) {
  auto& kinds = Run().Get<KindOperations>().kinds;
  // Replacing in place keeps one entry per kind, which matters because KindOperationsOf stops at
  // the first match.
  for (auto& [key, present] : kinds)
    if (key == kind) {
      present = std::move(give);
      return;
    }
  kinds.emplace_back(std::string(kind), std::move(give));
}

// The reference points into the run's state, which Build replaces whole; fetch the list again
// after a rebuild.
const RecordList& Get(std::string_view kind) {
  const State& state = Run().Get<State>();
  for (const auto& [key, list] : state.lists)
    if (key == kind) return list;
  return state.none;
}

std::vector<std::string> Kinds() {
  std::vector<std::string> kinds;
  // Read from the fixed table and not from the built lists, so the keys are available even before
  // Build.
  for (const KindSource& source : kKinds) kinds.emplace_back(source.kind);
  return kinds;
}

}  // namespace qm::CommonItemsData
