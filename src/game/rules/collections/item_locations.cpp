// Where an item is found.
#include "game/rules/collections/item_locations.h"

#include "game/profile/user/user_search_items.h"

namespace qm::CollectionItemLocations {

// Asks for the item as a quest item first and turns to the balance's item lists only when that
// gives no house, so the two sources are never mixed in one answer.
Balance::ItemLocations Find(std::string_view item_id) {
  User::QuestItemLocations quest = User::GetQuestItemLocations(item_id);
  if (quest.houses.empty()) return Balance::getItemLocations(item_id);
  Balance::ItemLocations found;
  found.houses = std::move(quest.houses);
  for (auto& [house, scenes] : quest.scenes) found.locations[house] = std::move(scenes);
  return found;
}

}  // namespace qm::CollectionItemLocations
