// The artifact-set registry (`ArtifactsItemsBase`), as far as the player profile needs it: the set
// that a set's final item completes and the amulet that final item pays (`amulet_id`). The
// catalogue registers its sets when it loads; until then no item belongs to one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qm::ArtifactsItemsBase {

struct FinalItem {
  std::string set_id;
  std::optional<std::string> amulet_id;
};

struct State {
  std::unordered_map<std::string, FinalItem> final_items;  // final item id -> its set
};

// Registers an artifact set's final item, with the amulet it pays when it names one. Empty ids are
// assertions.
void RegisterArtifactSet(std::string_view set_id, std::string_view final_item_id,
                         std::optional<std::string> amulet_id = std::nullopt);

// The artifact set of a final item; nothing for an id of no set.
std::optional<std::string> GetCollectionIdByItemId(std::string_view item_id);
// True for the final item of an artifact set.
bool IsFinalItem(std::string_view item_id);
// `amulet_id` of the final item's record; nothing when it names none or is not a final item.
std::optional<std::string> GetAmuletId(std::string_view item_id);

}  // namespace qm::ArtifactsItemsBase
