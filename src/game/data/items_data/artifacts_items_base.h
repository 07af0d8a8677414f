// The artifacts (`ArtifactsDataBase`) and their registry (`ArtifactsItemsBase`). An artifact is a
// named set of five collection final items (its parts) plus an artifact final item compiled from
// them, which may belong to an amulet (`amulet_id`). A part keeps its entry as a final item of its
// own collection; here it has a second entry with the artifact and the artifact's offsets. Only
// the artifact final items go into the item registry, under the kind "artifact_item".
//
// The data module ("assets/data/scripts/items_data/artifacts_data") is a list of artifact
// records: `id` (beginning "artifact_"), `name` (a data text), optional `update_ver`,
// `support_type`, `event_type`, `final_item` (`id`, `sprite`, `item_name`, offsets, optional
// `amulet_id`) and `items` (five part entries: `id` of a collection final item,
// `offset_in_collection` and optional `offset_in_collection_iphone`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/item_sets.h"

namespace qm::ArtifactsItemsBase {

inline constexpr std::string_view kUnit = "assets/data/scripts/items_data/artifacts_data";

struct Entry {
  TableRef record;      // the part entry or the final item record
  TableRef collection;  // the owning artifact's record
  std::string type;     // "collections" for parts, "artifact_item" for the final item
  int64_t collection_index = 0;
};

// The registry: ArtifactsDataBase and the entries of parts and final items.
struct State : ItemSets::Registry<Entry> {};

// Reads, prepares (phone offsets, the final items' descriptions) and registers the artifacts; a
// missing module leaves none, with a log line.
void Load();
void Load(const TableRef& database);
// Registers every artifact (a second part of an id is the assertion "\n\nThe item with such id
// already exists: " and the id) and puts its final item into the item registry.
void Initialize();
void Reload();
// Sets each final item's description from `artifact_description_lbl` (section `artifacts`)
// filled with the artifact's name.
void createItemsInfo();

TableRef ArtifactsDataBase();
// Its listing against the deciding version (ItemSets::Listing).
std::shared_ptr<const ItemSets::Listing> Listing();

// The entry of a part or final item; nullptr for any other id (an empty one included).
const Entry* Find(std::string_view item_id);
// The same, requiring an id (nil-value assertion).
const Entry* GetArtefactItemData(std::string_view item_id);
const Entry* GetCollectionItemData(std::string_view item_id);

TableRef GetArtifactData(std::string_view artifact_id);  // nullptr when none
std::optional<int64_t> GetArtifactIndex(std::string_view artifact_id);
// The entry's offsets (the artifact's, for a part); {0, 0} without them or for an unknown id.
CommonItems::SpriteOffset GetItemSpriteOffset(std::string_view item_id);
std::optional<std::string> GetCollectionIdByItemId(std::string_view item_id);
// The owning artifact when the id is an artifact final item (not a part).
std::optional<std::string> GetArtifactIdByFinalItemId(std::string_view item_id);
// True for parts and final items (an empty id is the nil-value assertion).
bool IsArtifact(std::string_view item_id);
// The final item of the first artifact whose final item names the amulet ("Wrong amulet id"
// when no amulet is given).
std::optional<std::string> GetArtifactItemLinkedWithAmulet(std::string_view amulet_id);
// kDLCPlaceholderSprite at the artifact's first content pack (balance
// GetCollectionDownloadPackId: a list here) that is missing on a build with packs; else nothing.
std::optional<std::string> GetItemDLCSprite(std::string_view item_id);

}  // namespace qm::ArtifactsItemsBase
