// The profile's statistics that an achievement group's condition may name, with their read
// functions: start-up gives them to the achievement registry.
#pragma once

#include <span>

#include "game/data/items_data/common_achievements.h"

namespace qm::User {

std::span<const CommonAchievementsData::Condition> AchievementConditions();

}  // namespace qm::User
