// Location and house mastery records.
#include "game/profile/user/user_mastery.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/locations.h"
#include "game/data/items_data/selector_skin_effects.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_support.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Keeps the mastery of each location as a level plus the points gathered towards the next one,
// both in its `ho_scenes` record. Playing adds points, and a full level turns into the next level
// with the surplus carried over. House values such as the badge, the progress bar and the fully
// upgraded test are not stored but summed from the location levels on each call, so a level must
// be written before they are asked. Two conversions for older saves, the shown notices, the house
// visibility and the choice of selector effects build on the same levels.
constexpr int64_t kTopLevel = EnumNumber(HOMastering::GoldPlus);
constexpr int64_t kGold = EnumNumber(HOMastering::Gold);
// The locations shifted by the pending three-level conversion; removed when it is done.
constexpr const char* kShiftedKey = "update_mastering_shifted";

const TableRef& Save() {
  return UserSaves::Data();
}

std::string RecordPath(std::string_view location_id) {
  return "ho_scenes." + std::string(location_id);
}

TableRef Record(const TableRef& save, std::string_view location_id) {
  return LocationRecordIn(save, location_id, false);
}

TableRef Writable(const TableRef& save, std::string_view location_id) {
  return LocationRecordIn(save, location_id, true);
}

// The points that fill the location's level (the balance reads 0 as 1 and a level past the final
// one as the final one); a balance without them is a data error.
double SubLevelsAt(std::string_view location_id, int64_t level) {
  std::optional<double> n = Balance::GetNumberOfMasteringSubLevels(location_id, level);
  if (!n || *n <= 0)
    throw GameError("[user] the balance gives no mastery points for level " +
                    std::to_string(level) + " of " + std::string(location_id));
  return *n;
}

// The level a location must have for the visit and sub-level operations.
int64_t RequiredLevel(std::string_view location_id) {
  std::optional<int64_t> level = GetMasteringLvlValue(location_id);
  Assert(level.has_value(), "[user] " + std::string(location_id) + " has no mastery level");
  return *level;
}

// Full bar ÷ points × progress, rounded up (multiplied first, so a full level is exactly full).
double BarValue(double points_of_level, double progress) {
  return std::ceil(Balance::GetLocationMaximumProgressBarValue() * progress / points_of_level);
}

std::string CurrentLocation() {
  std::optional<std::string> location = GetCurrentScreenId();
  Assert(location.has_value() && !location->empty(), "[user] no current location");
  return *location;
}

// `hidden` of the house's visibility record: false without the records, nothing while the record
// holds no decision.
std::optional<bool> HouseHiddenAsRead(std::string_view house_id) {
  TableRef visibility = UserRecords::Child(Save(), "house_visibility", "");
  if (!visibility) return false;
  TableRef record = UserRecords::Child(visibility, Value(house_id), "house_visibility");
  if (!record) return false;
  return UserRecords::OptionalFlag(*record, "hidden");
}

int64_t Capped(int64_t level) {
  return std::min(level, kTopLevel);
}

}  // namespace

// ---------------------------------------------------------------- accessors

void SetLocationMasteringLevel(std::string_view location_id, int64_t level) {
  SetLocationMasteringLevelIn(Save(), location_id, level);
}

void SetLocationMasteringLevelIn(const TableRef& save, std::string_view location_id,
                                 int64_t level) {
  Writable(save, location_id)->Set("mastering_level", level);
}

int64_t GetLocationMasteringLevel(std::string_view location_id) {
  return GetLocationMasteringLevelIn(Save(), location_id);
}

int64_t GetLocationMasteringLevelIn(const TableRef& save, std::string_view location_id) {
  return GetMasteringLvlValueIn(save, location_id).value_or(0);
}

std::optional<int64_t> GetMasteringLvlValue(std::string_view location_id) {
  return GetMasteringLvlValueIn(Save(), location_id);
}

