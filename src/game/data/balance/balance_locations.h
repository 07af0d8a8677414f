// The balance of locations and houses: how a location opens, what entering it costs, how its
// mastery grows, what completing it pays, hidden flags, progress bars, the locations a new player
// level opens and where an item can be found.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/balance/balance_access.h"

namespace qm::Balance {

// Location ids must be given (an empty id is absent and fails the nil-value check, or with the
// plain check where the getter says so).
int64_t getLocationUnlockLevel(std::string_view location);

struct UnlockPrice {
  std::optional<double> premium_money;  // stamps
  std::optional<double> money;          // coins
};
UnlockPrice GetHOUnlockPrice(std::string_view location);
// The location's own `money_price` when present and not 0.
std::optional<double> GetLocationUnlockAdditionalCost(std::string_view location);
std::optional<std::string> GetLocationLockItemId(std::string_view location);
std::optional<double> GetLocationLockItemQuantity(std::string_view location);
double GetDeltaUserLevelPremiumUnlock();

// Energy of an entry at the player's mastery level; "invalid location id: " when there is none.
double getHOTransitionCost(std::string_view location);
// The same after the energy amulet's profit.
double getHOEnergyCost(std::string_view location);
// Extra items of an entry at the player's mastery level.
std::optional<double> getHOAdditionalCost(std::string_view location);
bool DoUseHOAdditionalCost(std::string_view location);
std::optional<std::string> GetHOAdditionalCostItem(std::string_view location);

// Mastery: the final level (at most 8), the points that fill a level, the rewards of refills.
int64_t GetFinalMasteringLevel(std::string_view location);
std::optional<double> GetNumberOfMasteringSubLevels(std::string_view location,
                                                    std::optional<int64_t> level);
Ref GetCompleteMasteringRewardList(std::string_view location);

// Completion awards at a mastery level (taken as given).
std::optional<double> GetLocationCompleteMoneyAward(std::string_view location, int64_t level);
// 0 once the player has reached the level cap.
std::optional<double> GetLocationCompleteExpAward(std::string_view location, int64_t level);
struct LocationAward {
  std::optional<double> experience;
  std::optional<double> money;
};
// Both awards with the level raised to at least 1.
LocationAward GetLocationAward(std::string_view location, int64_t level);
struct FriendAward {
  std::optional<double> experience;
  std::optional<double> money;
  std::optional<double> energy;
  Ref items;
};
FriendAward GetLocationBonusAwardByFriend(std::string_view location, int64_t level);

bool IsNeedToShowLocationUnlockedDialog(std::string_view location);
std::optional<std::string> GetNewLocationUnlockDialogGameVersion();
bool IsLocationHidden(std::string_view location);
std::optional<std::string> GetLocationDownloadPackId(std::string_view location);

// Houses: the record of the house, else "Default".
Ref GetHouseData(std::string_view house);
std::optional<bool> IsHouseHidden(std::string_view house);

// Progress bars.
double GetLocationMaximumProgressBarValue();
Ref GetLocationProgressBarSettings();
Ref GetHouseProgressBarSettings();
double GetTotemProgressBarRerollValue();
double GetTotemProgressBarFillTime();

// Locations whose own unlock level is the new level and that the player can see and has not
// bought, in no particular order.
std::vector<std::string> getUnlockedLocationsList(std::optional<int64_t> new_level);

// Where an item is found: the houses (once per matching list) and each house's locations.
struct ItemLocations {
  std::vector<std::string> houses;
  std::map<std::string, std::vector<std::string>, std::less<>> locations;
};
ItemLocations getItemLocations(std::string_view item);
Ref GetItemsTableForLocation(std::string_view location);
// Every item id of the location's lists, lists in level order, repeats included.
std::vector<std::string> AllItemsForLocation(std::string_view location);

void RegisterLocationValidators();

}  // namespace qm::Balance
