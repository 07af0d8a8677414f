// The collection registry of the current run.
#include "game/items_data/collections_items_base.h"

#include "core/error.h"
#include "core/run.h"
#include "game/balance/balance_collections.h"
#include "game/utils/utils_platform.h"

namespace qm::CollectionsItemsBase {

// Records which collection each item belongs to and which items complete one, in two containers of
// the run's state. The placeholder lookup builds on the first: it goes from item to collection,
// from there to the content pack, and gives a picture only if that pack is missing.
void RegisterCollection(std::string_view collection_id, const std::vector<std::string>& item_ids,
                        std::string_view final_item_id) {
  Assert(!collection_id.empty());
  Assert(!final_item_id.empty());
  State& state = Run().Get<State>();
  for (const std::string& id : item_ids) {
    Assert(!id.empty());
    // An id listed again under another collection moves to the later one.
    state.collection_of[id] = std::string(collection_id);
  }
  // The final item goes into both containers, so a lookup by collection finds it like an ordinary
  // item.
  state.collection_of[std::string(final_item_id)] = std::string(collection_id);
  state.final_items.insert(std::string(final_item_id));
}

std::optional<std::string> GetCollectionIdByItemId(std::string_view item_id) {
  const State& state = Run().Get<State>();
  auto it = state.collection_of.find(std::string(item_id));
  if (it == state.collection_of.end()) return std::nullopt;
  return it->second;
}

bool IsFinalItem(std::string_view item_id) {
  return Run().Get<State>().final_items.count(std::string(item_id)) != 0;
}

std::optional<std::string> GetItemDLCSprite(std::string_view item_id) {
  if (item_id.empty()) return std::nullopt;
  std::optional<std::string> collection = GetCollectionIdByItemId(item_id);
  if (!collection || collection->empty()) return std::nullopt;
  // A collection whose balance entry names no pack yields no string here and so gets no
  // placeholder.
  std::optional<std::string> pack = Balance::GetCollectionDownloadPackId(*collection).String();
  if (!pack || !Utils::IsDLCPackMissing(*pack)) return std::nullopt;
  return std::string(kDLCPlaceholderSprite);
}

}  // namespace qm::CollectionsItemsBase
