// The balance part of a house's items to find (`FoundItemGenerator`): what the balance assigns to
// a location for the mastery levels it has reached.
#pragma once

#include <string_view>

namespace qm::FoundItemGenerator {

// Rebuilds the location's balance entries in its house's list of items to find: drops the
// entries of source "balance_loc_type" for this location, then, for a hidden-object location,
// walks its mastery levels from 1 to the current one and adds the items of
// `items_in_house.scene` for that location and level (a level without a list reuses the last list
// found). A mini-game gets nothing added; a location the registry does not know changes nothing.
void AddFoundItemInHouse(std::string_view location_id);

}  // namespace qm::FoundItemGenerator
