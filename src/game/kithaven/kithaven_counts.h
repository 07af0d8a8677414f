// What the game tells the friends service about the player's holdings: the resource counts it
// mirrors (coins, stamps, key items), the gift and help-request counts of items and the wishlist.
// The resource counts go to the service itself; the service keeps the other three in its own
// tables, which stand here until the service takes them over (`Sent`).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm::Kithaven {

struct MirrorState {
  std::map<std::string, double> gift_counts;  // item id -> consumable gift count
  std::map<std::string, bool> tool_locked;    // tool id -> still locked for the player's level
  std::map<std::string, double> help_request_counts;
  std::vector<std::string> wishlist;
  int wishlist_sends = 0;
};

// The mirror tables of the run: what the service has been told.
const MirrorState& Sent();

// Sends the held count for "stamps", "gold" and key items (ids beginning "key_item_"); nothing for
// other ids. An empty id is an assertion.
void SetResourceItemCount(std::string_view id);
// Without `tool`: the held quantity as the item's consumable gift count. With it: whether the tool
// is still locked for the player's level (its `khvl_unlock_level` in the balance).
void SetGiftItemCount(std::string_view item_id, bool tool = false);
// The held quantity, for help requests. An empty id is an assertion.
void SetHelpRequestItemCount(std::string_view item_id);
// Sends the wishlist and logs "[kithaven] Set wishlist items: " with the service's answer.
void SetWishlistItems(const std::vector<std::string>& item_ids);

}  // namespace qm::Kithaven
