// The profile's start-up: the order of the initialisation steps, houses and their locations, a
// second run changing nothing, and the profile's answers to the balance.
#include "game/user/user_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "core/save_text.h"
#include "game/balance/balance_economy.h"
#include "game/balance/balance_proxy.h"
#include "game/items_data/catalogue_fixture.h"
#include "game/user/user_fixture.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

class ProfileInitTest : public testing::ProfileTest {
 protected:
  void RecordSteps() {
    User::GameValueLinks& l = User::GetGameValueLinks();
    auto step = [this](const char* name) { return [this, name] { calls_.push_back(name); }; };
    auto per = [this](const char* name) {
      return
          [this, name](std::string_view id) { calls_.push_back(name + (" " + std::string(id))); };
    };
    l.CollectionItemsInitialize = step("CollectionItemsInitialize");
    l.StatisticsInitialize = step("StatisticsInitialize");
    l.AchievemtsInitialize = step("AchievemtsInitialize");
    l.PuzzleInitialize = step("PuzzleInitialize");
    l.initializeForbiddenQuests = step("initializeForbiddenQuests");
    l.NotebookInit = step("NotebookInit");
    l.TotemsSystemInit = step("TotemsSystemInit");
    l.InitIssuedGiftsTable = step("InitIssuedGiftsTable");
    l.InitializeSkin = step("InitializeSkin");
    testing::InstallTown({{"farm", {"barn", "field"}}, {"motor_ship", {"deck"}}});
    l.InitilaizeHouseVisibility = per("InitilaizeHouseVisibility");
    l.UpdateHouseVisibility = per("UpdateHouseVisibility");
    l.InitializeLocation = per("InitializeLocation");
    l.InitializeLocationHidden = per("InitializeLocationHidden");
    l.InitializeLocationMastering = per("InitializeLocationMastering");
    l.LocationHOModeInitialize = per("LocationHOModeInitialize");
  }
};

TEST_F(ProfileInitTest, StepsRunInTheirOrder) {
  RecordSteps();
  User::Initialize();
  EXPECT_EQ(store_->starts, 1);  // the store's callback was connected between the two groups
  EXPECT_TRUE(store_->callback);
  auto per_location = [](const std::string& id) {
    return Strings{"InitializeLocation " + id, "InitializeLocationHidden " + id,
                   "InitializeLocationMastering " + id, "LocationHOModeInitialize " + id};
  };
  Strings expected = {"CollectionItemsInitialize",      "StatisticsInitialize",
                      "AchievemtsInitialize",           "PuzzleInitialize",
                      "InitilaizeHouseVisibility farm", "UpdateHouseVisibility farm"};
  for (const char* id : {"barn", "field"})
    for (const std::string& s : per_location(id)) expected.push_back(s);
  expected.push_back("InitilaizeHouseVisibility motor_ship");
  expected.push_back("UpdateHouseVisibility motor_ship");
  for (const std::string& s : per_location("deck")) expected.push_back(s);
  for (const char* s : {"initializeForbiddenQuests", "NotebookInit", "TotemsSystemInit",
                        "InitIssuedGiftsTable", "InitializeSkin"})
    expected.push_back(s);
  EXPECT_EQ(calls_, expected);
  // The steps whose modules stand ran too: the update notice may show again.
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
  // Records of the other profile families answer through their links: a location the save has no
  // record of has no level, and a replaced link is what the balance reads from then on.
  EXPECT_EQ(player.GetMasteringLvlValue("barn"), std::nullopt);
  User::GetGameValueLinks().GetMasteringLvlValue = [](std::string_view) {
    return std::optional<int64_t>(3);
  };
  EXPECT_EQ(player.GetMasteringLvlValue("barn"), 3);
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
