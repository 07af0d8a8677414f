// The number of quest tasks of each location, as the listing's text.
#include "game/rules/balance/balance_location_info.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/items_data/common_locations.h"
#include "game/rules/managers/quest_manager.h"

namespace qm::Balance {

// Counts the quest tasks by location in one pass and prints the counts in first-seen order. The
// vector keeps that order while the map finds a location's row in it.
std::string LocationInfoText() {
  std::vector<std::pair<std::string, int>> counts;
  std::unordered_map<std::string, std::size_t> index;
  for (const auto& [quest, task] : QuestManager::GetQuestTasks()) {
    std::optional<std::string> location;
    if (GetQuestTaskType(quest, task) == QuestType::FIND_ITEM)
      location = GetQuestTaskBalanceLocations(quest, task);
    else
      location = GetQuestTaskConditionLocationId(quest, task);
    // A task that names no location is left out of the listing.
    if (!location) continue;
    // The size before the row is added is the row's index; a known location keeps its old one.
    // Tasks at A, B, A give A = 2, B = 1.
    auto [it, added] = index.emplace(*location, counts.size());
    if (added) counts.emplace_back(*location, 0);
    ++counts[it->second].second;
  }
  std::string text;
  for (const auto& [location, count] : counts)
    text += CommonLocations::GetLocationName(location) + " = " + std::to_string(count) + "\n";
  return text;
}

}  // namespace qm::Balance
