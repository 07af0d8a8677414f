// The read side of a visit to a friend's town (`KithavenFriend`): the friend's save, handed over
// by the friends service, loaded as data, patched up to this game's version and initialised as the
// player's own save is, then read through the player-profile functions of the same names. The copy
// lives in memory only; nothing here touches the player's own save. A getter whose record the
// friend's copy lacks answers its default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/value.h"
#include "game/common/constants/game_constants.h"

namespace qm::KithavenFriend {

// ---- loading, in the bridge's order
std::pair<bool, std::string> LoadSaveFile(const std::optional<std::string>& save_path);
// Runs the initialise steps of every patch above the copy's version, up to the highest patch not
// above the game's version.
void PatchSaveFile();
void InitializeHouses();

// ---- getters over the friend's copy
std::optional<std::string> getUserName();
std::optional<int64_t> GetUserLevel();
std::optional<double> getExperienceValue();
std::optional<double> GetReputationLevel();
std::optional<double> GetValueEnergy();
std::optional<double> GetStrengthValue();
std::optional<double> GetNumberOfCompiledCollections();
bool IsHouseHidden(std::string_view house_id);
TableRef GetHouseSearchItems(std::string_view house_id);
// The house's record of `house_data`; none without one.
TableRef GetHouseData(std::string_view house_id);
// The house's `item_for_obtain` list; none without the house's record or list.
TableRef GetHouseItemsForObtain(std::string_view house_id);
TableRef GetLocationData(std::string_view location_id);
// The record's `hidden`; nothing without a record or a boolean there.
std::optional<bool> GetLocationHidden(std::string_view location_id);
std::optional<int64_t> GetMasteringLvlValue(std::string_view location_id);
int64_t GetLocationMasteringLevel(std::string_view location_id);
double GetMasteringSubLevel(std::string_view location_id);
double GetLastMasteringRewardIndex(std::string_view location_id);
bool IsLocationUnlockedAndVisited(std::string_view location_id);
std::string getHOModeIconSprite(std::string_view location_id);
bool IsEventAmuletActive(std::string_view event_id);
bool IsLocationBoosted(std::string_view location_id);
double GetItemQuantity(std::string_view item_id);
bool isTutorialCompleted();
// `update_mastering`: the mastery system upgrade is pending; nothing when unset.
std::optional<bool> DoMasteringSystemUpgrade();
// The achievement's `completed`; a missing record is made empty in the copy and reads as not
// completed (nothing).
std::optional<bool> isAchievementCompleted(std::string_view achievement_id);
// The 1-based number of the group's first level the friend has not completed; the last level
// when all are; 1 for a group without levels.
int64_t checkAchievementCompletion(int64_t index);
// The friend's totems. The records are outside input: a record that is missing, a level that is
// not a whole number from 0 to 3, or a field of the wrong kind makes the totem count as inactive,
// at level 0, never shown.
bool isTotemActive(std::string_view totem_id);
// 0 for an inactive totem.
int64_t GetTotemMasteringLevel(std::string_view totem_id);
// The announcement flag of the level's `dialog` entry; nothing when absent or not a boolean.
std::optional<bool> IsTotemDialogShown(std::string_view totem_id, int64_t mastering_lvl);
// A friend's copy keeps no dialog queue: always none, so the patches edit none.
TableRef GetScreenQueue(std::string_view screen_id);
bool IsHasAward();
LocationLockState GetLocationState(std::string_view location_id);
int64_t GetHouseBadgeMasteringLevel(std::string_view house_id);
bool IsProgressBarReachedLimit(std::string_view house_id);
double CalculateProgressBarValue(std::string_view house_id);
int64_t getHouseMasteringLevel(std::string_view house_id);
bool IsHouseFullyUpgraded(std::string_view house_id);
bool CheckIfAllLocationsLocked(std::string_view house_id);
double CalculateLocationExp(std::string_view location_id);

// ---- what the initialisation and the patches change in the copy
void InitilaizeHouseVisibility(std::string_view house_id);
void UpdateHouseVisibility(std::string_view house_id);
void InitializeLocations(std::string_view house_id);
void InitializeLocationMastering(std::string_view location_id);
void UpgradeMasteringSystem(std::string_view location_id);
// Creates `items` → kind and the item's record where absent and gives a record without a
// quantity the item's initial quantity from the balance; reports nothing to analytics.
void ItemInitialize(std::string_view kind, std::string_view item_id);

}  // namespace qm::KithavenFriend
