// The achievement records of the profile: per achievement level (`achievements` → level id) whether
// it is completed, its reward given, its notice shown; the info dialog's reward flag; and the
// locations whose fast run was already counted (`achievements_loc`).
//
// The readers make an empty record for a level without one (it then reads as not done); the
// setters marked "needs the record" raise a GameError for a level without one (profile start-up
// makes one for every registered level). Flags read with the game's truthiness. The `...In` forms
// apply the same rule to another save tree (a visited friend's copy).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/value.h"

namespace qm::User {

// A record {completed, given, shown, notify_shown all false} for every registered level without
// one; existing records, empty ones included, stay as they are.
void AchievemtsInitialize();

bool isAchievementCompleted(std::string_view achievement_id);
bool isAchievementCompletedIn(const TableRef& save, std::string_view achievement_id);
void setAchievementCompeleted(std::string_view achievement_id, bool value);  // needs the record
bool isAchievementGiven(std::string_view achievement_id);
void SetAchievementGiven(std::string_view achievement_id);     // needs the record
void SetAchievementNotGiven(std::string_view achievement_id);  // needs the record
bool isAchievementNotifyShown(std::string_view achievement_id);
void SetAchievementNotifyShown(std::string_view achievement_id);     // needs the record
void SetAchievementNotifyNotShown(std::string_view achievement_id);  // needs the record
bool isAchievementShown(std::string_view achievement_id);            // needs the record
void SetAchievementShown(std::string_view achievement_id);           // needs the record

// `show_info_dlg` of `achievements`: the info dialog handed out a reward and its OK button was not
// pressed yet. The getter gives the stored value (nil when absent).
void setAchievementInfoDialogStatus(bool value);
Value getAchievementInfoDialogStatus();

// The level the trophy room shows for the group at a registry position: the first level (from 1)
// not completed, the last one when all are, 1 for a group without levels.
int64_t checkAchievementCompletion(int64_t index);
int64_t checkAchievementCompletionIn(const TableRef& save, int64_t index);

// Fast runs: true while `achievements_loc` has no entry for the location; the setter stores true
// for a location without an entry and says whether it stored. Both make the map when missing and
// assert the id.
bool checkAchievementFirstRunOnLocation(std::string_view location_id);
bool setAchievementFirstRunOnLocation(std::string_view location_id);

}  // namespace qm::User
