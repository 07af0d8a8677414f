// The balance of locations and houses, read from `location_state`, `house_state`, the progress-bar
// settings and the item lists of `items_in_house`.
#include "game/data/balance/balance_locations.h"

#include <algorithm>
#include <string>

#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_player_state.h"
#include "game/data/balance/balance_read.h"
#include "game/data/items_data/locations.h"

namespace qm::Balance {

namespace {

// Answers questions about a location by combining its balance record, the shared "Default" record
// and the player's state. Fallback comes in three forms that are not interchangeable: the own
// record alone, the own record or "Default" as a whole, and a choice made field by field or level
// by level. Lists by mastery level are indexed from 1, so levels are raised to 1 or taken from the
// player before most reads. The two searches at the end walk whole tables and drop locations whose
// house is unknown or hidden.
Ref Locations() {
  return Key("location_state");
}

// Read directly where a single field or level entry may be missing from a location's own record.
Ref DefaultRecord() {
  return Locations().Get(Value(kDefaultKey));
}

// Never answers with "Default", so a caller that wants a fallback has to add it itself.
Ref Own(std::string_view location) {
  return OwnOnly(Locations(), Value(location));
}

// The choice is made once for the whole record: a location that has its own record gets nothing
// from "Default" for a field that record lacks.
Ref Chosen(std::string_view location) {
  return RecordRule(Locations(), Value(location));
}

// The player's mastery level of the location as a list position (0 and none read as 1).
int64_t PlayerLevelIndex(std::string_view location) {
  return MasteryIndex(Player().GetMasteringLvlValue(location));
}

// A value that is a list by level in a location's record and a number (or a list) in "Default":
// the own entry for the level when present, else the "Default" value.
std::optional<double> LevelOrDefault(const Ref& own_record, std::string_view field, int64_t level) {
  const Value key(field);
  const Value position(level);
  // With an own list of 100 and 200, level 2 gives 200; level 3 has no entry and goes on to
  // "Default", which gives its third entry if it is a list, or its one number for every level.
  if (auto own = own_record.Get(key).Get(position).Number()) return own;
  const Ref fallback = DefaultRecord().Get(key);
  if (fallback.IsTable()) return fallback.Get(position).Number();
  return fallback.Number();
}

// The mastery-points list: the location's own when it has one, else "Default".
Ref MasteringExp(std::string_view location) {
  // An own list replaces the "Default" list entirely; the two are not merged by level.
  const Ref own = Own(location).Get(Value("location_mastering_exp"));
  if (own.IsTable()) return own;
  return DefaultRecord().Get(Value("location_mastering_exp"));
}

std::optional<std::string> HouseOf(std::string_view location) {
  // `Locations` before `::` is the name from the items data, not the function above, because
  // lookup before `::` ignores functions.
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location);
  if (!house) return std::nullopt;
  return house->house_id;
}

}  // namespace

int64_t getLocationUnlockLevel(std::string_view location) {
  Check(!location.empty());
  // An own record without a level gives 1, not the level of "Default".
  if (auto level = Chosen(location).Get(Value("level")).Number())
    return static_cast<int64_t>(*level);
  return 1;
}

UnlockPrice GetHOUnlockPrice(std::string_view location) {
  CheckPlain(!location.empty());
  const Ref record = Chosen(location);
  return UnlockPrice{record.Get(Value("premium_money_price")).Number(),
                     record.Get(Value("money_price")).Number()};
}

std::optional<double> GetLocationUnlockAdditionalCost(std::string_view location) {
  // Reads the own record only, so a price in "Default" is never reported here, while
  // GetHOUnlockPrice can return it.
  auto coins = Own(location).Get(Value("money_price")).Number();
  if (coins && *coins != 0) return coins;
  return std::nullopt;
}

std::optional<std::string> GetLocationLockItemId(std::string_view location) {
  return Chosen(location).Path({"items", "id"}).String();
}

std::optional<double> GetLocationLockItemQuantity(std::string_view location) {
  return Chosen(location).Path({"items", "quantity"}).Number();
}

double GetDeltaUserLevelPremiumUnlock() {
  return Read::TopNumber("delta_user_level_premium_unlock");
}

double getHOTransitionCost(std::string_view location) {
  CheckPlain(!location.empty());
  const int64_t level = PlayerLevelIndex(location);
  std::optional<double> cost = DefaultRecord().Get(Value("location_transition")).Number();
  // The own entry for the player's level wins over the flat "Default" number. With a default of 10
  // and an own list of 12 and 15, mastery level 2 costs 15 and level 3 costs 10 again.
  if (auto own = Own(location).Path({"location_transition", level}).Number()) cost = own;
  Check(cost.has_value(),
        "invalid location id: " + std::string(location) + "  " + std::to_string(level));
  return *cost;
}

