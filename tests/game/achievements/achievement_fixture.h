// The shipped achievement groups and balance for the achievement tests: the balance published,
// the group table loaded and indexed, and a record for every level in the save.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/data_text.h"
#include "engine/text_files.h"
#include "game/achievements/achievement_system.h"
#include "game/items_data/common_achievements.h"
#include "game/main/unit_lookup.h"
#include "game/user/user_achievements.h"
#include "game/utils/strings.h"

namespace qm::testing {

// The shipped group table as it stands in the source tree.
inline TableRef ShippedAchievementGroups() {
  DataReadResult groups = engine::ReadDataFile(
      std::string(QM_SOURCE_DIR) + "/" + std::string(CommonAchievementsData::kUnit) + ".tbl",
      DataReadOptions{"Achievements", true});
  EXPECT_TRUE(groups) << groups.error;
  return groups ? groups.table : Table::New();
}

// Loads the shipped groups with their texts, indexes their levels and gives every level its record
// (once a run); the installation holds the string table.
inline void LoadAchievementGroups() {
  SetStringTable(RequireUnit("assets/data/scripts/system/string-table", {"g_string_table"}));
  CommonAchievementsData::Load(ShippedAchievementGroups());
  CommonAchievements::Initialize();
  User::AchievemtsInitialize();
  AchievementSystem::InitializeGroups();
}

// The id of a level of a shipped group ("black_cats", 2 → "achievement_black_cats_02").
inline std::string Level(const std::string& stem, int level) {
  return "achievement_" + stem + "_0" + std::to_string(level);
}

}  // namespace qm::testing
