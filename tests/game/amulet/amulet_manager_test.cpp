// The amulets' bonuses: extra coins and experience of a scene award, rounded up, and the shorter
// energy interval, rounded down; each only from the panel amulet of the kind asked for.
#include "game/amulet/amulet_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/constants/game_constants.h"
#include "game/user/feature_fixture.h"

namespace qm::testing::feature {
namespace {

constexpr const char* kAmuletBalance = R"(
  energy_system = { recover_time = 250 },
  amulets = {
    amulet_coins = { action_time = 600, use_data = { increase_money = 10 } },
    amulet_exp = { action_time = 600, use_data = { increase_experience = 30 } },
    amulet_coins_bare = { action_time = 600 },
    amulet_restore = { action_time = 600, use_data = { energy_boost_multiplier = 3 } },
    amulet_restore_bare = { action_time = 600, use_data = {} },
  },
)";

class AmuletManagerTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    PublishBalance(kAmuletBalance);
    RegisterAmulet("amulet_coins", {std::string(AmuletType::MONEY)});
    RegisterAmulet("amulet_exp", {std::string(AmuletType::EXPERIENCE)});
    RegisterAmulet("amulet_coins_bare", {std::string(AmuletType::MONEY)});
    RegisterAmulet("amulet_restore", {std::string(AmuletType::ENERGY_RESTORE)});
    RegisterAmulet("amulet_restore_bare", {std::string(AmuletType::ENERGY_RESTORE)});
  }
  // Leaves only the given amulet on the panel (none for an empty id).
  static void OnPanel(const std::string& id) {
    TableRef panel = Table::New();
    if (!id.empty())
      panel->Set(id, Table::Map({{"index", 1}, {"state", 1}, {"real_time_timer", Table::New()}}));
    UserSaves::Data()->Get("amulets").AsTable()->Set("in_panel", panel);
  }
};

TEST_F(AmuletManagerTest, AwardBonusesAreTheAmuletsPercentRoundedUp) {
  struct Case {
    const char* panel;
    double coins;
    double experience;
    double extra_coins;
    double extra_experience;
  };
  const Case cases[] = {
      {"amulet_coins", 15, 7, 2, 0},        // 1.5 coins rounded up
      {"amulet_coins", 100, 100, 10, 0},    // only the coin kind counts
      {"amulet_coins", 0, 0, 0, 0},         // a bonus of nothing
      {"amulet_exp", 15, 7, 0, 3},          // 2.1 experience rounded up
      {"amulet_exp", 100, 100, 0, 30},      //
      {"amulet_coins_bare", 100, 100, 0, 0},  // an amulet without the value adds nothing
      {"", 100, 100, 0, 0},                 // no amulet on the panel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + std::to_string(c.coins));
    OnPanel(c.panel);
    EXPECT_EQ(AmuletManager::AmuletMoneyAwardGetProfit(c.coins, {std::string(AmuletType::MONEY)}),
              c.extra_coins);
    EXPECT_EQ(AmuletManager::AmuletExpAwardGetProfit(c.experience,
                                                     {std::string(AmuletType::EXPERIENCE)}),
              c.extra_experience);
  }
}

TEST_F(AmuletManagerTest, TheRestoreAmuletShortensTheIntervalRoundedDown) {
  const AmuletManager::Kinds restore = {std::string(AmuletType::ENERGY_RESTORE)};
  OnPanel("amulet_restore");
  AmuletManager::SpeedRestoredData data = AmuletManager::AmuletEnergyGetSpeedRestoredData(restore);
  EXPECT_EQ(data.recover_time, 83);  // 250 / 3
  EXPECT_EQ(data.amulet_id, std::optional<std::string>("amulet_restore"));

  OnPanel("amulet_restore_bare");  // named, but no multiplier
  data = AmuletManager::AmuletEnergyGetSpeedRestoredData(restore);
  EXPECT_EQ(data.recover_time, 0);
  EXPECT_EQ(data.amulet_id, std::optional<std::string>("amulet_restore_bare"));

  OnPanel("amulet_coins");  // another kind
  data = AmuletManager::AmuletEnergyGetSpeedRestoredData(restore);
  EXPECT_EQ(data.recover_time, 0);
  EXPECT_EQ(data.amulet_id, std::nullopt);
}

}  // namespace
}  // namespace qm::testing::feature
