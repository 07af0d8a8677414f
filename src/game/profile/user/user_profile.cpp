// Profile start-up: the initialisation steps and the profile's answers to the balance.
#include "game/profile/user/user_profile.h"

#include <string>
#include <vector>

#include "core/error.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_features.h"
#include "game/data/items_data/locations.h"
#include "game/profile/amulet/amulet_bonuses.h"
#include "game/profile/user/user_achievements.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_notebook.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_puzzles.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_small_records.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/profile/user/user_wishlist.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Holds no state of its own: each override passes its arguments on to the profile and returns the
// present answer, so one instance keeps serving after the live save is replaced.
class ProfilePlayerState final : public Balance::PlayerState {
 public:
  std::optional<int64_t> GetMasteringLvlValue(std::string_view id) override {
    // The `User::` qualifier matters in these overrides. Inside the class the bare name finds the
    // member itself, so an unqualified call would not reach the profile function.
    return User::GetMasteringLvlValue(id);
  }
  HORegimeAndMode GetCurrentScreenHORegimeAndMode(std::string_view location) override {
    return User::GetCurrentScreenHORegimeAndMode(location);
  }
  // The balance needs a plain number, so a level the profile can't tell reads as 1.
  int64_t GetUserLevel() override { return User::GetUserLevel().value_or(1); }
  bool isLevelCapReached() override { return User::isLevelCapReached(); }
  std::optional<bool> GetLocationHidden(std::string_view location) override {
    return User::GetLocationHidden(location);
  }
  bool IsLocationPurchased(std::string_view location) override {
    return User::IsLocationPurchased(location);
  }
  bool IsHouseHidden(std::string_view house) override { return User::IsHouseHidden(house); }
  bool withdrawMoney(std::optional<double> amount, std::string_view id, double quantity) override {
    return User::withdrawMoney(amount, id, quantity);
  }
  bool withdrawPremiumMoney(std::optional<double> amount, std::string_view id,
                            double quantity) override {
    return User::withdrawPremiumMoney(amount, id, quantity);
  }
  // Passes the booster amount through only while the bank is boosted: an argument of 25 comes back
  // as 25 then, and as 0 otherwise.
  double GetBankBoosterValue(double value) override { return User::IsBankBoosted() ? value : 0; }
  std::optional<std::string> GetAmuletFromPanelByType(
      const std::vector<std::string>& kinds) override {
    return User::GetAmuletFromPanelByType(kinds);
  }
  bool IsChestOfferReady() override { return User::IsChestOfferReady(); }
  Value GetChestOfferChestItems(std::string_view chest_id) override {
    return Value(User::GetChestOfferChestItems(chest_id));
  }
  double AmuletDecreaseEnergyCostGetProfit(double amount,
                                           const std::vector<std::string>& kinds) override {
    return AmuletManager::AmuletDecreaseEnergyCostGetProfit(amount, kinds);
  }
  AmuletProfit AmuletIncreaseProbabilitiesGetProfit(
      const std::vector<std::string>& kinds) override {
    return AmuletManager::AmuletIncreaseProbabilitiesGetProfit(kinds);
  }
  AmuletProfit AmuletIncreaseQualityGetProfit(const std::vector<std::string>& kinds) override {
    return AmuletManager::AmuletIncreaseQualityGetProfit(kinds);
  }
};

class ProfileFeaturePlayerState final : public Balance::FeaturePlayerState {
 public:
  bool getCompleteCollection(std::string_view collection_id) override {
    return User::getCompleteCollection(collection_id);
  }
  Value GetSavedQuestTask(std::string_view quest_id, std::string_view task_id) override {
    // The lookup may yield no table. The balance then gets a nil value, so it can test for a
    // missing task without handling an empty table reference.
    TableRef task = GetQuestTaskData(quest_id, task_id);
    return task ? Value(task) : Value();
  }
};

// ---- the tutorial-time shift of the starting resources

// The key under which a table keeps a field: its own name when it holds it so, else the stored
// form on a hooked table.
std::string StoredName(const Table& table, const std::string& key) {
  // Raw reads look at what the table really holds, without running its hook. A field held under
  // its plain name wins even on a hooked table.
  if (!table.RawGet(key).IsNil()) return key;
  const std::string stored = "__" + key;
  // With neither form present the hook decides: `starting_resources` becomes
  // `__starting_resources` on a hooked table and stays as it is on a plain one. A section written
  // under this name is found again by the next lookup.
  if (!table.RawGet(stored).IsNil() || table.hook() != nullptr) return stored;
  return key;
}

// Returns a pointer borrowed from the live save, null when the section is absent. Use it at once
// rather than keeping it, since the live save can be replaced.
Table* RawSection(const char* key) {
  Table& root = *UserSaves::Data();
  return root.RawGet(StoredName(root, key)).TablePtr();
}

