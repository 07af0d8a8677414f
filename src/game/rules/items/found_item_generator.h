// `FoundItemGenerator`: the items a successful visit finds, and the balance part of each house's
// list of findable items.
//
// The draw (`GenerateFoundItems`) gives, in this order: the seasonal drops of a running event (the
// Halloween sweets and sweets amulet, the event's key item), at most one quest item that has waited
// its full number of attempts, then random collection items from the house's list, drawn by rarity
// group, no id twice, and last the bank action's crystal when its level condition holds. A drawn
// group that has nothing left in the pool falls back to the next lower group with entries; when
// none is left below it, the random slots end. The bank action is looked at whatever ended the
// draw.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/common/constants/game_constants.h"

namespace qm::FoundItemGenerator {

// Rebuilds the location's balance entries in its house's list of items to find: drops the
// entries of source "balance_loc_type" for this location, then, for a hidden-object location,
// walks its mastery levels from 1 to the current one and adds the items of
// `items_in_house.scene` for that location and level (a level without a list reuses the last list
// found). A mini-game gets nothing added; a location the registry does not know changes nothing.
// An empty id is the assertion "\n\n nil value location_id".
void AddFoundItemInHouse(std::string_view location_id);

// The found list of one successful visit: a new list of {id, quantity}. Updates the quest item
// tracking, the sweets amulet's flags and the bank action's last level through the profile. A
// location without a house is the assertion "\n\nCan't find house data by location id <id>".
TableRef GenerateFoundItems(std::string_view location_id);

// The seasonal drops: appends the sweets, the sweets amulet and the event key item that are due to
// the found list, and takes the event-bound entries out of the pool. Each argument is required.
void AddRemoveEventItems(std::string_view location_id, const TableRef& found_list,
                         const TableRef& pool);
// One seasonal entry each, or nothing when it is not due.
TableRef CreateHalloweenItem(std::string_view location_id);
TableRef CreateHalloweenAmulet(std::string_view location_id);
TableRef CreateEventKeyItem(std::string_view location_id, SelectorSkins event_id);
// A sweets id picked by the sweets' weights; nothing when the balance lists none.
std::optional<std::string> GetHalloweenItemId();
// A quantity picked by the event's drop chances (the position picked is the quantity).
double GetEventKeyItemQuantity(SelectorSkins event_id);

}  // namespace qm::FoundItemGenerator