// Keeps an absent level apart from a stored 0. InitializeLocationMastering relies on this to tell
// a location never set up from one that is set up but still locked.
std::optional<int64_t> GetMasteringLvlValueIn(const TableRef& save, std::string_view location_id) {
  TableRef record = Record(save, location_id);
  if (!record) return std::nullopt;
  return UserRecords::WholeNumber(*record, "mastering_level", RecordPath(location_id));
}

std::optional<int64_t> GetLocationMasteringLevelUnsafe(std::string_view location_id) {
  return GetMasteringLvlValue(location_id);
}

// Counts an absent level as 0 and sets no upper bound; the readers that need one apply Capped.
void IncreaseMasteringLevel(std::string_view location_id) {
  SetLocationMasteringLevel(location_id, GetLocationMasteringLevel(location_id) + 1);
}

void SetMasteringSubLevel(std::string_view location_id, double value) {
  SetMasteringSubLevelIn(Save(), location_id, value);
}

void SetMasteringSubLevelIn(const TableRef& save, std::string_view location_id, double value) {
  Writable(save, location_id)->Set("mastering_sub_level", value);
}

double GetMasteringSubLevel(std::string_view location_id) {
  return GetMasteringSubLevelIn(Save(), location_id);
}

double GetMasteringSubLevelIn(const TableRef& save, std::string_view location_id) {
  TableRef record = Record(save, location_id);
  if (!record) return 0;
  return UserRecords::Number(*record, "mastering_sub_level", RecordPath(location_id)).value_or(0);
}

void SetPreviousMasteringSubLevel(std::string_view location_id, double value) {
  Writable(Save(), location_id)->Set("previous_mastering_sub_level", value);
}

std::optional<double> GetPreviousMasteringSubLevel(std::string_view location_id) {
  TableRef record = Record(Save(), location_id);
  if (!record) return std::nullopt;
  return UserRecords::Number(*record, "previous_mastering_sub_level", RecordPath(location_id));
}

void SetLastMasteringRewardIndex(std::string_view location_id, int64_t value) {
  Writable(Save(), location_id)->Set("last_mastering_reward_index", value);
}

int64_t GetLastMasteringRewardIndex(std::string_view location_id) {
  TableRef record = Record(Save(), location_id);
  if (!record) return 0;
  return UserRecords::WholeNumber(*record, "last_mastering_reward_index", RecordPath(location_id))
      .value_or(0);
}

// ---------------------------------------------------------------- conversions and notices

bool DoMasteringSystemUpgrade() {
  return Truthy(Save()->Get("update_mastering"));
}

void SetMasteringSystemUpgradeDone() {
  Save()->Set("update_mastering", false);
  Save()->Set(kShiftedKey, Value());
}

// The stored list holds mini-game ids, not house ids, so each id is resolved to its house. Entries
// that are not text or belong to no known house are passed over.
bool IsInHouseAddPuzzle(std::string_view house_id) {
  TableRef added = UserRecords::Child(Save(), "upgrade_house_mastering_by_puzzles", "");
  if (!added) return false;
  for (const Value& id : added->ListPart()) {
    if (!id.IsString()) continue;
    std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(id.AsString());
    if (house && house->house_id == house_id) return true;
  }
  return false;
}

// The save-wide flag converts every house, while the list converts just the houses that one of its
// mini-games belongs to.
bool DoPuzzleMasteringSystemUpgrade(std::string_view house_id) {
  return Truthy(Save()->Get("upgrade_puzzle_mastering")) || IsInHouseAddPuzzle(house_id);
}

void SetPuzzleMasteringSystemUpgradeDone() {
  Save()->Set("upgrade_puzzle_mastering", false);
  Save()->Set("upgrade_house_mastering_by_puzzles", Value());
}

// The level serves as a key under the location, so each level has its own notice: marking 4 leaves
// 5 unmarked.
void setCompleteLocation(std::string_view location_id, int64_t level) {
  Assert(!location_id.empty());
  TableRef notices = UserRecords::Ensure(Save(), "complete_location_medal_notify", "");
  UserRecords::Ensure(notices, Value(location_id), "complete_location_medal_notify")
      ->Set(Value(level), true);
}

