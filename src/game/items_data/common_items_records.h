// The fields of the item catalogue's records that the player profile and the item views read
// (`CommonItems`): the content version that releases an item, the event an item belongs to and
// the item's picture. The catalogue stores a registered item's record with SetItemRecord when it
// loads; an item registered without one has none of these fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/value.h"

namespace qm::CommonItems {

struct RecordsState {
  std::unordered_map<std::string, TableRef> records;  // item id -> catalogue record
};

// Keeps the catalogue record of an item (nullptr removes it).
void SetItemRecord(std::string_view item_id, TableRef record);

// `update_ver` of the item's record (the game version that releases it); nothing when unset.
// Asserts that the item is registered (CheckItemValid).
std::optional<std::string> GetItemUpdateVersion(std::string_view item_id);
// `support_type` / `event_type` of the item's record: an event id (a `SelectorSkins` number), or
// nothing. Assert that the item is registered.
Value GetItemSupportType(std::string_view item_id);
Value GetItemEventType(std::string_view item_id);
// `sprite` of the item's record. An id without a record (or a record without a sprite id) fails
// with the nil-value assertion.
std::string GetItemSprite(std::string_view item_id);

}  // namespace qm::CommonItems
