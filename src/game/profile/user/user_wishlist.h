// The wishlist of the player profile: the items the player asks friends for (`kithaven.wishlist`,
// in the order added, at most KithavenWishlistSize by AddItemInWishlist), mirrored to the friends
// service at every change except WishlistPopItem.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::User {

// Creates `kithaven` and `kithaven.wishlist` when missing (profile initialisation).
void InitWishlist();
// A copy of the wishlist (text ids only).
std::vector<std::string> GetWishlist();
// True when the id is in the list; an empty id is an assertion.
bool IsInWishlist(std::string_view item_id);
int GetWishlistSize();
// With fewer than 5 entries: appends the id (the same id may stand twice), sends the new list to
// the friends service and returns true; otherwise changes nothing and returns false.
bool AddItemInWishlist(std::string_view item_id);
// Removes the first position holding the id and sends the list: true; false (nothing sent) when
// the id is not in the list.
bool RemoveItemFromWishlist(std::string_view item_id);
// Removes and returns the last entry (nothing when empty); tells the service nothing.
std::optional<std::string> WishlistPopItem();

}  // namespace qm::User
