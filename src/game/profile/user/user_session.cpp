// Identity, session times and screen ids of the player profile.
#include "game/profile/user/user_session.h"

#include <cmath>
#include <string>

#include "core/error.h"
#include "engine/clock.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_support.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Last resort of GetFadingScreenId, when no next screen is stored and the current one cannot be
// resumed.
constexpr const char* kTownMap = "SelectorScreen";

// Asked anew on each call, so no function here holds on to the table of an earlier save.
const TableRef& Save() {
  return UserSaves::Data();
}

// Whole calendar seconds of the device clock.
double Now() {
  return std::floor(engine::DeviceTime());
}

// A value of another type counts as absent: a number stored under `user_name` or `next_screen`
// gives nothing, not its digits.
std::optional<std::string> TextAt(const Value& v) {
  if (!v.IsString()) return std::nullopt;
  return v.AsString();
}

// The location's record of `ho_scenes`, created empty when missing (the live save's hook makes it
// on reading already).
TableRef LocationRecord(std::string_view location_id) {
  // Checked before the first write, so an empty id cannot leave a record under an empty key.
  Assert(!location_id.empty());
  TableRef scenes = UserRecords::Ensure(Save(), "ho_scenes", "");
  return UserRecords::Ensure(scenes, Value(location_id), "ho_scenes");
}

}  // namespace

std::optional<std::string> getUserName() {
  return TextAt(Save()->Get("user_name"));
}

// The first isSuperUser answer has to be taken before the write, which replaces the old name. The
// delegates run last and already find the new name in the save.
void setUserName(std::string_view name) {
  const bool before = isSuperUser();
  Save()->Set("user_name", name);
  const bool after = isSuperUser();
  if (before == after) return;
  if (after) {
    GetDelegates().onSuperUserLogin();
  } else {
    GetDelegates().onSuperUserLogout();
  }
}

void setGameStartTime() {
  // The first start sticks: without this guard each later start would move `start_time` and reset
  // the accumulated play time to 0.
  if (!Save()->Get("start_time").IsNil()) return;
  Save()->Set("start_time", Now());
  Save()->Set("game_play_time", 0);
}

std::optional<double> getGameStartTime() {
  return Save()->Get("start_time").Number();
}

void setGameSessionStartTime() {
  Save()->Set("session_start_time", Now());
}

double getGameSessionTime() {
  auto start = Save()->Get("session_start_time").Number();
  if (!start) {
    // This read can write: a missing start opens a period, so the next call measures from here.
    setGameSessionStartTime();
    return 0;
  }
  return Now() - *start;
}

void setGameSessionTime() {
  Save()->Set("session_time", Now());
}

double getGamePlayTime() {
  return Save()->Get("game_play_time").Number().value_or(0);
}

// With 300 stored and a period begun 60 seconds ago, the total becomes 360. A second call finds no
// start, opens a period of length 0, stores 360 again and removes the start once more. The start
// may go only after the total has been computed from it.
void setGamePlayTime() {
  const double total = getGamePlayTime() + getGameSessionTime();
  Save()->Set("game_play_time", total);
  Save()->Set("session_start_time", Value());
}

TableRef FindVisitRecord() {
  if (!Save()) return nullptr;
  Value record = Save()->Get(kVisitRecordKey);
  return record.IsTable() ? record.AsTable() : nullptr;
}

TableRef EnsureVisitRecord() {
  return UserRecords::Ensure(Save(), kVisitRecordKey, "");
}

void SetCurrentScreen(const std::optional<TableRef>& record) {
  Save()->Set(kVisitRecordKey, record ? Value(*record) : Value());
}

// Creates nothing, so EnsureVisitRecord or SetCurrentScreen must have put a record in place
// before.
void SetCurrentScreenId(std::string_view screen_id) {
  TableRef record = FindVisitRecord();
  Assert(record != nullptr, "[user] the save has no current_screen record");
  record->Set("screen_id", screen_id);
}

std::optional<std::string> GetCurrentScreenId() {
  return TextAt(GetPath(Value(Save()), {kVisitRecordKey, "screen_id"}));
}

void SetNextScreenId(const std::optional<std::string>& screen_id) {
  Save()->Set("next_screen", screen_id ? Value(*screen_id) : Value());
}

std::optional<std::string> GetNextScreenId() {
  return TextAt(Save()->Get("next_screen"));
}

std::string GetFadingScreenId(const std::function<bool(std::string_view screen_id)>& is_resumable) {
  // A stored next screen wins without asking `is_resumable`. It is not used up here;
  // SetNextScreenId with no value removes it.
  if (std::optional<std::string> next = GetNextScreenId()) return *next;
  // A start resumes a scene or a mini-game; a friend's town or any other screen that was current
  // when the game stopped gives way to the town map.
  std::optional<std::string> current = GetCurrentScreenId();
  if (current && is_resumable(*current)) return *current;
  return kTownMap;
}

void SetHOCancelStatus(std::string_view location_id, bool canceled) {
  LocationRecord(location_id)->Set("search_canceled", canceled);
}

bool GetHOCancelStatus(std::string_view location_id) {
  return Truthy(LocationRecord(location_id)->Get("search_canceled"));
}

bool isBankPromotionMode() {
  return Truthy(Save()->Get("bank_promotion_mode"));
}

void setBankPromotionMode(bool mode) {
  Save()->Set("bank_promotion_mode", mode);
}

bool DoRemoveDailyQuestOnGameUpdate() {
  return Truthy(Save()->Get("remove_daily_quest_from_panel"));
}

void CancelRemoveDailyQuestOnGameUpdate() {
  Save()->Set("remove_daily_quest_from_panel", false);
}

}  // namespace qm::User
