// Location and house mastery. Each location climbs mastery levels 0 (Unlocked) to 8 (Taaffeite)
// by being played: a finished visit adds its combo points to the location's sub-level and a full
// sub-level raises the level (at the final level it wraps and the level stays). A house's badge is
// its medal sum (the levels of its locations, each at most 8) divided by its number of locations.
// Also the notice flags of new medals and badges, the house visibility flags, two one-time
// conversions of older saves and the particle files the town map loads according to mastery.
//
// Location ids must be given ("\n\nnil value passed."). The `...In` forms apply the same rule to
// another save tree (the save patches, a visited friend's copy).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"

namespace qm::User {

// ---- accessors of the location record

void SetLocationMasteringLevel(std::string_view location_id, int64_t level);
void SetLocationMasteringLevelIn(const TableRef& save, std::string_view location_id, int64_t level);
// `mastering_level`, 0 when absent.
int64_t GetLocationMasteringLevel(std::string_view location_id);
int64_t GetLocationMasteringLevelIn(const TableRef& save, std::string_view location_id);
// `mastering_level`, nothing when absent (also for a location without a record).
std::optional<int64_t> GetMasteringLvlValue(std::string_view location_id);
std::optional<int64_t> GetMasteringLvlValueIn(const TableRef& save, std::string_view location_id);
std::optional<int64_t> GetLocationMasteringLevelUnsafe(std::string_view location_id);
// One level more, with no cap (support tool).
void IncreaseMasteringLevel(std::string_view location_id);

// `mastering_sub_level`, 0 when absent.
void SetMasteringSubLevel(std::string_view location_id, double value);
void SetMasteringSubLevelIn(const TableRef& save, std::string_view location_id, double value);
double GetMasteringSubLevel(std::string_view location_id);
double GetMasteringSubLevelIn(const TableRef& save, std::string_view location_id);
// `previous_mastering_sub_level`: the sub-level before the last stored visit update.
void SetPreviousMasteringSubLevel(std::string_view location_id, double value);
std::optional<double> GetPreviousMasteringSubLevel(std::string_view location_id);
// `last_mastering_reward_index`, 0 when absent.
void SetLastMasteringRewardIndex(std::string_view location_id, int64_t value);
int64_t GetLastMasteringRewardIndex(std::string_view location_id);

// ---- one-time conversions and notice flags

// `update_mastering`: the three-level shift is pending; the second clears it.
bool DoMasteringSystemUpgrade();
void SetMasteringSystemUpgradeDone();
// `upgrade_puzzle_mastering` is true or IsInHouseAddPuzzle(house).
bool DoPuzzleMasteringSystemUpgrade(std::string_view house_id);
// A mini-game of `upgrade_house_mastering_by_puzzles` belongs to the house.
bool IsInHouseAddPuzzle(std::string_view house_id);
// Clears `upgrade_puzzle_mastering` and removes `upgrade_house_mastering_by_puzzles`.
void SetPuzzleMasteringSystemUpgradeDone();
// `complete_location_medal_notify` → location → level: the medal notice was shown.
void setCompleteLocation(std::string_view location_id, int64_t level);
bool getCompleteLocation(std::string_view location_id, std::optional<int64_t> level);
// `house_mastering` → house → `badges` → badge level: the badge notice was shown. Both fail with
// "No house id given" or "No house badge mastering level given".
void SetHouseBadgeUpdateDlgShown(std::string_view house_id, std::optional<int64_t> level);
bool IsHouseBadgeUpdateDlgShown(std::string_view house_id, std::optional<int64_t> level);

// ---- house visibility (`house_visibility` → house → `hidden`)

void InitilaizeHouseVisibility(std::string_view house_id);
// `hidden` (absent is false).
bool IsHouseHidden(std::string_view house_id);
// Stores `hidden` (nothing removes it).
void SetHouseHidden(std::string_view house_id, std::optional<bool> hidden);
// Unless the house's flag is exactly false, stores the balance's hidden flag of the house (maybe
// none): a house once shown stays shown.
void UpdateHouseVisibility(std::string_view house_id);

// ---- location mastery

// At each profile start-up: a location without a level gets one (1 when it is OPEN now, else 0)
// and sub-level 0; a location with a level goes through UpgradeMasteringSystem.
void InitializeLocationMastering(std::string_view location_id);
// The one-time three-level shift while `update_mastering` is set, for an OPEN location that is
// not a mini-game: its level rises by 3 (at most to 8), its medal notice for the new level and its
// house's badge notice for the current badge are marked shown. Each location is shifted once until
// SetMasteringSystemUpgradeDone ends the conversion.
void UpgradeMasteringSystem(std::string_view location_id);
// The mini-game's share of the house badge: an OPEN (or newly added) mini-game takes the level
// that keeps the badge where the other locations put it. Asserts "House has no locations: <id>"
// for a house without hidden-object locations.
void UpgradePuzzleMasteringSystem(std::string_view house_id);

struct MasteringUpdate {
  int64_t level = 0;
  std::optional<double> sub_level;  // nothing when the visit's points were not added
};
// Adds the current visit's combo points (`combo_value` of `current_screen`) and returns the next
// level and sub-level; at most one level per call. With `save_state` false nothing is stored
// except the rotation reset of a filled level.
MasteringUpdate MasteringLvlUpdate(std::string_view location_id, bool save_state = true);
// Adds points (mini-game results, support tools): no previous sub-level, no rotation reset.
void IncreaseMasteringSubLevel(std::string_view location_id, std::optional<double> value);
// The points fill the current level (at the final level: wrap the sub-level).
bool CheckMasteringLevelWillChange(std::string_view location_id, std::optional<double> value);

// Progress-bar values, rounded up: full bar ÷ points of the level × points.
double CalculateLocationExp(std::string_view location_id);
// For the current screen's location.
double GetLocationProgressBarValue(std::optional<double> increment = std::nullopt);
double CalculateGivenMasteringExp(double sub_level);

// The analytics name of the location's level ("paper" ... "taaffeite", at most 8); nothing at 0.
std::optional<std::string> GetMasteringLvlId(std::string_view location_id);

// ---- house mastery

// The sum of the levels above 0 of the house's locations (mini-game included), each at most 8.
int64_t CalculateTotalMedalsValue(std::string_view house_id);
// floor(medal sum ÷ number of locations); 0 for a house without locations.
int64_t GetHouseBadgeMasteringLevel(std::string_view house_id);
// The medal sum is not 0 and a whole multiple of the number of locations.
bool IsHouseBadgeMasteringLevelChanged(std::string_view house_id);
// The largest sub-level ÷ points of the level among the house's locations with a level.
double GetLocationMaxExpInPercent(std::string_view house_id);
// (100 ÷ N) × ((medal sum mod N) + GetLocationMaxExpInPercent).
double CalculateProgressBarValue(std::string_view house_id);
bool IsProgressBarReachedLimit(std::string_view house_id);
// No location of the house has a level above 0.
bool CheckIfAllLocationsLocked(std::string_view house_id);
// How many of the house's hidden-object locations stand at Gold (5) or above.
int64_t getHouseMasteringLevel(std::string_view house_id);
bool IsHouseFullyUpgraded(std::string_view house_id);

// The particle files of the town map: its fixed effects, the common screen files of the skin, the
// effect of every house with a played location (all of them for the super user) and the skin's
// map and collection effects.
std::vector<std::string> GetActualSelectorEffectsFilesPaths();
void AddSelectorSkinEffects(std::vector<std::string>& list);

}  // namespace qm::User
