// Where the player can look for an item: the houses and scenes where it waits as a quest item,
// else those whose item lists hold it (houses hidden for the player left out).
#pragma once

#include <string_view>

#include "game/data/balance/balance_locations.h"

namespace qm::CollectionItemLocations {

// The houses (in order) and each house's scenes; no house when nothing is known.
Balance::ItemLocations Find(std::string_view item_id);

}  // namespace qm::CollectionItemLocations
