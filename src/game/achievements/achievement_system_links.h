// What the player profile tells the achievement system: items added and removed, and the counter
// and gained notices of an achievement group. The links stand until the achievement system is
// built.
#pragma once

#include <string>

#include "game/base/link.h"

namespace qm::AchievementSystemLinks {

struct Links {
  Link<void(const std::string& item_id, double count)> addItemManagement{
      "AchievementSystem::addItemManagement"};
  Link<void(const std::string& item_id, double count)> removeItemManager{
      "AchievementSystem::removeItemManager"};
  Link<void(const std::string& group)> onAchievementCounterIncreased{
      "AchievementSystem::onAchievementCounterIncreased"};
  Link<void(const std::string& group)> onAchievementGained{
      "AchievementSystem::onAchievementGained"};
};

// The links of the current run.
Links& Get();

// The notices of a group: its counter notice, then (when `gained`) its gained notice.
void NotifyAchievement(const std::string& group, bool gained = true);

}  // namespace qm::AchievementSystemLinks
