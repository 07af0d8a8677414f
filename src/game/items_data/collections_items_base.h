// The collection registry (`CollectionsItemsBase`), as far as the player profile and the item views
// need it: which collection an item belongs to, which item completes a collection, and the
// placeholder picture of an item whose collection content is not downloaded yet. The catalogue
// registers its collections when it loads; until then no item belongs to one.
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

// The picture shown for a collection item while its content is missing.
inline constexpr const char* kDLCPlaceholderSprite = "icon_quest_default_spr";
// kDLCPlaceholderSprite for an item of a collection whose content pack (`download_pack_id` of the
// collection's balance entry) is not downloaded while content downloads are in use; nothing in
// every other case (no collection, no pack, downloads off, pack complete), an empty id included.
std::optional<std::string> GetItemDLCSprite(std::string_view item_id);

}  // namespace qm::CollectionsItemsBase
