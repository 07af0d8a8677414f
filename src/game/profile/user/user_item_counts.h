// Raw changes of an item's saved quantity with no side effect at all: the item records use them
// for every addition and removal, and the undo of a friend visit uses them to take an item change
// back. Private to the profile; the rest of the game changes items through AddItem and RemoveItem.
#pragma once

#include <string_view>

namespace qm::User {

// Adds to / subtracts from the quantity of the item's record, placed by its kind (catalogue
// section, collection or artifact set); a missing record is created with quantity 0 first. Nothing
// is clamped at 0. False (and nothing changed) for an id that no registry knows.
bool increaseItemCount(std::string_view item_id, double quantity);
bool decreaseItemCount(std::string_view item_id, double quantity);

}  // namespace qm::User
