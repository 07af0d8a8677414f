// The balance of the player's economy: starting values, levels, energy, prices and the shop lists.
#include "game/data/balance/balance_economy.h"

#include <string>

#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_player_state.h"
#include "game/data/balance/balance_read.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_shop_data.h"

namespace qm::Balance {

namespace {

// Answers what things cost, what levels and packages give, and which shop records are on sale, and
// passes charges on to the player state. Most values come from the balance tree, while single shop
// records come from the CommonShopData registry and items from CommonItems. A price depends on the
// screen being shown, so the same shop id can cost different amounts at different moments. Charges
// made here pass through withdrawPrice, which prefers stamps to coins. Some getters fail on
// missing data and others return an absent value, so the choice of getter decides how a gap in the
// data shows itself.
constexpr const char* kTownMapId = "SelectorScreen";

Ref Level(int64_t level) {
  return At({"experience_levels", level});
}

Ref ShopRecord(std::string_view shop_id) {
  // An empty id gives a nil record without asking the registry, and the price getters then report
  // no price.
  if (shop_id.empty()) return Ref();
  return CommonShopData::GetShopRecord(shop_id);
}

bool OnTownMap() {
  // Which screen shows is the question.
  const engine::Screen* screen = engine::CurrentScreen();
  // With no current screen the answer is false, so CurrentPrice treats that moment as being off
  // the map.
  return screen && screen->GetId() == kTownMapId;
}

// The price record a shop record charges on the current screen.
Ref CurrentPrice(const Ref& record) {
  const Ref scene_price = record.Get(Value("scene_price"));
  // The scene price replaces the whole record, not single currencies: if it holds coins alone, the
  // stamps under `price` are not consulted off the map.
  if (!scene_price.IsNil() && !OnTownMap()) return scene_price;
  return record.Get(Value("price"));
}

Ref TimePack(int64_t pack) {
  return At({"purchases", "time", pack});
}

// A shop record stays in a list when its item is registered and released for this version. A
// record naming no item, or an item this build does not know (a newer download), is not for sale;
// the item registry logs the unknown id.
bool IsReleased(const Ref& record) {
  const std::optional<std::string> item_id = record.Get(Value("item_id")).String();
  // An absent or empty item id skips the registry, so there is no unknown id for it to log; the
  // null item then makes the record unreleased.
  const TableRef item = item_id && !item_id->empty() ? CommonItems::GetItemData(*item_id) : nullptr;
  if (!item) return false;
  return IsProperVersion(Ref(Value(item)).Get(Value("update_ver")));
}

std::vector<Ref> Released(const Ref& list) {
  std::vector<Ref> out;
  // The records are passed on in their original order and as references to the data, so a caller
  // should treat them as read-only.
  for (const Ref& record : list.List())
    if (IsReleased(record)) out.push_back(record);
  return out;
}

// The shop registry's record of a shop id, checked as the shop's own messages say.
Ref CheckedShopRecord(std::string_view shop_id) {
  const Ref record = ShopRecord(shop_id);
  const std::string id(shop_id);
  // The record is tested before its quantity, so an unknown shop id is reported as such and not as
  // a missing quantity.
  Check(!record.IsNil(), "there in no " + id + " in the CommonShopData");
  // Everything that reads through this function needs a quantity, even getItemId and
  // getInfoItemId, which do not use it.
  Check(!record.Get(Value("quantity")).IsNil(),
        "there in no quantity for " + id + " in the CommonShopData");
  return record;
}

bool IsEmptyEntry(const Ref& entry) {
  return !entry.IsTable() || entry.Entries().empty();
}

}  // namespace

double GetStartingMoney() {
  return Read::TopNumber("starting_money");
}

double GetStartingPremiumMoney() {
  return Read::TopNumber("starting_premium_money");
}

double GetStartingEnergyValue() {
  auto energy = Key("starting_energy").Number();
  Check(energy.has_value(), "starting_energy does not exist");
  return *energy;
}

double getLevelUpEnergyGained() {
  auto gain = Key("gain_energy").Number();
  Check(gain.has_value(), "level up gain_energy does not exist");
  return *gain;
}

Ref GetLevelUpData(int64_t level) {
  return Level(level);
}

Ref getLevelingTable() {
  return Key("experience_levels");
}

double getLevelUpNecessaryExp(int64_t level) {
  auto exp = Level(level).Get(Value("necessary_exp")).Number();
  // Fails for a level without the field, including one past the end of the list; getUserLevelExp
  // reads the same field and returns an absent value instead.
  Check(exp.has_value(), "level up necessary_exp does not exist");
  return *exp;
}

std::optional<double> getUserLevelExp(int64_t level) {
  return Level(level).Get(Value("necessary_exp")).Number();
}

double getLevelUpMoneyGained(int64_t level) {
  auto money = Level(level).Get(Value("money")).Number();
  Check(money.has_value(), "level up money does not exist");
  return *money;
}

double getLevelUpPremiumGained(int64_t level) {
  auto premium = Level(level).Get(Value("premium_money")).Number();
  Check(premium.has_value(), "level up premium_money does not exist");
  return *premium;
}

double getLevelCap() {
  return Read::TopNumber("level_cap");
}

std::optional<double> getLevelCapExperienceValue(std::optional<double> value) {
  // At the cap even an absent value turns into 0, so an empty result can come back only below the
  // cap.
  if (Player().isLevelCapReached()) return 0.0;
  return value;
}

bool DoGiveRewardOnAutoLevelUp() {
  return Read::TopFlag("give_reward_on_auto_levelup");
}

double GetRecoverTime() {
  return Read::Number(Key("energy_system"), Value("recover_time"), "energy_system.recover_time");
}

double getItemEnergy(std::string_view item) {
  auto energy = At({"energy_items", Value(item), "energy"}).Number();
  Check(energy.has_value(), "\nenergy value does not exist for " + std::string(item));
  return *energy;
}

bool withdrawPrice(std::optional<double> stamps, std::optional<double> coins, std::string_view id,
                   double quantity) {
  // The presence of stamps decides, not their amount: with both currencies given the coins are
  // ignored, and a stamp price of 0 still takes this branch.
  if (stamps) return Player().withdrawPremiumMoney(stamps, id, quantity);
  return Player().withdrawMoney(coins, id, quantity);
}

std::optional<double> getItemPremiumMoney(std::string_view shop_id) {
  const Ref record = ShopRecord(shop_id);
  if (!record.IsTable()) return std::nullopt;
  return CurrentPrice(record).Get(Value("premium_money")).Number();
}

std::optional<double> getItemMoney(std::string_view shop_id) {
  const Ref record = ShopRecord(shop_id);
  if (!record.IsTable()) return std::nullopt;
  return CurrentPrice(record).Get(Value("money")).Number();
}

ItemPrice getItemPrice(std::string_view id) {
  // Collection items have their own price getters, so they are sorted out first. In both branches
  // stamps win when present, and a price absent in both currencies is still typed "money" with no
  // amount.
  if (CollectionsItemsBase::isCollectionItem(id)) {
    if (auto stamps = getCollectionItemPremiumMoney(id)) return {stamps, "premium"};
    return {getCollectionItemMoney(id), "money"};
  }
  if (auto stamps = getItemPremiumMoney(id)) return {stamps, "premium"};
  return {getItemMoney(id), "money"};
}

bool withdrawItemPrice(std::string_view shop_id, double quantity) {
  // Both amounts are looked up and withdrawPrice picks between them, which keeps the preference
  // for stamps in one place.
  return withdrawPrice(getItemPremiumMoney(shop_id), getItemMoney(shop_id), shop_id, quantity);
}

std::optional<double> getTimePremiumMoney(int64_t pack) {
  return TimePack(pack).Path({"price", "premium_money"}).Number();
}

std::optional<double> getTimeMoney(int64_t pack) {
  return TimePack(pack).Path({"price", "money"}).Number();
}

std::optional<double> getTimePrice(int64_t pack) {
  // The result carries no currency; a caller that must know which one applies has to ask
  // getTimePremiumMoney itself.
  if (auto stamps = getTimePremiumMoney(pack)) return stamps;
  return getTimeMoney(pack);
}

std::optional<double> getTimeValue(int64_t pack) {
  return TimePack(pack).Get(Value("value")).Number();
}

TimeCharge withdrawTimePrice(int64_t pack) {
  const auto stamps = getTimePremiumMoney(pack);
  const auto coins = getTimeMoney(pack);
  TimeCharge charge;
  // The id handed to the player state is built from the pack number, so pack 2 is charged as
  // scene_time_2, with a quantity of 1.
  charge.charged = withdrawPrice(stamps, coins, "scene_time_" + std::to_string(pack), 1);
  // These are the pack's listed prices, filled in whether or not the withdrawal succeeded;
  // `charged` alone tells the outcome.
  charge.coins = coins.value_or(0);
  charge.stamps = stamps.value_or(0);
  return charge;
}

std::vector<Ref> getItemsShopList(std::string_view section) {
  return Released(At({"shop_items", Value(section)}));
}

std::vector<std::pair<std::string, std::vector<Ref>>> getFullShopList() {
  std::vector<std::pair<std::string, std::vector<Ref>>> out;
  for (const auto& [key, list] : Key("shop_items").Entries()) {
    // A section without records is left out; one whose records are all unreleased stays, empty.
    if (!key.IsString() || list.Length() == 0) continue;
    out.emplace_back(key.AsString(), Released(list));
  }
  return out;
}

std::vector<Ref> getFullSmallShopList() {
  return Released(Key("small_shop_items"));
}

std::optional<std::string> FindItemShopContainer(std::string_view shop_id) {
  const Value wanted(shop_id);
  for (const auto& [key, list] : Key("shop_items").Entries()) {
    if (!key.IsString()) continue;
    for (const Ref& record : list.List())
      if (record.Get(Value("id")).Raw() == wanted) return key.AsString();
  }
  return std::nullopt;
}

Ref getBonusShopList(std::string_view bonus_id) {
  CheckPlain(!bonus_id.empty());
  return At({"bonus_shop_items", Value(bonus_id)});
}

double getItemInitialQuantity(std::string_view shop_id) {
  // An unknown shop id or a missing field counts as 0 here, while getItemBuyQuantity fails for a
  // shop id it cannot find.
  return ShopRecord(shop_id).Get(Value("initial_quantity")).Number().value_or(0);
}

double getItemBuyQuantity(std::string_view shop_id) {
  // A collection item is bought singly and is answered before the shop registry is asked for a
  // record.
  if (CollectionsItemsBase::isCollectionItem(shop_id)) return 1;
  return Read::Number(CheckedShopRecord(shop_id), Value("quantity"), "quantity");
}

std::string getItemId(std::string_view shop_id) {
  Check(!shop_id.empty(), "Wrong item's shop id");
  // The argument may already be an item id. Such an id is returned as it stands, before the check
  // that would demand a shop record for it.
  if (CommonItems::Find(shop_id)) return std::string(shop_id);
  return Read::Text(CheckedShopRecord(shop_id), Value("item_id"), "item_id");
}

std::optional<std::string> getInfoItemId(std::string_view shop_id) {
  return CheckedShopRecord(shop_id).Get(Value("info_item_id")).String();
}

double getKHVLToolUnlockLevel(std::string_view tool) {
  CheckPlain(!tool.empty());
  const Value wanted(tool);
  double level = 0;
  for (const Ref& record : At({"shop_items", "other"}).List()) {
    if (record.Get(Value("id")).Raw() != wanted) continue;
    // The loop runs on after a match, so with duplicate records the last numeric level wins: 3
    // followed by 7 gives 7. A match without a number leaves the earlier level in place, and no
    // match at all gives 0.
    if (auto unlock = record.Get(Value("khvl_unlock_level")).Number()) level = *unlock;
  }
  return level;
}

Ref getToolListForComplexItem(std::string_view complex_item) {
  CheckPlain(!complex_item.empty());
  return At({"complex_compile_tools", Value(complex_item)});
}

double getComplexItemsToolQuantity(std::string_view complex_item, std::string_view tool) {
  const Value wanted(tool);
  for (const Ref& record : getToolListForComplexItem(complex_item).List())
    if (record.Get(Value("item_id")).Raw() == wanted)
      return Read::Number(record, Value("quantity"), "complex_compile_tools quantity");
  // Reaching this point means no record names the tool, which is treated as a failed check and not
  // as a quantity of zero.
  CheckPlain(false);
  return 0;
}

std::vector<Ref> getComplectItemInfo(std::string_view package) {
  CheckPlain(!package.empty());
  Ref entries = At({"complect_items", Value(package)});
  // The balance has priority: the chest offer is asked only when complect_items lacks the package
  // and the offer is ready. If neither knows the package, the result is an empty list.
  if (entries.IsNil() && Player().IsChestOfferReady())
    entries = Ref(Player().GetChestOfferChestItems(package));
  std::vector<Ref> out;
  for (const Ref& entry : entries.List())
    if (!IsEmptyEntry(entry)) out.push_back(entry);
  return out;
}

bool IsCandyItem(std::string_view item) {
  if (item.empty()) return false;
  const Value wanted(item);
  // The sweets are not listed anywhere by themselves; an item counts as one when some Halloween
  // package names it as its price_id. The list comes through the event settings, so the 2014
  // Halloween entry must exist.
  for (const Ref& record : GetHalloweenComplectsInfo().List())
    if (record.Get(Value("price_id")).Raw() == wanted) return true;
  return false;
}

Ref getGiftDesc(const Value& revision) {
  // The first gift with the revision wins, and an unknown revision gives a nil description.
  for (const Ref& gift : Key("gifts").List())
    if (gift.Get(Value("rev")).Raw() == revision) return gift.Get(Value("gift_desc"));
  return Ref();
}

std::vector<Value> GetGiftsRevisions(std::string_view device_id) {
  std::vector<Value> out;
  const Value wanted(device_id);
  for (const Ref& gift : Key("gifts").List())
    if (Read::Contains(gift.Get(Value("id")), wanted)) out.push_back(gift.Get(Value("rev")).Raw());
  return out;
}

Ref GetChestOfferData() {
  return Key("chest_offer");
}

bool ShouldUseBalanceChestOffer() {
  return Read::TopFlag("use_balance_chest_offer");
}

void RegisterEconomyValidators() {
  AddRequiredKeys("economy", {{"starting_money"},
                              {"starting_premium_money"},
                              {"starting_energy"},
                              {"gain_energy"},
                              {"level_cap"},
                              {"energy_system", "recover_time"},
                              {"energy_items"},
                              {"purchases", "time"},
                              {"shop_items"},
                              {"small_shop_items"},
                              {"bonus_shop_items"},
                              {"complex_compile_tools"},
                              {"complect_items"},
                              {"gifts"}});
  AddValidator("experience levels", [](const Ref& root) -> std::optional<std::string> {
    const Ref levels = root.Get(Value("experience_levels"));
    const auto cap = root.Get(Value("level_cap")).Number();
    // The missing cap is tested first because the later conditions dereference it. A cap of 50
    // with 49 level records is refused, while more records than the cap are accepted.
    if (!cap || *cap < 1 || static_cast<double>(levels.Length()) < *cap)
      return std::string("experience_levels must reach level_cap");
    // The walk covers the whole list, records beyond the cap included. It secures the three fields
    // that the getLevelUp getters insist on, so those fail only for a level outside the list.
    for (std::size_t i = 1; i <= levels.Length(); ++i) {
      const Ref level = levels.Get(Value(i));
      for (const char* field : {"necessary_exp", "money", "premium_money"})
        if (!level.Get(Value(field)).IsNumber())
          return "experience_levels." + std::to_string(i) + " has no " + field;
    }
    return std::nullopt;
  });
}

}  // namespace qm::Balance
