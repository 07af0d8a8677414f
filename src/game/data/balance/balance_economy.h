// The balance of the player's economy: starting resources, experience levels and the level cap,
// energy, the one way a coin-or-stamp price is charged, the shop lists and shop records, the
// extra-time packs of a scene, complex-item tools, package contents, device gifts and the chest
// offer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"
#include "game/data/balance/balance_access.h"

namespace qm::Balance {

double GetStartingMoney();
double GetStartingPremiumMoney();
// "starting_energy does not exist" when the data lacks it.
double GetStartingEnergyValue();
// "level up gain_energy does not exist" when the data lacks it.
double getLevelUpEnergyGained();

// Experience levels: the level's record (nil past the last level), the whole list, and its fields.
Ref GetLevelUpData(int64_t level);
Ref getLevelingTable();
double getLevelUpNecessaryExp(int64_t level);
std::optional<double> getUserLevelExp(int64_t level);
double getLevelUpMoneyGained(int64_t level);
double getLevelUpPremiumGained(int64_t level);
double getLevelCap();
// 0 once the player has reached the level cap, else the value.
std::optional<double> getLevelCapExperienceValue(std::optional<double> value);
bool DoGiveRewardOnAutoLevelUp();
double GetRecoverTime();
double getItemEnergy(std::string_view item);

// Charges the stamps when given, else the coins (an absent amount charges nothing and succeeds).
bool withdrawPrice(std::optional<double> stamps, std::optional<double> coins, std::string_view id,
                   double quantity);

// The current price of a shop record: `scene_price` off the town map when it has one, else
// `price`.
std::optional<double> getItemPremiumMoney(std::string_view shop_id);
std::optional<double> getItemMoney(std::string_view shop_id);
struct ItemPrice {
  std::optional<double> amount;
  std::string type;  // "premium" or "money"
};
ItemPrice getItemPrice(std::string_view id);
bool withdrawItemPrice(std::string_view shop_id, double quantity);

// Extra-time packs of a scene (pack number from 1).
std::optional<double> getTimePremiumMoney(int64_t pack);
std::optional<double> getTimeMoney(int64_t pack);
std::optional<double> getTimePrice(int64_t pack);
std::optional<double> getTimeValue(int64_t pack);
struct TimeCharge {
  bool charged = false;
  double coins = 0;
  double stamps = 0;
};
TimeCharge withdrawTimePrice(int64_t pack);

// Shop lists reduced to the records whose item is released for the running version, in order.
std::vector<Ref> getItemsShopList(std::string_view section);
std::vector<std::pair<std::string, std::vector<Ref>>> getFullShopList();
std::vector<Ref> getFullSmallShopList();
// The first section with a record of that id; nothing when none has one.
std::optional<std::string> FindItemShopContainer(std::string_view shop_id);
Ref getBonusShopList(std::string_view bonus_id);

// Shop records, from the shop registry.
double getItemInitialQuantity(std::string_view shop_id);
double getItemBuyQuantity(std::string_view shop_id);
std::string getItemId(std::string_view shop_id);
std::optional<std::string> getInfoItemId(std::string_view shop_id);
double getKHVLToolUnlockLevel(std::string_view tool);

// Tools that build a complex item.
Ref getToolListForComplexItem(std::string_view complex_item);
double getComplexItemsToolQuantity(std::string_view complex_item, std::string_view tool);

// A package's content entries (or those of the ready chest offer's chest), empty entries left
// out; a new list.
std::vector<Ref> getComplectItemInfo(std::string_view package);
// True when the item is what a Halloween 2014 package is paid with (a sweet).
bool IsCandyItem(std::string_view item);

// Device gifts.
Ref getGiftDesc(const Value& revision);
std::vector<Value> GetGiftsRevisions(std::string_view device_id);
Ref GetChestOfferData();
bool ShouldUseBalanceChestOffer();

void RegisterEconomyValidators();

}  // namespace qm::Balance
