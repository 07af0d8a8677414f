// The read-only player API over the visited friend's save (`KithavenFriend`).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qm::KithavenFriend {

// The friend's experience level (`level` of the save's `experience` record); nothing when the
// friend's save holds no whole-number level.
std::optional<int64_t> GetUserLevel();

// Creates `items` → kind and the item's record in the friend's save where absent and gives a record
// without a quantity the item's initial quantity from the balance; reports nothing to analytics.
void ItemInitialize(std::string_view kind, std::string_view item_id);

}  // namespace qm::KithavenFriend
