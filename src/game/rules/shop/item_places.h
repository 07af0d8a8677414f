// Where an item's cell stands in the grids that show items by sections: the main shop's section
// that sells it (the saved section when no section does) and the inventory's section of its kind.
// Places count from 1; an item that is in no such list stands first.
#pragma once

#include <string>
#include <string_view>

namespace qm::ItemPlaces {

inline constexpr const char* kDefaultShopSection = "energy";

// The main shop's saved section; a saved name that is no section is logged, and the shop opens at
// the default section, which the save then holds.
std::string CurrentShopSection();
// The shop id's place, from 1, in its own section (the one whose balance list holds it, else the
// current one); 1 when it is not there.
int ShopPlace(std::string_view item_id);
// The item's place among the held items of its own kind's list, from 1; 1 for an item the player
// does not hold. An id the catalogue does not know is refused ("unknown item").
int InventoryPlace(std::string_view item_id);

}  // namespace qm::ItemPlaces
