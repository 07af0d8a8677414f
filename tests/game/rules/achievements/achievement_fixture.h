// The shipped achievement groups and balance for the achievement tests: the balance published,
// the group table loaded and indexed, and a record for every level in the save; and a fresh run
// that stands on them with a new player's save.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/data_text.h"
#include "engine/files.h"
#include "engine/text_files.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user.h"
#include "game/profile/user/user_achievements.h"
#include "game/rules/achievements/achievement_system.h"
#include "game/store/user_saves.h"
#include "game/top/main/seams.h"
#include "support/test_run.h"

namespace qm::testing {

// The shipped group table as it stands in the source tree.
inline TableRef ShippedAchievementGroups() {
  DataReadResult groups = engine::ReadDataFile(
      std::string(QM_SOURCE_DIR) + "/" + std::string(CommonAchievementsData::kUnit) + ".tbl",
      DataReadOptions{"Achievements", true});
  EXPECT_TRUE(groups) << groups.error;
  return groups ? groups.table : Table::New();
}

// Loads the shipped groups, indexes their levels and gives every level its record (once a run).
inline void IndexShippedAchievementGroups() {
  Seams::ConnectData();  // the profile's statistics the groups name
  CommonAchievementsData::Load(ShippedAchievementGroups());
  CommonAchievements::Initialize();
  User::AchievemtsInitialize();
  AchievementSystem::InitializeGroups();
}

// The same with the groups' texts; the installation holds the string table.
inline void LoadAchievementGroups() {
  SetStringTable(RequireUnit("assets/data/scripts/system/string-table", {"g_string_table"}));
  IndexShippedAchievementGroups();
}

// A fresh run on a copy of the shipped files and the shipped balance, with a new player's save and
// the shipped groups indexed. `balance_` is the published balance table, which a test may change.
class AchievementRunTest : public RunTest {
 protected:
  void SetUp() override {
    engine::SetGameFolder(InstallShippedFiles(home_.path() / "game"));
    Constants::Initialize();
    Seams::ConnectAll();
    DataReadResult read =
        engine::ReadDataFile(std::string(QM_SOURCE_DIR) + "/assets/downloadable/balance.tbl",
                             DataReadOptions{"balance", true});
    ASSERT_TRUE(read) << read.error;
    balance_ = read.table;
    Balance::Publish(Balance::Ref(Value(balance_)));
    User::InstallBalanceHooks();
    UserSaves::Prepare();
    UserSaves::CreateNewUserData();
    IndexShippedAchievementGroups();
  }

  TableRef balance_;
};

// The id of a level of a shipped group ("black_cats", 2 → "achievement_black_cats_02").
inline std::string Level(const std::string& stem, int level) {
  return "achievement_" + stem + "_0" + std::to_string(level);
}

}  // namespace qm::testing