bool getCompleteLocation(std::string_view location_id, std::optional<int64_t> level) {
  Assert(!location_id.empty() && level.has_value());
  TableRef notices = UserRecords::Child(Save(), "complete_location_medal_notify", "");
  TableRef location =
      notices ? UserRecords::Child(notices, Value(location_id), "complete_location_medal_notify")
              : nullptr;
  return location && UserRecords::Flag(*location, Value(*level));
}

void SetHouseBadgeUpdateDlgShown(std::string_view house_id, std::optional<int64_t> level) {
  Assert(!house_id.empty(), "No house id given");
  Assert(level.has_value(), "No house badge mastering level given");
  TableRef houses = UserRecords::Ensure(Save(), "house_mastering", "");
  TableRef house = UserRecords::Ensure(houses, Value(house_id), "house_mastering");
  UserRecords::Ensure(house, "badges", "house_mastering." + std::string(house_id))
      ->Set(Value(*level), true);
}

// Walks down with Child rather than Ensure, so asking about a badge adds no empty records to the
// save; a gap at any step reads as not shown.
bool IsHouseBadgeUpdateDlgShown(std::string_view house_id, std::optional<int64_t> level) {
  Assert(!house_id.empty(), "No house id given");
  Assert(level.has_value(), "No house badge mastering level given");
  TableRef houses = UserRecords::Child(Save(), "house_mastering", "");
  TableRef house =
      houses ? UserRecords::Child(houses, Value(house_id), "house_mastering") : nullptr;
  TableRef badges =
      house ? UserRecords::Child(house, "badges", "house_mastering." + std::string(house_id))
            : nullptr;
  return badges && UserRecords::Flag(*badges, Value(*level));
}

// ---------------------------------------------------------------- house visibility

void InitilaizeHouseVisibility(std::string_view house_id) {
  // The record is created without `hidden`, which is the undecided state. UpdateHouseVisibility
  // needs it: without a record the house reads as visible and the balance is not asked.
  Assert(!house_id.empty());
  TableRef visibility = UserRecords::Ensure(Save(), "house_visibility", "");
  UserRecords::Ensure(visibility, Value(house_id), "house_visibility");
}

bool IsHouseHidden(std::string_view house_id) {
  return HouseHiddenAsRead(house_id).value_or(false);
}

// Passing nothing clears the decision, and the next UpdateHouseVisibility then takes it from the
// balance again.
void SetHouseHidden(std::string_view house_id, std::optional<bool> hidden) {
  InitilaizeHouseVisibility(house_id);
  TableRef visibility = UserRecords::Require(Save(), "house_visibility", "");
  UserRecords::Require(visibility, Value(house_id), "house_visibility")
      ->Set("hidden", hidden ? Value(*hidden) : Value());
}

void UpdateHouseVisibility(std::string_view house_id) {
  Assert(!house_id.empty());
  // A visible house stays visible even if the balance hides it later; a hidden or undecided one
  // follows the balance on each call.
  if (HouseHiddenAsRead(house_id) == false) return;
  SetHouseHidden(house_id, Balance::IsHouseHidden(house_id));
}

// ---------------------------------------------------------------- location mastery

void InitializeLocationMastering(std::string_view location_id) {
  Assert(!location_id.empty());
  // A location that already has a level keeps its level and points apart from a pending
  // conversion, so repeated calls do not reset progress.
  if (GetMasteringLvlValue(location_id).has_value()) {
    UpgradeMasteringSystem(location_id);
    return;
  }
  GetLocationData(location_id);
  // The lock state is read once, at set-up. A location locked now gets 0 and is raised later by
  // LocationUnlockCheck, which looks for exactly that stored 0.
  const bool open = GetLocationState(location_id) == LocationLockState::OPEN;
  SetLocationMasteringLevel(location_id, open ? EnumNumber(HOMastering::Paper) : 0);
  SetMasteringSubLevel(location_id, 0);
}

