// The profile's start-up: the order of the initialisation steps, houses and their locations, a
// second run changing nothing, and the profile's answers to the balance.
#include "game/profile/user/user_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "core/save_text.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_features.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_fixture.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_quests.h"
#include "game/top/main/absent_modules.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

class ProfileInitTest : public testing::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    testing::StandInsForItemRegistries();
  }
  // The town: farm (barn, field) and motor_ship (deck).
  static void InstallTown() {
    testing::InstallTown({{"farm", {"barn", "field"}}, {"motor_ship", {"deck"}}});
  }
};

TEST_F(ProfileInitTest, EveryStepLeavesItsRecords) {
  InstallTown();
  User::Initialize();
  EXPECT_EQ(store_->starts, 1);  // the store's purchase callback is connected
  EXPECT_TRUE(store_->callback);
  const std::vector<std::vector<Value>> records = {
      {"collections_ready_quantity"},
      {"statistics", "money_spent"},
      {"achievements"},
      {"puzzle"},
      {"quests", "forbidden_quests"},
      {"notebook"},
      {"totems"},
      {"issued_gifts"},
      {"house_visibility", "farm"},
      {"house_visibility", "motor_ship"},
  };
  for (const std::vector<Value>& path : records) {
    Value at = Value(UserSaves::Data());
    std::string text;
    for (const Value& key : path) {
      at = at.IsTable() ? at.TablePtr()->Get(key) : Value();
      text += "." + key.AsString();
    }
    EXPECT_FALSE(at.IsNil()) << text;
  }
  // Each location of each house has its mastery and its scene-mode position.
  for (const char* location : {"barn", "field", "deck"}) {
    SCOPED_TRACE(location);
    EXPECT_TRUE(User::GetMasteringLvlValue(location).has_value());
    EXPECT_EQ(User::GetLocationHidden(location), std::optional<bool>(false));
  }
  // The update notice may show again.
  EXPECT_EQ(Save({"update_notificatin_shown"}), Value(true));
  EXPECT_THROW(User::InitializeLocations(std::nullopt), GameAssertion);
}

TEST_F(ProfileInitTest, ASecondRunChangesNothing) {
  User::Initialize();
  const std::string first = WriteSaveText(UserSaves::Data());
  User::Initialize();
  EXPECT_EQ(WriteSaveText(UserSaves::Data()), first);
}

TEST_F(ProfileInitTest, TheBalanceReadsThePlayerThroughTheProfile) {
  Balance::SetPlayerState(nullptr);
  User::Initialize();
  OnScreen("SelectorScreen");
  User::SetUserLevel(5);
  Balance::PlayerState& player = Balance::Player();
  EXPECT_EQ(player.GetUserLevel(), 5);
  EXPECT_TRUE(player.isLevelCapReached());
  User::SetMoney(30);
  EXPECT_FALSE(player.withdrawMoney(31, "item_a", 1));
  EXPECT_EQ(Calls("onNotEnoughMoney"), (Strings{"onNotEnoughMoney 1"}));
  EXPECT_TRUE(player.withdrawMoney(30, "item_a", 1));
  EXPECT_EQ(User::GetMoneyValue(), 0);
  // No amulet panel yet: no booster, no amulet, no chest offer.
  EXPECT_EQ(player.GetBankBoosterValue(200), 0);
  EXPECT_EQ(player.GetAmuletFromPanelByType({"amulet_energy_cap"}), std::nullopt);
  EXPECT_FALSE(player.IsChestOfferReady());
  // The other profile families answer: a location the save has no record of has no level, and
  // one with a record answers its level.
  EXPECT_EQ(player.GetMasteringLvlValue("barn"), std::nullopt);
  User::SetLocationMasteringLevel("barn", 3);
  EXPECT_EQ(player.GetMasteringLvlValue("barn"), 3);
  // The feature getters read compiled collections and assigned quest tasks from the save.
  Balance::FeaturePlayerState& features = Balance::FeaturePlayer();
  EXPECT_FALSE(features.getCompleteCollection("toys"));
  User::setCompleteCollection("toys");
  EXPECT_TRUE(features.getCompleteCollection("toys"));
  EXPECT_TRUE(features.GetSavedQuestTask("quest_a", "count").IsNil());
  User::InitializeQuestData("quest_a");
  User::GetQuestData("quest_a")->Get("tasks").AsTable()->Set("count", Table::Map({{"counter", 2}}));
  EXPECT_EQ(GetPath(features.GetSavedQuestTask("quest_a", "count"), {"counter"}), Value(2));
}

TEST_F(ProfileInitTest, TheTutorialTimeShiftOfStartingResources) {
  User::Initialize();
  Strings notices;
  User::GetDelegates().onChangeMoney.Add(
      this, [&](const std::string& key, const Value&, const Value&) { notices.push_back(key); });
  User::GetDelegates().onChangeEnergy.Add(
      this, [&](const std::string& key, const Value&, const Value&) { notices.push_back(key); });
  User::GetDelegates().onStrengthChanged.Add(this, [&] { notices.push_back("strength"); });
  // Spent in the tutorial: 30 coins; earned: 3 stamps.
  UserSaves::Data()->Set("money", 70);
  UserSaves::Data()->Set("premium_money", 15);
  notices.clear();
  TableRef balance = testing::ProfileBalance();
  balance->Set("starting_money", 150);
  balance->Set("starting_premium_money", 5);
  balance->Set("starting_energy", 100);
  balance->Get("strength_system").TablePtr()->Set("starting_strength", 45);
  Balance::Publish(Balance::Ref(Value(balance)));

  UserSaves::Data()->Get("tutorial").TablePtr()->Set("is_active", false);
  Balance::Proxy::UpdateUserData();
  EXPECT_EQ(User::GetMoneyValue(), 70);
  EXPECT_TRUE(notices.empty());

  UserSaves::Data()->Get("tutorial").TablePtr()->Set("is_active", true);
  Balance::Proxy::UpdateUserData();
  EXPECT_EQ(User::GetMoneyValue(), 120);  // the 50 more of the new start; the 30 stay spent
  EXPECT_EQ(User::GetPremiumValue(), 8);  // 7 fewer at the start; the 3 earned stay
  EXPECT_EQ(Save({"energy", "value"}), Value(100));
  EXPECT_EQ(Save({"energy", "max_value"}), Value(100));
  EXPECT_EQ(Save({"strength", "value"}), Value(45));
  EXPECT_EQ(Save({"strength", "max_value"}), Value(45));
  for (const char* field : {"money", "premium_money", "energy", "strength"})
    EXPECT_TRUE(Save({"starting_resources", field}).IsNumber()) << field;
  EXPECT_EQ(Save({"starting_resources", "money"}), Value(150));
  EXPECT_EQ(Save({"starting_resources", "energy"}), Value(100));
  EXPECT_EQ(Save({"starting_resources", "strength"}), Value(45));
  // The panels hear of every change.
  EXPECT_EQ(notices,
            (Strings{"money", "premium_money", "energy.value", "energy.max_value", "strength"}));
  // A second update with the same balance moves nothing further.
  notices.clear();
  Balance::Proxy::UpdateUserData();
  EXPECT_EQ(User::GetMoneyValue(), 120);
  EXPECT_EQ(Save({"energy", "value"}), Value(100));
  EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace qm
