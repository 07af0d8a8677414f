// The collections (`CollectionsDataBase`) and their registry (`CollectionsItemsBase`). A
// collection is a named set of five items that the player finds, receives or buys, plus a final
// item compiled from them; the list order is the order of the collections dialog, and a record's
// place in it (from 1) is its collection index. The registry finds an item's record, collection
// and slot by item id, and puts every item into the item registry under the kind "collections"
// and every final item under "final_item".
//
// The data module ("assets/data/scripts/items_data/collections_data") is a list of collection
// records: `id`, `name` (a data text), optional `name_font`, `update_ver`, `support_type`,
// `event_type`, `final_item` (a record: `id`, `sprite`, `item_name`, optional `item_name_fnt`,
// `offset_in_collection`, `offset_in_collection_iphone`) and `items` (five such records, which
// may also set `exclude_from_wishlist`). Loading puts the phone offsets in place on phones, makes
// each item's description from the collection's name, and copies the collection's `update_ver`,
// `support_type` and `event_type` onto its items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/data/items_data/item_sets.h"

namespace qm::CollectionsItemsBase {

// The data module of the collections.
inline constexpr std::string_view kUnit = "assets/data/scripts/items_data/collections_data";

// The picture shown for an item while its content pack is missing.
inline constexpr const char* kDLCPlaceholderSprite = "icon_quest_default_spr";

// One registered item or final item.
struct Entry {
  TableRef record;      // the item's record itself
  TableRef collection;  // the owning collection's record
  std::string type;     // "collections" or "final_item"
  int64_t collection_index = 0;
  std::optional<int64_t> item_index;  // the slot, 1 to 5; none for the final item
};

// The registry: CollectionsDataBase and the entries of items and final items.
struct State : ItemSets::Registry<Entry> {};

// Reads the data module, prepares it (phone offsets, descriptions) and registers it; a missing
// module leaves no collections, with a log line; unreadable data is a GameError naming the file.
void Load();
// The same from a list of collection records (which it takes over and changes); such a list is
// checked for ids only, not for five items a set.
void Load(const TableRef& database);
// Registers every collection: its items (a second item of an id is the assertion "\n\nThe item
// with such id already exists: " and the id) and its final item, here and in the item registry.
void Initialize();
// Empties the registry and registers the same list again.
void Reload();
// Sets each item's description from `collection_item_template_lbl` and each final item's from
// `collection_final_item_template_lbl` (section `collections`), filled with the collection's name.
void createItemsInfo();

// The ordered list of collection records (an empty list before loading).
TableRef CollectionsDataBase();
// Its listing against the deciding version (ItemSets::Listing).
std::shared_ptr<const ItemSets::Listing> Listing();

// Lookups by item id; nothing for an id that is not a collection item or final item. An empty id
// is the nil-value assertion where the id is required.
const Entry* GetCollectionItemData(std::string_view item_id);
bool isCollectionItem(std::string_view item_id);  // any argument; false for an empty one
std::optional<std::string> GetCollectionIdByItemId(std::string_view item_id);
std::optional<int64_t> GetItemIndexInCollection(std::string_view item_id);
std::optional<std::string> GetCollectionName(std::string_view item_id);
std::optional<std::string> GetCollectionFinalItemId(std::string_view item_id);
std::optional<int64_t> GetCollectionIndexByItemId(std::string_view item_id);
// kDLCPlaceholderSprite while the item's collection has a content pack in the balance
// (GetCollectionDownloadPackId) that is missing on a build with packs; else nothing (also for any
// id that is not a collection item, an empty one included).
std::optional<std::string> GetItemDLCSprite(std::string_view item_id);

// Lookups by collection id, first match in list order.
TableRef GetCollectionData(std::string_view collection_id);  // nullptr when none
std::optional<int64_t> GetCollectionIndex(std::string_view collection_id);
Value GetCollectionSupportType(std::string_view collection_id);
Value GetCollectionEventType(std::string_view collection_id);
std::optional<std::string> GetFinalItemIdByCollectionId(std::string_view collection_id);

}  // namespace qm::CollectionsItemsBase
