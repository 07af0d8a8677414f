// Packages (`ComplectItemsFunctions`): items of the kind "complect" that the player opens. A
// package stores no content: every opening draws it anew from the package's parts in the balance
// (`complect_items`, read through getComplectItemInfo): fixed items, random items by kind and
// rarity group, coins and stamps. An ordinary, seasonal or event package opens at once (credited,
// one package taken, the award shown on the current screen, the package content dialog listing
// what was inside); a chest package only draws and keeps its content in the save as a pending
// chest-offer award, which the chest-offer dialogs pay out. The same draw in view mode, which
// draws nothing at random, previews a chest.
//
// The records are the item data module "complect_items": `id`, `sprite`, `small_sprite`,
// `item_name`, optional `special_item_info`, `update_ver` and `download_pack_id`, and `opening`:
// "chest" for the three chest packages, anything else (or none) for a package that opens at once.
//
// Random draws pick among the acceptable candidates only and always end (BoundedDraw); a random
// part with nothing acceptable to draw gives nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/data/items_data/common_items_data.h"

namespace qm::ComplectItemsFunctions {

struct Entry {
  std::string id;
  double quantity = 0;
  friend bool operator==(const Entry&, const Entry&) = default;
};

// What a draw gives (GenerateComplectContent).
struct Content {
  // One entry per part other than "money", in part order; in view mode also one per "money" part
  // (its placeholder), and placeholders in place of the random parts.
  std::vector<Entry> found_items;
  double coins = 0;
  double stamps = 0;
};

// The list {{id, quantity}, ...} that records and dialogs hold.
TableRef FoundItemsTable(const std::vector<Entry>& entries);

// The one-line content description: one phrase per kind of part (coins and stamps each a phrase
// of their own; the quantities of parts of one kind add up), joined by `complect_item_single_lbl`
// for one phrase and `complect_item_double_lbl` for two; the empty text for none or more than two.
// A part whose kind has no phrase is left out.
std::string GetComplectInfoString(std::string_view package_id);

// Draws a package's content (view mode: placeholders, no random number). An empty id is the
// nil-value assertion.
Content GenerateComplectContent(std::string_view package_id, bool view = false);

// Whether the item belongs to the rarity group: every item when no group is given; energy items
// and amulets by the balance's `drop_value` table, every other item by its rarity group.
bool IsItemInProperDropGroup(std::string_view item_id, std::optional<double> drop_group);

// The record of a drawn content {complect_id, found_items, mode}, with its coins and stamps when
// `with_amounts`.
TableRef ContentRecord(std::string_view package_id, const Content& content, bool with_amounts,
                       ChestOfferMode mode);
// The chest preview record {complect_id, found_items (view mode), mode = VIEW_ONLY}.
TableRef GetChestOfferViewContent(std::string_view package_id);

// Gives a package record its description (its opening: game/rules/items_data/complect_item_use.h).
void Decorate(CommonItemsData::ItemRecord& record);

}  // namespace qm::ComplectItemsFunctions