void UpgradeMasteringSystem(std::string_view location_id) {
  Assert(!location_id.empty());
  if (!DoMasteringSystemUpgrade()) return;
  if (Locations::IsPuzzle(location_id)) return;
  if (GetLocationState(location_id) != LocationLockState::OPEN) return;
  TableRef shifted = UserRecords::Ensure(Save(), kShiftedKey, "");
  // The conversion stays pending for the whole save until SetMasteringSystemUpgradeDone, so this
  // mark per location prevents a second shift: without it level 1 would go to 4 and then on
  // towards 7, up to the cap.
  if (UserRecords::Flag(*shifted, Value(location_id))) return;
  const int64_t level = Capped(GetLocationMasteringLevel(location_id) + 3);
  SetLocationMasteringLevel(location_id, level);
  shifted->Set(Value(location_id), true);
  // Marks the notice of the new level as shown, so the shift is not announced like a level gained
  // by play.
  setCompleteLocation(location_id, level);
  // The badge is computed from the location levels, so this must follow the write of the new
  // level. Only the badge reached now is marked; higher ones can still be announced.
  if (std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id))
    SetHouseBadgeUpdateDlgShown(house->house_id, GetHouseBadgeMasteringLevel(house->house_id));
}

// Gives a house's mini-game the level that keeps the badge from dropping once the mini-game counts
// in the average. With four locations at 3, 3, 4 and 4 and n = 5, the sum is 14 and the old badge
// 14 / 4 = 3; the deficit is 5 * 3 - 14 = 1, and at level 1 the badge is 15 / 5 = 3 again.
void UpgradePuzzleMasteringSystem(std::string_view house_id) {
  Assert(!house_id.empty());
  int64_t count = 0;
  int64_t sum = 0;
  std::optional<std::string> puzzle;
  for (const std::string& location : Locations::AllLocationsInHouse(house_id)) {
    if (Locations::IsPuzzle(location)) {
      puzzle = location;
      continue;
    }
    ++count;
    sum += GetLocationMasteringLevel(location);
  }
  Assert(count != 0, "House has no locations: " + std::string(house_id));
  if (!puzzle) return;
  const auto n = static_cast<int64_t>(Locations::GetMaximumHouseMasteringLevel(house_id));
  const int64_t old_badge = sum / count;
  const int64_t deficit = n * old_badge - sum;
  // A deficit of 0 or less means that the other locations already carry the badge, so the
  // mini-game's level is left alone.
  if (deficit > 0 &&
      (GetLocationState(*puzzle) == LocationLockState::OPEN || IsInHouseAddPuzzle(house_id)))
    SetLocationMasteringLevel(*puzzle, Capped(deficit));
}

// Adds the points of the finished game and moves up at most one level per call. With 10 points
// needed, 8 held and 5 won, the result is the next level with 3 points. Without `save_state` the
// same result is returned but level and points are not stored.
MasteringUpdate MasteringLvlUpdate(std::string_view location_id, bool save_state) {
  Assert(!location_id.empty());
  const int64_t level = RequiredLevel(location_id);
  double points_now = GetMasteringSubLevel(location_id);
  const double need = SubLevelsAt(location_id, level);
  const int64_t final_level = Balance::GetFinalMasteringLevel(location_id);
  // The points come from the current screen's `combo_value`, so the call belongs to the time while
  // that screen is still the one just played. A missing value counts as 0.
  const double points =
      GetPath(Value(Save()), {"current_screen", "combo_value"}).Number().value_or(0);

  MasteringUpdate next{level, std::nullopt};
  // Points already above the need are not added to; the block below first turns them into a level.
  if (points_now <= need) {
    next.sub_level = points_now + points;
    if (save_state) {
      SetPreviousMasteringSubLevel(location_id, points_now);
      SetMasteringSubLevel(location_id, points_now + points);
    }
    points_now += points;
  }
  // The final level also wraps its points, so its bar can fill again and again while the level
  // stays as it is.
  if (level <= final_level && points_now >= need) {
    next.sub_level = points_now - need;
    if (level != final_level) next.level = level + 1;
    if (save_state) {
      SetMasteringSubLevel(location_id, points_now - need);
      if (level != final_level) SetLocationMasteringLevel(location_id, level + 1);
    }
    LocationResetHoModeIndex(location_id);
  }
  return next;
}

