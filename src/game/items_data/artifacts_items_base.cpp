// The artifact-set registry of the current run.
#include "game/items_data/artifacts_items_base.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"

namespace qm::ArtifactsItemsBase {

namespace {

// Keeps the artifact sets in one map per run, keyed by the final item's id. The queries share a
// lookup that gives null for an unknown id, and they copy out what they return, so callers hold
// nothing that points into the map.
const FinalItem* Find(std::string_view item_id) {
  const State& state = Run().Get<State>();
  auto it = state.final_items.find(std::string(item_id));
  return it == state.final_items.end() ? nullptr : &it->second;
}

}  // namespace

void RegisterArtifactSet(std::string_view set_id, std::string_view final_item_id,
                         std::optional<std::string> amulet_id) {
  Assert(!set_id.empty());
  Assert(!final_item_id.empty());
  Assert(!amulet_id || !amulet_id->empty());
  // Registering the same final item again replaces both its set and its amulet; leaving the amulet
  // out then clears the earlier one.
  Run().Get<State>().final_items[std::string(final_item_id)] =
      FinalItem{std::string(set_id), std::move(amulet_id)};
}

std::optional<std::string> GetCollectionIdByItemId(std::string_view item_id) {
  const FinalItem* item = Find(item_id);
  if (!item) return std::nullopt;
  return item->set_id;
}

bool IsFinalItem(std::string_view item_id) {
  return Find(item_id) != nullptr;
}

std::optional<std::string> GetAmuletId(std::string_view item_id) {
  const FinalItem* item = Find(item_id);
  if (!item) return std::nullopt;
  return item->amulet_id;
}

}  // namespace qm::ArtifactsItemsBase
