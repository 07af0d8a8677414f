// The player's identity, session times and screen ids in the save: the display name, the first
// start and accumulated play time, the current play period, the current and next screen (from
// which the screen to open after a restart is chosen), a scene's cancelled search, and the bank's
// promotion mode and daily-quest removal switches. Times are seconds of the device clock.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::User {

// `user_name` (nothing when the save holds no text there).
std::optional<std::string> getUserName();
// Stores the name; fires onSuperUserLogin / onSuperUserLogout when isSuperUser differs before and
// after the write.
void setUserName(std::string_view name);

// Only when `start_time` is absent: stores the device time and sets `game_play_time` to 0.
void setGameStartTime();
std::optional<double> getGameStartTime();
// Starts a play period: `session_start_time` becomes the device time.
void setGameSessionStartTime();
// Seconds since the period started; a save without a period starts one now (result 0).
double getGameSessionTime();
// `session_time` becomes the device time.
void setGameSessionTime();
// `game_play_time`, 0 when absent.
double getGamePlayTime();
// Adds the running period to `game_play_time` and closes the period, so that a second addition
// before the next start (focus loss, then exit) adds nothing twice.
void setGamePlayTime();

// The save key of the record of the visit in progress.
inline constexpr const char* kVisitRecordKey = "current_screen";
// The record of the visit in progress (`current_screen`); none when the save holds no table there.
TableRef FindVisitRecord();
// The same, made empty when absent (a damaged one is logged and replaced).
TableRef EnsureVisitRecord();
// Replaces the whole `current_screen` record (none removes it).
void SetCurrentScreen(const std::optional<TableRef>& record);
// `current_screen.screen_id`; the record must exist (a GameAssertion otherwise).
void SetCurrentScreenId(std::string_view screen_id);
// `current_screen.screen_id`; nothing when the record or the id is absent.
std::optional<std::string> GetCurrentScreenId();
// `next_screen` (none removes it).
void SetNextScreenId(const std::optional<std::string>& screen_id);
std::optional<std::string> GetNextScreenId();
// The screen to open after loading: the next screen when stored; else the current screen when
// `is_resumable` (the screen registry's lookup: a scene or a mini-game row) takes it; else the
// town map.
std::string GetFadingScreenId(const std::function<bool(std::string_view screen_id)>& is_resumable);

// `search_canceled` of the location's `ho_scenes` record (created empty when missing); false
// when absent.
void SetHOCancelStatus(std::string_view location_id, bool canceled);
bool GetHOCancelStatus(std::string_view location_id);

// `bank_promotion_mode`: nothing was bought in the bank lately (Truthy).
bool isBankPromotionMode();
void setBankPromotionMode(bool mode);

// `remove_daily_quest_from_panel` (Truthy); the cancel stores false.
bool DoRemoveDailyQuestOnGameUpdate();
void CancelRemoveDailyQuestOnGameUpdate();

}  // namespace qm::User