double getHOEnergyCost(std::string_view location) {
  const double cost = getHOTransitionCost(location);
  // The amulet's profit is an amount to subtract, not the reduced price: a cost of 20 with a
  // profit of 5 gives 15.
  return cost - Player().AmuletDecreaseEnergyCostGetProfit(cost, {std::string(AmuletType::ENERGY)});
}

std::optional<double> getHOAdditionalCost(std::string_view location) {
  CheckPlain(!location.empty());
  std::optional<double> count = DefaultRecord().Get(Value("location_transition_add")).Number();
  const Ref own = Own(location).Get(Value("location_transition_add"));
  // An own list without an entry for the player's level leaves the "Default" count in place. The
  // switch read by DoUseHOAdditionalCost is not consulted here, so a caller has to ask for it
  // separately.
  if (own.IsTable())
    if (auto entry = own.Get(Value(PlayerLevelIndex(location))).Number()) count = entry;
  return count;
}

bool DoUseHOAdditionalCost(std::string_view location) {
  CheckPlain(!location.empty());
  return Chosen(location).Get(Value("location_transition_add_enabled")).Truthy();
}

std::optional<std::string> GetHOAdditionalCostItem(std::string_view location) {
  CheckPlain(!location.empty());
  // Unlike the count, the item id has no fallback to "Default".
  return Own(location).Path({"items_add", "id"}).String();
}

int64_t GetFinalMasteringLevel(std::string_view location) {
  const auto length = static_cast<int64_t>(MasteringExp(location).Length());
  // The list length sets the final level up to the cap: 5 entries give 5, 10 entries give 8, and
  // an empty list gives 0.
  return std::min<int64_t>(length, EnumNumber(HOMastering::GoldPlus));
}

std::optional<double> GetNumberOfMasteringSubLevels(std::string_view location,
                                                    std::optional<int64_t> level) {
  int64_t index = MasteryIndex(level);
  // The limit comes from the same list that is read below, so a level past the end gets the last
  // usable entry: with 5 entries, level 7 reads position 5. An absent level has already become 1.
  index = std::min(index, GetFinalMasteringLevel(location));
  const Value position(index);
  const Ref own = Own(location).Get(Value("location_mastering_exp"));
  if (own.IsTable()) return own.Get(position).Number();
  return DefaultRecord().Path({"location_mastering_exp", position}).Number();
}

Ref GetCompleteMasteringRewardList(std::string_view location) {
  const Ref own = Own(location).Get(Value("location_mastering_reward"));
  if (own.IsTable()) return own;
  return DefaultRecord().Get(Value("location_mastering_reward"));
}

std::optional<double> GetLocationCompleteMoneyAward(std::string_view location, int64_t level) {
  return LevelOrDefault(Own(location), "location_complete_award_money", level);
}

std::optional<double> GetLocationCompleteExpAward(std::string_view location, int64_t level) {
  // The cap is tested before any balance value, and the answer is a real 0 rather than none.
  if (Player().isLevelCapReached()) return 0.0;
  return LevelOrDefault(Own(location), "location_complete_award_exp", level);
}

LocationAward GetLocationAward(std::string_view location, int64_t level) {
  Check(!location.empty());
  // List positions start at 1, so level 0 is paid as level 1. High levels are not lowered; one
  // past the own list gets the "Default" value.
  level = std::max<int64_t>(level, 1);
  return LocationAward{GetLocationCompleteExpAward(location, level),
                       GetLocationCompleteMoneyAward(location, level)};
}

FriendAward GetLocationBonusAwardByFriend(std::string_view location, int64_t level) {
  Check(!location.empty());
  const Value position(std::max<int64_t>(level, 1));
  const Ref record = Chosen(location);
  const Ref fallback = DefaultRecord();
  // Falls back for each field separately, since the chosen record may be the location's own and
  // lack some of them. Only an absent field falls back: a list that is present but has no entry
  // for the level gives none.
  auto field = [&](const char* name) {
    Ref value = record.Get(Value(name));
    return value.IsNil() ? fallback.Get(Value(name)) : value;
  };
  return FriendAward{field("location_complete_friend_award_exp").Get(position).Number(),
                     field("location_complete_friend_award_money").Get(position).Number(),
                     field("location_complete_friend_award_energy").Get(position).Number(),
                     field("location_complete_friend_award_items")};
}

bool IsNeedToShowLocationUnlockedDialog(std::string_view location) {
  const Value key("need_to_show_location_unlocked_dialog");
  const Ref own = Own(location).Get(key);
  // Tests for absence, not truth, so that an own false overrides a true in "Default".
  if (!own.IsNil()) return own.Truthy();
  return DefaultRecord().Get(key).Truthy();
}

std::optional<std::string> GetNewLocationUnlockDialogGameVersion() {
  return Key("new_location_unlock_game_verstion").String();
}

bool IsLocationHidden(std::string_view location) {
  Check(!location.empty());
  return Chosen(location).Get(Value("hidden")).Truthy();
}