void IncreaseMasteringSubLevel(std::string_view location_id, std::optional<double> value) {
  Assert(!location_id.empty() && value.has_value());
  const int64_t level = RequiredLevel(location_id);
  double points_now = GetMasteringSubLevel(location_id);
  const double need = SubLevelsAt(location_id, level);
  const int64_t final_level = Balance::GetFinalMasteringLevel(location_id);
  // A location holding more points than its level needs takes no new ones here; such a surplus is
  // settled by MasteringLvlUpdate.
  if (*value == 0 || points_now > need) return;
  points_now += *value;
  if (points_now >= need) {
    points_now -= need;
    if (level < final_level) SetLocationMasteringLevel(location_id, level + 1);
  }
  SetMasteringSubLevel(location_id, points_now);
}

// Foretells whether adding `value` fills the level, without writing. The final level answers true
// as well, since its bar fills although the level stays. With 10 needed and 8 held, 1 gives false
// and 2 gives true.
bool CheckMasteringLevelWillChange(std::string_view location_id, std::optional<double> value) {
  Assert(!location_id.empty() && value.has_value());
  const double points_now = GetMasteringSubLevel(location_id);
  const double need = SubLevelsAt(location_id, GetLocationMasteringLevel(location_id));
  return *value != 0 && points_now <= need && points_now + *value >= need;
}

double CalculateLocationExp(std::string_view location_id) {
  const int64_t level = GetLocationMasteringLevel(location_id);
  // Level 0 has to be caught here, because the balance would measure it by the points of level 1.
  if (level == 0) return 0;
  return BarValue(SubLevelsAt(location_id, level), GetMasteringSubLevel(location_id));
}

double GetLocationProgressBarValue(std::optional<double> increment) {
  const std::string location = CurrentLocation();
  const double need = SubLevelsAt(location, GetLocationMasteringLevel(location));
  return BarValue(need, GetMasteringSubLevel(location) + increment.value_or(0));
}

// Measures the points against the level after the stored one, so it fits points carried into a
// level that is not yet stored. Once the new level is written, the same call would measure against
// the one after that.
double CalculateGivenMasteringExp(double sub_level) {
  const std::string location = CurrentLocation();
  const double need = SubLevelsAt(location, GetLocationMasteringLevel(location) + 1);
  return BarValue(need, sub_level);
}

std::optional<std::string> GetMasteringLvlId(std::string_view location_id) {
  // Capping lets a level beyond the top one still find the top level's text.
  const auto level = static_cast<int>(Capped(GetLocationMasteringLevel(location_id)));
  std::optional<std::string_view> name = FindKeyedId(MasteringLogTexts, level);
  if (!name) return std::nullopt;
  return std::string(*name);
}

// ---------------------------------------------------------------- house mastery

int64_t CalculateTotalMedalsValue(std::string_view house_id) {
  int64_t sum = 0;
  for (const std::string& location : Locations::AllLocationsInHouse(house_id)) {
    const int64_t level = GetLocationMasteringLevel(location);
    // Each level is capped before it is added, so one location above the top level cannot make up
    // for a weaker one in the badge. Mini-games count too.
    if (level > 0) sum += Capped(level);
  }
  return sum;
}

int64_t GetHouseBadgeMasteringLevel(std::string_view house_id) {
  const auto n = static_cast<int64_t>(Locations::GetMaximumHouseMasteringLevel(house_id));
  if (n == 0) return 0;
  // Whole division rounds down: with n = 5 a sum of 14 gives badge 2, and 15 gives 3.
  return CalculateTotalMedalsValue(house_id) / n;
}

// Tells whether the sum stands exactly on a badge step, not whether it has just moved: with n = 5
// a sum of 15 answers true on each call until another level is gained.
bool IsHouseBadgeMasteringLevelChanged(std::string_view house_id) {
  const auto n = static_cast<int64_t>(Locations::GetMaximumHouseMasteringLevel(house_id));
  const int64_t sum = CalculateTotalMedalsValue(house_id);
  return n != 0 && sum != 0 && sum % n == 0;
}

