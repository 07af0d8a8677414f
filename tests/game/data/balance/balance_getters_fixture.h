// What the getter tests share: a fake player and fake game links that a test sets up case by
// case (items, collections and locations go into the real registries, catalogue_fixture.h), and a
// fixture that publishes balance data written in the data form (as a plain table or, for the
// Windows desktop build, as the read-only view).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_features.h"
#include "game/data/balance/balance_player_state.h"
#include "game/data/balance/balance_view.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/rules/managers/offers_manager.h"
#include "support/expect_assertion.h"
#include "support/test_run.h"

namespace qm::testing {

// The path of a shipped data unit in the source tree.
inline std::string ShippedUnit(const std::string& unit) {
  return std::string(QM_SOURCE_DIR) + "/" + unit + ".tbl";
}

class GetterPlayerFake : public Balance::PlayerState {
 public:
  std::map<std::string, int64_t, std::less<>> mastery;
  std::map<std::string, std::vector<int>, std::less<>> modes;
  int64_t level = 1;
  bool cap_reached = false;
  std::set<std::string, std::less<>> hidden_locations, purchased_locations, hidden_houses;
  double coins = 0, stamps = 0;
  std::vector<std::string> charges;  // "coins 300 id x1" / "stamps 5 id x1"
  bool booster = false;
  std::map<std::string, std::string, std::less<>> panel;   // amulet kind -> amulet id
  std::map<std::string, Value, std::less<>> amulet_lists;  // amulet id -> replacing list
  double energy_profit_percent = 0;
  bool chest_offer_ready = false;
  std::map<std::string, Value, std::less<>> chest_items;

  std::optional<int64_t> GetMasteringLvlValue(std::string_view id) override {
    auto it = mastery.find(id);
    if (it == mastery.end()) return std::nullopt;
    return it->second;
  }
  HORegimeAndMode GetCurrentScreenHORegimeAndMode(std::string_view location) override {
    HORegimeAndMode out;
    out.regime = 1;
    if (auto it = modes.find(location); it != modes.end()) out.modes = it->second;
    return out;
  }
  int64_t GetUserLevel() override { return level; }
  bool isLevelCapReached() override { return cap_reached; }
  std::optional<bool> GetLocationHidden(std::string_view location) override {
    if (hidden_locations.count(location)) return true;
    return std::nullopt;
  }
  bool IsLocationPurchased(std::string_view location) override {
    return purchased_locations.count(location) != 0;
  }
  bool IsHouseHidden(std::string_view house) override { return hidden_houses.count(house) != 0; }
  bool withdrawMoney(std::optional<double> amount, std::string_view id, double quantity) override {
    return Charge(coins, "coins", amount, id, quantity);
  }
  bool withdrawPremiumMoney(std::optional<double> amount, std::string_view id,
                            double quantity) override {
    return Charge(stamps, "stamps", amount, id, quantity);
  }
  double GetBankBoosterValue(double value) override { return booster ? value : 0; }
  std::optional<std::string> GetAmuletFromPanelByType(
      const std::vector<std::string>& kinds) override {
    for (const auto& kind : kinds)
      if (auto it = panel.find(kind); it != panel.end()) return it->second;
    return std::nullopt;
  }
  bool IsChestOfferReady() override { return chest_offer_ready; }
  Value GetChestOfferChestItems(std::string_view chest_id) override {
    if (auto it = chest_items.find(chest_id); it != chest_items.end()) return it->second;
    return Value(Table::New());
  }
  double AmuletDecreaseEnergyCostGetProfit(double amount,
                                           const std::vector<std::string>& kinds) override {
    if (!GetAmuletFromPanelByType(kinds) || energy_profit_percent == 0) return 0;
    return std::ceil(amount * energy_profit_percent / 100);
  }
  AmuletProfit AmuletIncreaseProbabilitiesGetProfit(
      const std::vector<std::string>& kinds) override {
    return Profit(kinds);
  }
  AmuletProfit AmuletIncreaseQualityGetProfit(const std::vector<std::string>& kinds) override {
    return Profit(kinds);
  }

 private:
  bool Charge(double& purse, const char* what, std::optional<double> amount, std::string_view id,
              double quantity) {
    const double a = amount.value_or(0);
    if (a > purse) return false;
    purse -= a;
    charges.push_back(std::string(what) + " " + std::to_string(static_cast<int>(a)) + " " +
                      std::string(id) + " x" + std::to_string(static_cast<int>(quantity)));
    return true;
  }
  AmuletProfit Profit(const std::vector<std::string>& kinds) {
    AmuletProfit out;
    out.amulet_id = GetAmuletFromPanelByType(kinds);
    if (out.amulet_id)
      if (auto it = amulet_lists.find(*out.amulet_id); it != amulet_lists.end())
        out.value = Balance::Ref(it->second);
    return out;
  }
};

// The item registry as the getters' tests fill it.
class GetterLinksFake {
 public:
  // Registers an item record with the given fields in the item registry.
  void AddItem(const std::string& id, std::initializer_list<std::pair<Value, Value>> fields = {}) {
    AddCatalogueItem("other", id, fields);
  }
};

// The save's quest tasks and compiled collections, as the feature getters ask for them.
class GetterFeaturePlayerFake : public Balance::FeaturePlayerState {
 public:
  bool getCompleteCollection(std::string_view) override { return false; }
  Value GetSavedQuestTask(std::string_view, std::string_view) override { return Value(); }
};

// A fresh run with the id tables registered, a fake player and fake links installed, and a way
// to publish balance text.
class GettersTest : public RunTest {
 protected:
  void SetUp() override {
    Constants::Initialize();
    player_ = std::make_shared<GetterPlayerFake>();
    links_ = std::make_shared<GetterLinksFake>();
    Balance::SetPlayerState(player_);
  }

  // Publishes the fields as the balance (the text is the inside of `balance = { ... }`); with
  // `as_view` the way the Windows desktop build publishes it.
  TableRef Publish(const std::string& fields, bool as_view = false) {
    DataReadResult read =
        ReadDataText("balance = {\n" + fields + "\n}\n", "test_balance.tbl", {"balance", false});
    EXPECT_TRUE(read) << read.error;
    if (!read) return nullptr;
    data_ = read.table;
    if (as_view)
      Balance::Publish(Balance::Ref(std::shared_ptr<const BalanceView>(BalanceView::Make(data_))));
    else
      Balance::Publish(Balance::Ref(Value(data_)));
    return data_;
  }

  std::shared_ptr<GetterPlayerFake> player_;
  std::shared_ptr<GetterLinksFake> links_;
  TableRef data_;
  // The offers manager keeps the offer data of a type.
  static void KeepOffer(const std::string& type, const TableRef& data) {
    qm::Run().Get<offersManager::State>().stored[type] = data;
  }
};

}  // namespace qm::testing
