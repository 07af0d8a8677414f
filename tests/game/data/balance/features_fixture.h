// A run for the feature getters' tests: the game's id tables, stand-ins for the player, the
// registries and the game links that the getters ask, and small balance texts published as the
// loaded data (or the shipped balance file itself).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/data_text.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/text_files.h"
#include "game/common/constants/game_constants.h"
#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_features.h"
#include "game/data/balance/balance_player_state.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "support/test_run.h"

namespace qm::testing {

// The player as the tests set it: mastery levels, level cap, purse; charges are recorded.
class FakePlayer : public Balance::PlayerState {
 public:
  struct Charge {
    std::string currency;  // "money" or "premium"
    std::optional<double> amount;
    std::string id;
    double quantity = 0;
  };

  std::optional<int64_t> GetMasteringLvlValue(std::string_view id) override {
    auto it = mastery.find(std::string(id));
    if (it == mastery.end()) return std::nullopt;
    return it->second;
  }
  HORegimeAndMode GetCurrentScreenHORegimeAndMode(std::string_view) override { return {}; }
  int64_t GetUserLevel() override { return level; }
  bool isLevelCapReached() override { return level_cap_reached; }
  std::optional<bool> GetLocationHidden(std::string_view) override { return std::nullopt; }
  bool IsLocationPurchased(std::string_view) override { return false; }
  bool IsHouseHidden(std::string_view) override { return false; }
  bool withdrawMoney(std::optional<double> amount, std::string_view id, double q) override {
    return Take("money", amount, id, q, coins);
  }
  bool withdrawPremiumMoney(std::optional<double> amount, std::string_view id, double q) override {
    return Take("premium", amount, id, q, stamps);
  }
  double GetBankBoosterValue(double value) override { return booster ? value : 0; }
  std::optional<std::string> GetAmuletFromPanelByType(const std::vector<std::string>&) override {
    return std::nullopt;
  }
  bool IsChestOfferReady() override { return false; }
  Value GetChestOfferChestItems(std::string_view) override { return Value(Table::New()); }
  double AmuletDecreaseEnergyCostGetProfit(double, const std::vector<std::string>&) override {
    return 0;
  }
  AmuletProfit AmuletIncreaseProbabilitiesGetProfit(const std::vector<std::string>&) override {
    return {};
  }
  AmuletProfit AmuletIncreaseQualityGetProfit(const std::vector<std::string>&) override {
    return {};
  }

  std::map<std::string, int64_t> mastery;
  int64_t level = 1;
  bool level_cap_reached = false;
  bool booster = false;
  double coins = 0;
  double stamps = 0;
  std::vector<Charge> charges;

 private:
  bool Take(const char* currency, std::optional<double> amount, std::string_view id, double q,
            double& purse) {
    charges.push_back({currency, amount, std::string(id), q});
    const double take = amount.value_or(0);
    if (take > purse) return false;
    purse -= take;
    return true;
  }
};

class FakeFeaturePlayer : public Balance::FeaturePlayerState {
 public:
  bool getCompleteCollection(std::string_view id) override {
    return compiled.count(std::string(id)) > 0;
  }
  Value GetSavedQuestTask(std::string_view quest, std::string_view task) override {
    auto it = saved_tasks.find({std::string(quest), std::string(task)});
    return it == saved_tasks.end() ? Value() : Value(it->second);
  }
  std::set<std::string> compiled;
  std::map<std::pair<std::string, std::string>, TableRef> saved_tasks;
};

// The item registry as far as event amulets need it: their `support_type`, entered as catalogue
// amulets.
class FakeLinks {
 public:
  // Enters an event amulet with its event's skin.
  void AddEventAmulet(const std::string& id, int skin) {
    support_type[id] = skin;
    AddCatalogueItem("amulets", id, {{"support_type", skin}});
  }
  std::map<std::string, int> support_type;  // event amulet id -> SelectorSkins number
};

class FeatureTest : public RunTest {
 public:
  void SetUp() override {
    Constants::Initialize();
    player_ = std::make_shared<FakePlayer>();
    feature_player_ = std::make_shared<FakeFeaturePlayer>();
    links_ = std::make_shared<FakeLinks>();
    Balance::SetPlayerState(player_);
    Balance::SetFeaturePlayerState(feature_player_);
  }

  // Publishes the fields as the loaded balance (the text is the body of `balance = { ... }`).
  static TableRef Publish(const std::string& fields) {
    DataReadResult read = ReadDataText("balance = {\n" + fields + "\n}\n", "test_balance.tbl");
    EXPECT_TRUE(read) << read.error;
    if (!read) return nullptr;
    Balance::Publish(Balance::Ref(Value(read.table)));
    return read.table;
  }

  // Reads and publishes the shipped balance file; nullptr (and a failure) when it does not read.
  static TableRef PublishShipped() {
    DataReadResult read =
        engine::ReadDataFile(std::string(QM_SOURCE_DIR) + "/assets/downloadable/balance.tbl",
                             DataReadOptions{"balance", true});
    EXPECT_TRUE(read) << read.error;
    if (!read) return nullptr;
    Balance::Publish(Balance::Ref(Value(read.table)));
    return read.table;
  }

  static void UsePhone(bool phone) {
    engine::DeviceProfile profile = engine::Device();
    profile.device_class = phone ? engine::kSmartphoneClass : engine::kTabletClass;
    engine::SetDevice(profile);
  }

  std::shared_ptr<FakePlayer> player_;
  std::shared_ptr<FakeFeaturePlayer> feature_player_;
  std::shared_ptr<FakeLinks> links_;
};

// Stores a value at a path of nested tables below the root (every step but the last must exist),
// as the tests that break one entry of the data do.
inline void RawSetAtPath(const TableRef& root, const std::vector<Value>& path, Value value) {
  TableRef table = root;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) table = table->RawGet(path[i]).AsTable();
  table->RawSet(path.back(), std::move(value));
}

// One way to break a downloaded copy: the value stored at a path of it.
struct DataBreak {
  const char* name;
  std::vector<Value> path;
  Value value;
};

// Each break, made on a freshly published copy (`publish` publishes one and returns its root), is
// refused by the registered validators.
template <class PublishCopy>
void ExpectEveryBreakRefused(const std::vector<DataBreak>& breaks, PublishCopy publish) {
  for (const DataBreak& b : breaks) {
    SCOPED_TRACE(b.name);
    TableRef root = publish();
    RawSetAtPath(root, b.path, b.value);
    EXPECT_TRUE(Balance::Validate(Balance::Data()).has_value());
  }
}

}  // namespace qm::testing