// Fetches the live save on every call. Money and the two meters go through Get and Set, while the
// starting resources are read and written raw, past the change hooks.
class ProfileUserDataHooks final : public Balance::UserDataHooks {
 public:
  // An unknown tutorial state counts as not active.
  bool IsTutorialActive() override { return isTutorialActive().value_or(false); }
  // Written through the save's change hooks: the coin panel and the others hear of it.
  double GetMoney() override { return Number(UserSaves::Data()->Get("money")); }
  void SetMoney(double amount) override { UserSaves::Data()->Set("money", amount); }
  double GetPremiumMoney() override { return Number(UserSaves::Data()->Get("premium_money")); }
  void SetPremiumMoney(double amount) override { UserSaves::Data()->Set("premium_money", amount); }
  std::optional<Meter> GetEnergy() override { return Read("energy"); }
  void SetEnergy(const Meter& meter) override { Write("energy", meter); }
  std::optional<Meter> GetStrength() override { return Read("strength"); }
  void SetStrength(const Meter& meter) override {
    // The new values must be stored before the delegate runs, so that a listener reading the
    // strength sees them.
    Write("strength", meter);
    GetDelegates().onStrengthChanged();  // the strength record has no change hook of its own
  }
  // A save that never recorded the starting value is not shifted: it reads as the balance's
  // value now, and the shift records it.
  double GetStartingResource(std::string_view field) override {
    Table* record = RawSection("starting_resources");
    if (record) {
      // A record that lacks this field, or holds something other than a number there, falls
      // through to the balance value as well.
      if (auto n = record->RawGet(Value(field)).Number()) return *n;
    }
    // Strength has its own balance section; other fields sit at the top level, so `money` is
    // looked up as `starting_money`. A value missing from the balance gives 0.
    return field == "strength"
               ? Balance::At({"strength_system", "starting_strength"}).Number().value_or(0)
               : Balance::At({"starting_" + std::string(field)}).Number().value_or(0);
  }
  void SetStartingResource(std::string_view field, double amount) override {
    Table* record = RawSection("starting_resources");
    if (!record) {
      TableRef made = Table::New();
      Table& root = *UserSaves::Data();
      // The save takes a reference to the new table here, which keeps `record` valid after `made`
      // goes out of scope.
      root.RawSet(StoredName(root, "starting_resources"), made);
      record = made.get();
    }
    record->RawSet(Value(field), amount);
  }

 private:
  static double Number(const Value& v) { return v.Number().value_or(0); }
  static std::optional<Meter> Read(const char* key) {
    Value section = UserSaves::Data()->Get(key);
    // A missing section is reported as no meter at all, which differs from a meter whose numbers
    // are missing: those read as 0.
    if (!section.IsTable()) return std::nullopt;
    return Meter{Number(section.TablePtr()->Get("value")),
                 Number(section.TablePtr()->Get("max_value"))};
  }
  static void Write(const char* key, const Meter& meter) {
    Value section = UserSaves::Data()->Get(key);
    // Never creates the section: without an existing table the write is dropped.
    if (!section.IsTable()) return;
    // The two numbers are set one after the other, so a change hook on `value` runs while
    // `max_value` is still the old one.
    section.TablePtr()->Set("value", meter.value);
    section.TablePtr()->Set("max_value", meter.max_value);
  }
};

}  // namespace

std::shared_ptr<Balance::PlayerState> MakeBalancePlayerState() {
  return std::make_shared<ProfilePlayerState>();
}

std::shared_ptr<Balance::UserDataHooks> MakeBalanceUserDataHooks() {
  return std::make_shared<ProfileUserDataHooks>();
}

// Replaces all three answers together. Each call makes fresh objects, which costs nothing because
// they carry no state.
void InstallBalanceHooks() {
  Balance::SetPlayerState(MakeBalancePlayerState());
  Balance::SetFeaturePlayerState(std::make_shared<ProfileFeaturePlayerState>());
  Balance::SetUserDataHooks(MakeBalanceUserDataHooks());
}

void Initialize() {
  // Comes first so that any later step that consults the balance gets its answers from this
  // profile.
  InstallBalanceHooks();
  CollectionItemsInitialize();
  StatisticsInitialize();
  AchievemtsInitialize();
  PuzzleInitialize();
  ShopItemsInitialize();
  // Starts the store, after which purchases can be reported. The received counters only grow when
  // they already exist, so the statistics step has to stay ahead of this one.
  InitInAppStore();
  InitializeHouses();
  EnableUpdateGameNotification();
  initializeForbiddenQuests();
  NotebookInit();
  TotemsSystemInit();
  InitWishlist();
  InitIssuedGiftsTable();
  InitializeSkin();
}

// Finishes one house, visibility and locations, before turning to the next.
void InitializeHouses() {
  for (const std::string& house : Locations::HousesListId()) {
    InitilaizeHouseVisibility(house);
    // Runs after the visibility record has been set up, since it updates what that step provides.
    UpdateHouseVisibility(house);
    InitializeLocations(house);
  }
}

void InitializeLocations(std::optional<std::string_view> house_id) {
  // The house id is dereferenced just below, so a call without one must stop here. A house with no
  // locations simply runs no steps.
  Assert(house_id.has_value());
  for (const std::string& location : Locations::AllLocationsInHouse(*house_id)) {
    InitializeLocation(location);
    InitializeLocationHidden(location);
    InitializeLocationMastering(location);
    LocationHOModeInitialize(location);
  }
}

}  // namespace qm::User
