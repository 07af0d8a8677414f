// What the scene results and the level-up dialog ask through links: the achievements. Their
// stand-ins do nothing.
#pragma once

#include <string>

#include "game/base/link.h"

namespace qm::ProgressionLinks {

struct Links {
  Link<void(const std::string& location_id)> CountWonVisitAchievements{
      "AchievementSystem::IncreaseAchievementCounterBasedOnLocationMode"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::ProgressionLinks
