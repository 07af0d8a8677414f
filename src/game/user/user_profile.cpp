// Profile start-up: the initialisation steps and the profile's answers to the balance.
#include "game/user/user_profile.h"

#include <string>
#include <vector>

#include "core/error.h"
#include "game/balance/balance_access.h"
#include "game/items_data/locations.h"
#include "game/system/user_saves.h"
#include "game/user/user_delegates.h"
#include "game/user/user_experience.h"
#include "game/user/user_feature_install.h"
#include "game/user/user_game_value_links.h"
#include "game/user/user_items.h"
#include "game/user/user_purchase_credit.h"
#include "game/user/user_record_links.h"
#include "game/user/user_resources.h"
#include "game/user/user_small_records.h"
#include "game/user/user_wishlist.h"

namespace qm::User {

namespace {

// Connects the profile to the balance and runs the profile's start-up steps. InstallBalanceHooks
// fills the links, then gives the balance two adapters: one answers questions about the player,
// the other reads and writes the saved resources. Initialize does this first and then runs the
// record initialisers, some through links and some by direct call, going through the houses and
// their locations on the way. The adapters hold no data of their own and go back to the links, the
// save or the profile's functions on each call.
void Step(const std::function<void()>& step) {
  if (step) step();
}

void Step(const std::function<void(std::string_view)>& step, std::string_view id) {
  if (step) step(id);
}

// A link the balance needs now; its absence is the getter's failure.
template <class F>
const F& Need(const F& link, const char* name) {
  // With IsHouseHidden empty, the message reads "[user] IsHouseHidden is not available yet". The
  // link is returned by reference, so it must live in the run's state and not in a temporary.
  if (!link) throw GameAssertion(std::string("[user] ") + name + " is not available yet");
  return link;
}

// Empty links are met in two ways. Questions about mastering, scene modes, locations and houses go
// through Need and throw, while those about amulets and the chest offer get a neutral answer: 0,
// false, nothing or an empty table.
class ProfilePlayerState final : public Balance::PlayerState {
 public:
  std::optional<int64_t> GetMasteringLvlValue(std::string_view id) override {
    return Need(GetGameValueLinks().GetMasteringLvlValue, "GetMasteringLvlValue")(id);
  }
  HORegimeAndMode GetCurrentScreenHORegimeAndMode(std::string_view location) override {
    return Need(GetGameValueLinks().GetCurrentScreenHORegimeAndMode,
                "GetCurrentScreenHORegimeAndMode")(location);
  }
  // A profile without a level counts as level 1. The User:: prefix is needed here and in the calls
  // below: without it the name would find this member first and the method would call itself
  // without end.
  int64_t GetUserLevel() override { return User::GetUserLevel().value_or(1); }
  bool isLevelCapReached() override { return User::isLevelCapReached(); }
  std::optional<bool> GetLocationHidden(std::string_view location) override {
    return Need(GetGameValueLinks().GetLocationHidden, "GetLocationHidden")(location);
  }
  bool IsLocationPurchased(std::string_view location) override {
    return Need(GetGameValueLinks().IsLocationPurchased, "IsLocationPurchased")(location);
  }
  bool IsHouseHidden(std::string_view house) override {
    return Need(GetGameValueLinks().IsHouseHidden, "IsHouseHidden")(house);
  }
  bool withdrawMoney(std::optional<double> amount, std::string_view id, double quantity) override {
    return User::withdrawMoney(amount, id, quantity);
  }
  bool withdrawPremiumMoney(std::optional<double> amount, std::string_view id,
                            double quantity) override {
    return User::withdrawPremiumMoney(amount, id, quantity);
  }
  double GetBankBoosterValue(double value) override {
    const GameValueLinks& l = GetGameValueLinks();
    // The link is tested before it is called, since calling an empty std::function throws. A value
    // of 25 comes back as 25 while a booster is active and as 0 otherwise.
    return l.IsBankBoosterActive && l.IsBankBoosterActive() ? value : 0;
  }
  std::optional<std::string> GetAmuletFromPanelByType(
      const std::vector<std::string>& kinds) override {
    const GameValueLinks& l = GetGameValueLinks();
    return l.GetAmuletFromPanelByType ? l.GetAmuletFromPanelByType(kinds) : std::nullopt;
  }
  bool IsChestOfferReady() override {
    const GameValueLinks& l = GetGameValueLinks();
    return l.IsChestOfferReady && l.IsChestOfferReady();
  }
  Value GetChestOfferChestItems(std::string_view chest_id) override {
    const GameValueLinks& l = GetGameValueLinks();
    return l.GetChestOfferChestItems ? l.GetChestOfferChestItems(chest_id) : Value(Table::New());
  }
  double AmuletDecreaseEnergyCostGetProfit(double amount,
                                           const std::vector<std::string>& kinds) override {
    const GameValueLinks& l = GetGameValueLinks();
    return l.AmuletDecreaseEnergyCostGetProfit ? l.AmuletDecreaseEnergyCostGetProfit(amount, kinds)
                                               : 0;
  }
  AmuletProfit AmuletIncreaseProbabilitiesGetProfit(
      const std::vector<std::string>& kinds) override {
    const GameValueLinks& l = GetGameValueLinks();
    return l.AmuletIncreaseProbabilitiesGetProfit ? l.AmuletIncreaseProbabilitiesGetProfit(kinds)
                                                  : AmuletProfit{};
  }
  AmuletProfit AmuletIncreaseQualityGetProfit(const std::vector<std::string>& kinds) override {
    const GameValueLinks& l = GetGameValueLinks();
    return l.AmuletIncreaseQualityGetProfit ? l.AmuletIncreaseQualityGetProfit(kinds)
                                            : AmuletProfit{};
  }
};

// ---- the tutorial-time shift of the starting resources

// The key under which a table keeps a field: its own name when it holds it so, else the stored
// form on a hooked table.
std::string StoredName(const Table& table, const std::string& key) {
  // The plain name wins even when the stored form is present too.
  if (!table.RawGet(key).IsNil()) return key;
  const std::string stored = "__" + key;
  // On a hooked table a field that is absent still gets the stored form, so "starting_resources"
  // becomes "__starting_resources" and a new record is written under that key. A table without a
  // hook that holds neither form gets the plain name.
  if (!table.RawGet(stored).IsNil() || table.hook() != nullptr) return stored;
  return key;
}

// Gives null when the save has no such table, which both users of the starting resources test for.
// The pointer is borrowed from the save.
Table* RawSection(const char* key) {
  Table& root = *UserSaves::Data();
  return root.RawGet(StoredName(root, key)).TablePtr();
}

// Money, energy and strength go through Get and Set, while the starting_resources record is read
// and written with raw access under the name StoredName picks.
class ProfileUserDataHooks final : public Balance::UserDataHooks {
 public:
  bool IsTutorialActive() override {
    const GameValueLinks& l = GetGameValueLinks();
    return l.isTutorialActive && l.isTutorialActive();
  }
  // Written through the save's change hooks: the coin panel and the others hear of it.
  double GetMoney() override { return Number(UserSaves::Data()->Get("money")); }
  void SetMoney(double amount) override { UserSaves::Data()->Set("money", amount); }
  double GetPremiumMoney() override { return Number(UserSaves::Data()->Get("premium_money")); }
  void SetPremiumMoney(double amount) override { UserSaves::Data()->Set("premium_money", amount); }
  std::optional<Meter> GetEnergy() override { return Read("energy"); }
  void SetEnergy(const Meter& meter) override { Write("energy", meter); }
  std::optional<Meter> GetStrength() override { return Read("strength"); }
  void SetStrength(const Meter& meter) override {
    Write("strength", meter);
    // Comes after both fields are written, so a listener that reads the record finds the new value
    // and maximum together.
    GetDelegates().onStrengthChanged();  // the strength record has no change hook of its own
  }
  // A save that never recorded the starting value is not shifted: it reads as the balance's
  // value now, and the shift records it.
  double GetStartingResource(std::string_view field) override {
    Table* record = RawSection("starting_resources");
    if (record) {
      // A record that lacks this field, or holds something other than a number in it, falls
      // through to the balance's value.
      if (auto n = record->RawGet(Value(field)).Number()) return *n;
    }
    // Strength keeps its starting value in a section of its own; other fields build the key, so
    // "energy" reads "starting_energy". A value that is not a number gives 0.
    return field == "strength"
               ? Balance::At({"strength_system", "starting_strength"}).Number().value_or(0)
               : Balance::At({"starting_" + std::string(field)}).Number().value_or(0);
  }
  void SetStartingResource(std::string_view field, double amount) override {
    Table* record = RawSection("starting_resources");
    if (!record) {
      TableRef made = Table::New();
      Table& root = *UserSaves::Data();
      // The new table is hung in the save before the raw pointer is taken; the save's reference
      // keeps it alive once made goes out of scope at the end of this block.
      root.RawSet(StoredName(root, "starting_resources"), made);
      record = made.get();
    }
    record->RawSet(Value(field), amount);
  }

