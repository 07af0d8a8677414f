// The item registry (`CommonItems`): every item id the game knows, with its record, its kind and
// its place. The catalogue's kind lists (CommonItemsData) register their records here, and the
// collection and artifact registries put in their items under the kinds "collections",
// "final_item" and "artifact_item". Every subsystem that shows, gives, uses, sells or counts
// items asks this registry; the id prefix tests tell a kind from an id alone.
//
// Ids from data files, downloads and services may name items this build does not know: such an
// id is refused with one log line per id and a neutral answer (nothing, false, no change), never
// an assertion. An empty id is a programming error and an assertion ("\n\nnil value passed.").
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/value.h"
#include "game/data/items_data/common_items_data.h"

namespace qm::CommonItems {

// One registered item.
struct Entry {
  TableRef data;                 // the record itself, shared with its list
  std::string type;              // the kind key, or "collections" / "final_item" / "artifact_item"
  std::optional<int64_t> index;  // position in its kind list (kind lists only)
  std::optional<int64_t> collection_index;  // collection items only
  std::optional<int64_t> item_index;        // collection items only
  CommonItemsData::ItemOperations ops;
};

struct State {
  std::unordered_map<std::string, Entry> item_data;
  bool loaded = false;
  std::set<std::string> logged_unknown;  // unknown ids already logged
};

// ---- building

// Builds the lists and registers them, once per run, and rebuilds on every balance change
// (Reaload as a listener of Balance::OnChange).
void LoadData();
// Registers every record of the kind lists. A second record of an id already registered (a
// collection item's included) is the assertion "\n\nThe item with such id already exists: "
// followed by the id.
void Initialize();
// The rebuild after a balance change: new lists, an emptied registry filled again, the
// collection and artifact registries reloaded, then the shop index.
void Reaload();
// Puts an entry in, replacing any entry of the id (the collection and artifact registries).
void PutItem(const std::string& item_id, Entry entry);
// The entry of the id, or nullptr.
const Entry* Find(std::string_view item_id);

// ---- id prefix tests: true exactly when the text begins with the kind's prefix (case-sensitive;
// an empty text is false).
bool IsTool(std::string_view item_id);            // "tool_"
bool IsHint(std::string_view item_id);            // "hint_"
bool IsAmulet(std::string_view item_id);          // "amulet_"
bool IsEnergy(std::string_view item_id);          // "energy_"
bool IsStrength(std::string_view item_id);        // "strength_"
bool IsTotem(std::string_view item_id);           // "totem_"
bool IsComplect(std::string_view item_id);        // "complect_"
bool IsSpecial(std::string_view item_id);         // "special_"
bool IsKeyItem(std::string_view item_id);         // "key_item_"
bool IsArtifact(std::string_view collection_id);  // "artifact_": an artifact's (collection) id

// ---- lookups. Unknown ids: see the file comment.

// The entry's kind; for an id that only the artifact registry holds, that registry's kind for it.
std::optional<std::string> GetItemType(std::string_view item_id);
// True when the id has an entry here.
bool CheckItemValid(std::string_view item_id);
struct ItemInfo {
  std::string type;
  TableRef data;
};
std::optional<ItemInfo> GetItemInfo(std::string_view item_id);
// The record (nullptr for an unknown id).
TableRef GetItemData(std::string_view item_id);

// Fields of the record; nothing when the record lacks the field.
std::optional<std::string> GetItemSprite(std::string_view item_id);
std::optional<std::string> GetItemName(std::string_view item_id);
// The text `getItemInfo` makes when the record has it and it makes one; else the record's
// `item_info`: its description operation's text (called with the id), or the text it holds.
std::optional<std::string> GetItemDescription(std::string_view item_id);
std::optional<std::string> GetItemUpdateVersion(std::string_view item_id);
std::optional<std::string> GetDownloadPackId(std::string_view item_id);
// "icon_quest_default_spr" while the record's content pack is missing on a build with content
// packs; nothing otherwise (callers then show the record's own sprite).
std::optional<std::string> GetItemDLCSprite(std::string_view item_id);
std::optional<std::string> GetItemExchangeAmuletId(std::string_view item_id);
// `support_type` / `event_type`: a `SelectorSkins` number, or nil.
Value GetItemSupportType(std::string_view item_id);
Value GetItemEventType(std::string_view item_id);
// False when the record sets `no_info` (and for an unknown id), else true.
bool ShowInfo(std::string_view item_id);
struct SpriteOffset {
  double x = 0;
  double y = 0;
  friend bool operator==(const SpriteOffset&, const SpriteOffset&) = default;
};
// `offset_in_collection`, or {0, 0}.
SpriteOffset GetItemSpriteOffset(std::string_view item_id);
// An {x, y} pair as an offset; {0, 0} for anything else.
SpriteOffset SpriteOffsetOf(const Value& pair);
bool ShouldShowOverlay(std::string_view item_id);
bool ShouldAmuletUseRealTimer(std::string_view item_id);
// The amulet kinds (`type`) of an amulet record; empty when it has none.
std::vector<std::string> GetAmuletTypeTable(std::string_view amulet_id);
// Runs the amulet's own tap action and answers true when it has one; false otherwise.
bool StartAmuletCustomFunction(std::string_view amulet_id);
// Runs the amulet's start (the bank amulet's, after the amulet manager assigned it by level) and
// answers true when it has one; false otherwise.
bool StartAmuletOnStart(std::string_view amulet_id);
// The description of the item info dialog's special mode: the record's `getSpecialItemInfo` text
// when it makes one, else its `special_item_info` text; nothing when it has neither.
std::optional<std::string> GetSpecialItemDescription(std::string_view item_id);
// Runs the record's use operation when it has one; nothing otherwise.
void UseItem(std::string_view item_id);
// True when the record has a use operation.
bool IsUsable(std::string_view item_id);
// The owning collection's id, else the owning artifact's id, else nothing.
std::optional<std::string> GetCollectionIdByItemId(std::string_view item_id);

}  // namespace qm::CommonItems
