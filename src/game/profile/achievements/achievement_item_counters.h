// The statistics the achievements follow that come from the player's items: black cats caught,
// collections and artifacts compiled, and hints, amulets and packages used.
#pragma once

#include <string_view>

namespace qm::AchievementSystem {

// The item hooks: an item added to, or used from, the player's items.
void addItemManagement(std::string_view item_id, double quantity);
void removeItemManager(std::string_view item_id, double quantity);

}  // namespace qm::AchievementSystem
