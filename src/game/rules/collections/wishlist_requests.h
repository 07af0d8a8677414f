// What the wishlist strip of the player's collections dialog does with a request to add or remove
// an item: adding appends while the list has room, and a full list gives up its newest item for
// the new one (the first four stay); removing takes the item out where it stands. Each change
// reaches the friends service through the profile. Adding is refused while the balance switches
// the wishlist off; removing always works.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::WishlistRequests {

enum class AddResult { Refused, Added, Replaced };

struct Added {
  AddResult result = AddResult::Refused;
  // The ids whose toggles change: the item replaced (when one was), then the item added.
  std::vector<std::string> changed;
};

// An empty id is the nil-value assertion.
Added Add(std::string_view item_id);
// The item removed, or none when the list does not hold it.
std::optional<std::string> Remove(std::string_view item_id);

// Whether the item may carry a wishlist toggle: a collection part whose record has neither
// `exclude_from_wishlist` nor a season or event of its own.
bool IsEligible(std::string_view item_id);

}  // namespace qm::WishlistRequests