std::optional<std::string> GetLocationDownloadPackId(std::string_view location) {
  Check(!location.empty());
  return Chosen(location).Get(Value("download_pack_id")).String();
}

Ref GetHouseData(std::string_view house) {
  CheckPlain(!house.empty());
  return RecordRule(Key("house_state"), Value(house));
}

std::optional<bool> IsHouseHidden(std::string_view house) {
  const Ref hidden = GetHouseData(house).Get(Value("hidden"));
  // Keeps a house with no flag apart from one marked as not hidden.
  if (hidden.IsNil()) return std::nullopt;
  return hidden.Truthy();
}

double GetLocationMaximumProgressBarValue() {
  return Read::TopNumber("location_exp_max_value");
}

Ref GetLocationProgressBarSettings() {
  return Key("location_pb_settings");
}

Ref GetHouseProgressBarSettings() {
  return Key("house_pb_settings");
}

double GetTotemProgressBarRerollValue() {
  return Read::Number(Key("totem_pb_settings"), Value("reroll"), "totem_pb_settings.reroll");
}

double GetTotemProgressBarFillTime() {
  return Read::Number(Key("totem_pb_settings"), Value("fill_time"), "totem_pb_settings.fill_time");
}

std::vector<std::string> getUnlockedLocationsList(std::optional<int64_t> new_level) {
  CheckPlain(new_level.has_value());
  std::vector<std::string> out;
  for (const auto& [key, record] : Locations().Entries()) {
    // "Default" has a level too and would otherwise be listed as a location.
    if (!key.IsString() || key.AsString() == kDefaultKey) continue;
    auto level = record.Get(Value("level")).Number();
    // The match is exact: going from level 4 to 6 needs a call for 5 as well. A record without a
    // level never matches, even for level 1, although getLocationUnlockLevel answers 1 for it.
    if (!level || *level != static_cast<double>(*new_level)) continue;
    const std::string& id = key.AsString();
    if (!Locations::IsLocationEnabled(id)) continue;
    // When the player state has no hidden flag for the location, it counts as visible.
    if (Player().GetLocationHidden(id).value_or(false)) continue;
    if (Player().IsLocationPurchased(id)) continue;
    auto house = HouseOf(id);
    if (!house || Player().IsHouseHidden(*house)) continue;
    out.push_back(id);
  }
  return out;
}

ItemLocations getItemLocations(std::string_view item) {
  ItemLocations out;
  const Value wanted(item);
  for (const auto& [key, lists] : At({"items_in_house", "scene"}).Entries()) {
    if (!key.IsString()) continue;
    const std::string& location = key.AsString();
    for (const Ref& list : lists.List()) {
      if (list.Length() == 0 || !Read::Contains(list, wanted)) continue;
      auto house = HouseOf(location);
      if (!house || Player().IsHouseHidden(*house)) continue;
      // Runs for each matching list, so an item in two lists of one location adds both the house
      // and the location twice.
      out.houses.push_back(*house);
      out.locations[*house].push_back(location);
    }
  }
  return out;
}

Ref GetItemsTableForLocation(std::string_view location) {
  return At({"items_in_house", "scene", Value(location)});
}

std::vector<std::string> AllItemsForLocation(std::string_view location) {
  CheckPlain(!location.empty());
  std::vector<std::string> out;
  // Keeps the order of the lists and of the items within them; an item in two lists appears twice.
  for (const Ref& list : GetItemsTableForLocation(location).List())
    for (std::string& item : Read::Texts(list)) out.push_back(std::move(item));
  return out;
}

void RegisterLocationValidators() {
  // Mostly the "Default" fields that the fallbacks above end in, and the top-level values that
  // have no fallback.
  AddRequiredKeys("locations", {{"location_state", kDefaultKey, "level"},
                                {"location_state", kDefaultKey, "location_transition"},
                                {"location_state", kDefaultKey, "location_mastering_exp"},
                                {"location_state", kDefaultKey, "location_mastering_reward"},
                                {"location_state", kDefaultKey, "location_complete_award_money"},
                                {"location_state", kDefaultKey, "location_complete_award_exp"},
                                {"house_state", kDefaultKey},
                                {"location_exp_max_value"},
                                {"location_pb_settings", "reroll"},
                                {"location_pb_settings", "fill_time"},
                                {"house_pb_settings", "reroll"},
                                {"house_pb_settings", "fill_time"},
                                {"totem_pb_settings", "reroll"},
                                {"totem_pb_settings", "fill_time"},
                                {"delta_user_level_premium_unlock"},
                                {"items_in_house", "scene"}});
  AddValidator("location costs", [](const Ref& root) -> std::optional<std::string> {
    // Needs a number, not a list by level: getHOTransitionCost reads this value as a number for
    // locations without an own entry and stops when it finds none.
    if (!root.Path({"location_state", kDefaultKey, "location_transition"}).IsNumber())
      return std::string("location_state.Default.location_transition must be a number");
    return std::nullopt;
  });
}

}  // namespace qm::Balance
