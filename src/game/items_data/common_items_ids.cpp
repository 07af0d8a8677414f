// The catalogue's item registry of the current run.
#include "game/items_data/common_items_ids.h"

#include <algorithm>

#include "core/error.h"
#include "core/run.h"
#include "game/constants/game_constants.h"
#include "game/items_data/artifacts_items_base.h"
#include "game/items_data/collections_items_base.h"

namespace qm::CommonItems {

namespace {

// Keeps the item catalogue of the run in three structures that registration updates together:
// ordered sections, a map from item to section and a map of use functions. Kind lookups ask the
// artifact and collection registries first and the catalogue last.
State& Registry() {
  return Run().Get<State>();
}

}  // namespace

bool IsArtifact(std::string_view collection_id) {
  Assert(!collection_id.empty());
  return collection_id.starts_with("artifact_");
}

void RegisterItem(std::string_view section, std::string_view item_id, UseFunction use) {
  Assert(!section.empty());
  Assert(!item_id.empty());
  State& state = Registry();
  const std::string id(item_id);
  // The id leaves its old section first, so it is never listed twice. Registering it again in the
  // same section moves it to the end.
  if (auto old = state.section_of.find(id); old != state.section_of.end()) {
    for (auto& [name, ids] : state.sections)
      if (name == old->second) std::erase(ids, id);
  }
  auto section_it = std::find_if(state.sections.begin(), state.sections.end(),
                                 [&](const auto& s) { return s.first == section; });
  if (section_it == state.sections.end()) {
    state.sections.emplace_back(std::string(section), std::vector<std::string>{});
    // Growing the vector invalidates iterators, so the new section is fetched again from the end.
    section_it = std::prev(state.sections.end());
  }
  section_it->second.push_back(id);
  state.section_of[id] = std::string(section);
  if (use) {
    state.use[id] = std::move(use);
  } else {
    // Registering again without a function removes the earlier one.
    state.use.erase(id);
  }
}

std::optional<std::string> GetItemType(std::string_view item_id) {
  Assert(!item_id.empty());
  // The order matters: the collection lookup also answers for final items, so they must be
  // recognised before it.
  if (ArtifactsItemsBase::IsFinalItem(item_id)) return std::string(ItemType::ARTIFACT);
  if (CollectionsItemsBase::IsFinalItem(item_id)) return std::string(ItemType::COLLECTION_FINAL);
  if (CollectionsItemsBase::GetCollectionIdByItemId(item_id))
    return std::string(ItemType::COLLECTIONS);
  const State& state = Registry();
  if (auto it = state.section_of.find(std::string(item_id)); it != state.section_of.end())
    return it->second;
  return std::nullopt;
}

// Only the catalogue counts here: an item known just to a collection has a kind but is not valid.
bool CheckItemValid(std::string_view item_id) {
  Assert(!item_id.empty());
  return Registry().section_of.count(std::string(item_id)) != 0;
}

void UseItem(std::string_view item_id) {
  Assert(!item_id.empty());
  const std::string id(item_id);
  State& state = Registry();
  auto it = state.use.find(id);
  if (it == state.use.end()) return;
  UseFunction use = it->second;  // a copy: the use function may register items
  use(id);
}

// The reference is to the live registry, so do not register items while looping over it.
const std::vector<std::pair<std::string, std::vector<std::string>>>& CommonItemsData() {
  return Registry().sections;
}

}  // namespace qm::CommonItems