 private:
  static double Number(const Value& v) { return v.Number().value_or(0); }
  static std::optional<Meter> Read(const char* key) {
    Value section = UserSaves::Data()->Get(key);
    // No section gives no meter, whereas a section with a missing or non-numeric field gives 0 for
    // that field.
    if (!section.IsTable()) return std::nullopt;
    return Meter{Number(section.TablePtr()->Get("value")),
                 Number(section.TablePtr()->Get("max_value"))};
  }
  static void Write(const char* key, const Meter& meter) {
    Value section = UserSaves::Data()->Get(key);
    // Never creates the section: a save without the record stays as it is.
    if (!section.IsTable()) return;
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

// InstallFeatureLinks runs after InstallRecordLinks because it assigns some of the same
// RecordLinks members and its answers must stand. The adapters come last, so the balance does not
// get them while the links are still empty; an early booster question would quietly get 0.
void InstallBalanceHooks() {
  InstallRecordLinks();
  InstallFeatureLinks();
  Balance::SetPlayerState(MakeBalancePlayerState());
  Balance::SetUserDataHooks(MakeBalanceUserDataHooks());
}

// The hooks must be installed before the steps, since they fill many of the links that Step runs;
// a link still empty is skipped without a message. The links are held by reference, so each step
// sees the member as it is at that moment.
void Initialize() {
  InstallBalanceHooks();
  GameValueLinks& l = GetGameValueLinks();
  Step(l.CollectionItemsInitialize);
  Step(l.StatisticsInitialize);
  Step(l.AchievemtsInitialize);
  Step(l.PuzzleInitialize);
  ShopItemsInitialize();
  InitInAppStore();
  InitializeHouses();
  EnableUpdateGameNotification();
  Step(l.initializeForbiddenQuests);
  Step(l.NotebookInit);
  Step(l.TotemsSystemInit);
  InitWishlist();
  Step(l.InitIssuedGiftsTable);
  Step(l.InitializeSkin);
}

// Each house has both visibility steps run before its locations are set up, and is finished before
// the next house starts.
void InitializeHouses() {
  GameValueLinks& l = GetGameValueLinks();
  for (const std::string& house : Locations::HousesListId()) {
    Step(l.InitilaizeHouseVisibility, house);
    Step(l.UpdateHouseVisibility, house);
    InitializeLocations(house);
  }
}

void InitializeLocations(std::optional<std::string_view> house_id) {
  // The id is optional in the signature but required in fact, as the loop below dereferences it.
  Assert(house_id.has_value());
  GameValueLinks& l = GetGameValueLinks();
  for (const std::string& location : Locations::AllLocationsInHouse(*house_id)) {
    // All four steps run for one location before the next, so a step may count on the earlier ones
    // for its own location but not on those of locations later in the list.
    Step(l.InitializeLocation, location);
    Step(l.InitializeLocationHidden, location);
    Step(l.InitializeLocationMastering, location);
    Step(l.LocationHOModeInitialize, location);
  }
}

}  // namespace qm::User
