// The collection registry (`CollectionsItemsBase`), as far as the player profile needs it: which
// collection an item belongs to and which item completes a collection. The catalogue registers its
// collections when it loads; until then no item belongs to one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qm::CollectionsItemsBase {

struct State {
  std::unordered_map<std::string, std::string> collection_of;  // item id -> collection id
  std::unordered_set<std::string> final_items;
};

// Registers a collection: its items and its final item. Empty ids are assertions.
void RegisterCollection(std::string_view collection_id, const std::vector<std::string>& item_ids,
                        std::string_view final_item_id);

// The collection of an item or final item; nothing for an id of no collection.
std::optional<std::string> GetCollectionIdByItemId(std::string_view item_id);
// True for the final item of a collection.
bool IsFinalItem(std::string_view item_id);

}  // namespace qm::CollectionsItemsBase