// The result is a fraction, not a percentage: 5 of 10 points gives 0.5. Only the location nearest
// to its next level counts, and level 0 is left out.
double GetLocationMaxExpInPercent(std::string_view house_id) {
  double best = 0;
  for (const std::string& location : Locations::AllLocationsInHouse(house_id)) {
    const int64_t level = GetLocationMasteringLevel(location);
    if (level == 0) continue;
    best = std::max(best, GetMasteringSubLevel(location) / SubLevelsAt(location, level));
  }
  return best;
}

double CalculateProgressBarValue(std::string_view house_id) {
  const auto n = static_cast<int64_t>(Locations::GetMaximumHouseMasteringLevel(house_id));
  if (n == 0) return 0;
  const int64_t sum = CalculateTotalMedalsValue(house_id);
  // Each level gained since the last badge fills one n-th of the bar, and the best location's
  // fraction adds to it. With n = 5, a sum of 13 and a best of 0.5 this is 20 * (3 + 0.5) = 70.
  return (100.0 / static_cast<double>(n)) *
         (static_cast<double>(sum % n) + GetLocationMaxExpInPercent(house_id));
}

bool IsProgressBarReachedLimit(std::string_view house_id) {
  return GetHouseBadgeMasteringLevel(house_id) >= kTopLevel;
}

// Judges by mastery level, not by GetLocationState: an open location whose level is still 0 or
// absent counts as locked, and a house without locations gives true.
bool CheckIfAllLocationsLocked(std::string_view house_id) {
  for (const std::string& location : Locations::AllLocationsInHouse(house_id))
    if (GetLocationMasteringLevel(location) > 0) return false;
  return true;
}

int64_t getHouseMasteringLevel(std::string_view house_id) {
  int64_t count = 0;
  for (const std::string& location : Locations::AllLocationsInHouse(house_id))
    if (!Locations::IsPuzzle(location) && GetLocationMasteringLevel(location) >= kGold) ++count;
  return count;
}

bool IsHouseFullyUpgraded(std::string_view house_id) {
  const auto n = static_cast<int64_t>(Locations::GetMaximumHouseMasteringLevel(house_id));
  // Mini-games do not add to the count, hence the threshold one below n: with n = 5, four other
  // locations at gold or above are enough.
  return getHouseMasteringLevel(house_id) >= n - 1;
}

std::vector<std::string> GetActualSelectorEffectsFilesPaths() {
  const HouseMastering::State& data = HouseMastering::Data();
  std::vector<std::string> list = {data.MainSelectorEffect, data.MainSelectorAddEffect,
                                   data.MainCollectionEffect};
  for (std::string& file : addCommonScreensParticles()) list.push_back(std::move(file));
  const bool super_user = isSuperUser();
  for (const auto& [house, file] : data.EffectsFiles) {
    // A super user gets the effects of every house; otherwise one location at the starting level
    // or above is enough for the house's file.
    bool played = super_user;
    for (const std::string& location : Locations::AllLocationsInHouse(house))
      if (!played && GetLocationMasteringLevel(location) >= data.StartMasteringLevel) played = true;
    if (played) list.push_back(file);
  }
  AddSelectorSkinEffects(list);
  return list;
}

void AddSelectorSkinEffects(std::vector<std::string>& list) {
  const SelectorSkinManager::State& skins = SelectorSkinManager::Data();
  const SelectorSkins skin = getSeasonSkin();
  // Each table falls back to AUTUMN on its own, so a skin listed in just one of them mixes its own
  // effect with the autumn one. Without either entry that table adds nothing.
  for (const auto* table : {&skins.MainSelectorSkinsEffects, &skins.MainCollectionSkinsEffects}) {
    auto it = table->find(skin);
    if (it == table->end()) it = table->find(SelectorSkins::AUTUMN);
    if (it != table->end()) list.push_back(it->second);
  }
}

}  // namespace qm::User
