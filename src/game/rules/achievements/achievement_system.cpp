// The achievement system of the current run.
#include "game/rules/achievements/achievement_system.h"

#include "core/error.h"
#include "core/run.h"
#include "core/safe_format.h"
#include "engine/clock.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_achievements.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_statistics.h"

namespace qm::AchievementSystem {

namespace {

// Turns changed statistics into completed achievement levels for the current run.
// NotifyAchievement finds the group's record, raises its submit flag, checks its levels against
// the balance targets and then calls the gained delegate. The flags and the delegate share one
// State per run, and a flag can be read or set only after InitializeGroups has listed its group.
// For fast runs, CheckElapsedTime tells what a visit would complete without storing anything, and
// CheckElapsedTimeOnFadeOut does the counting.
constexpr const char* kNilPassed = "\n\nNill value passed.";
constexpr std::string_view kFastRunGroup = "fastrun";
constexpr double kFastRunSeconds = 60;

State& GetState() {
  return Run().Get<State>();
}

// The pointer leads into the vector itself, so it must not be kept across InitializeGroups, which
// clears and refills the list.
bool* FindFlag(std::string_view group) {
  for (auto& [id, submit] : GetState().achievements_groups)
    if (id == group) return &submit;
  return nullptr;
}

// The first group of the data table with the id, or nullptr.
TableRef FindGroup(std::string_view group) {
  for (const Value& record : CommonAchievementsData::Achievements()->ListPart()) {
    const TableRef table = record.AsTable();
    if (const Value id = table->RawGet("id"); id.IsString() && id.AsString() == group) return table;
  }
  return nullptr;
}

// A list entry that is not a table gives no id, and the loops over levels skip it.
std::optional<std::string> LevelId(const Value& level) {
  return level.IsTable() ? level.AsTable()->RawGet("id").String() : std::nullopt;
}

// The night and morning rule: counts once per later local date than the stored one.
void CountTimeOfDay(const TableRef& stored, void (*store)(const TableRef&), void (*count)(double),
                    const engine::CalendarTime& now) {
  TableRef today = Table::New();
  today->Set("year", now.year);
  today->Set("month", now.month);
  today->Set("day", now.day);
  today->Set("hour", now.hour);
  // When no date was stored yet, the check receives nil in its place.
  if (!Utils::isNextDayCheck(Value(today), stored ? Value(stored) : Value())) return;
  // The date is stored along with the count, so a second win on the same date finds today's date
  // and adds nothing.
  store(today);
  count(1);
}

}  // namespace

void InitializeGroups() {
  State& state = GetState();
  // Calling this again rebuilds the list and raises every flag again, including those cleared by a
  // successful report.
  state.achievements_groups.clear();
  for (const Value& record : CommonAchievementsData::Achievements()->ListPart()) {
    const std::string id = record.AsTable()->RawGet("id").AsString();
    if (!FindFlag(id)) state.achievements_groups.emplace_back(id, true);
  }
}

bool GetGroupSubmitValue(std::optional<std::string_view> group) {
  Assert(group.has_value(), kNilPassed);
  const bool* flag = FindFlag(*group);
  return flag && *flag;
}

void SetGroupSubmitValue(std::optional<std::string_view> group, bool value) {
  Assert(group.has_value(), kNilPassed);
  if (bool* flag = FindFlag(*group)) *flag = value;
}

void checkAchievementConditionFulfilled(std::string_view level_id) {
  // A completed level is left alone. Without this return, a progress value below the target would
  // write false over it further down.
  if (User::isAchievementCompleted(level_id)) return;
  const double target = Balance::getAchievementCompletionValue(level_id);
  const std::optional<double> progress =
      CommonAchievements::GetAchievementCondition(std::nullopt, level_id);
  // The setter runs in both cases: for a target of 10, progress 9 stores false and 10 stores true.
  // A missing progress value counts as not reached.
  User::setAchievementCompeleted(level_id, progress.has_value() && *progress >= target);
}

void onAchievementCounterIncreased(std::string_view group) {
  const TableRef record = FindGroup(group);
  if (!record) return;
  // Raised whether or not a level gets completed, because the game-service report sends partial
  // percentages as well.
  SetGroupSubmitValue(group, true);
  for (const Value& level : record->ListPart()) {
    const std::optional<std::string> id = LevelId(level);
    if (!id || !Balance::isAchievementObtainable(*id)) continue;
    checkAchievementConditionFulfilled(*id);
  }
}

GainedNotice& onAchievementGained() {
  return GetState().gained;
}

// The levels are checked before the notice goes out, so listeners already find the new completed
// flags. The caller decides on `gained`; it does not depend on whether a level was completed.
void NotifyAchievement(std::string_view group, bool gained) {
  onAchievementCounterIncreased(group);
  if (gained) onAchievementGained()(std::string(group));
}

bool CheckFastRunCondition(std::optional<std::string_view> location_id,
                           std::optional<double> seconds) {
  Assert(location_id.has_value() && seconds.has_value());
  // The limit is strict: 59.9 seconds qualifies, 60 does not. The last test lets a location count
  // once, as CheckElapsedTimeOnFadeOut marks it after counting.
  return *seconds < kFastRunSeconds &&
         User::GetLocationMasteringLevel(*location_id) >= static_cast<int64_t>(HOMastering::Gold) &&
         User::checkAchievementFirstRunOnLocation(*location_id);
}

Value CheckElapsedTime(std::optional<double> seconds, std::optional<std::string_view> location_id) {
  Assert(seconds.has_value() && location_id.has_value());
  double count = User::GetNumberOfLocationsCompletedInTime();
  // Adds this visit to a local copy only; the stored counter is left for CheckElapsedTimeOnFadeOut
  // to raise.
  if (CheckFastRunCondition(location_id, seconds)) count += 1;
  const TableRef group = FindGroup(kFastRunGroup);
  if (!group) return Value();
  for (const Value& level : group->ListPart()) {
    const std::optional<std::string> id = LevelId(level);
    if (!id || User::isAchievementCompleted(*id)) continue;
    // With 4 runs stored, a qualifying visit makes 5, so an open level with target 5 returns its
    // id.
    if (count >= Balance::getAchievementCompletionValue(*id)) return Value(*id);
    // Only the first open level is judged; the ones after it are not looked at.
    return Value(false);
  }
  return Value();
}

void CheckElapsedTimeOnFadeOut(std::optional<double> seconds,
                               std::optional<std::string_view> location_id) {
  Assert(seconds.has_value() && location_id.has_value());
  // The condition reads the mark that is set below, so a second call for the same location changes
  // nothing.
  if (!CheckFastRunCondition(location_id, seconds)) return;
  User::IncreaseNumberOfLocationsCompletedInTime(1);
  User::setAchievementFirstRunOnLocation(*location_id);
}

void IncreaseAchievementCounterBasedOnLocationMode(std::string_view location_id) {
  // These tests are independent, so a location with several of the modes raises several counters.
  if (User::IsTextRegime(location_id)) User::IncreaseNumberOfLocationsCompletedInTextMode(1);
  if (User::IsImageRegime(location_id)) User::IncreaseNumberOfLocationsCompletedInSilhouetteMode(1);
  if (User::IsNightMode(location_id)) User::IncreaseNumberOfLocationsCompletedInNightMode(1);
  const engine::CalendarTime now = engine::LocalCalendar(engine::DeviceTime());
  // Hours 0 to 4 count as night and 5 to 8 as morning; from 9 on, neither counter is touched.
  if (now.hour <= 4)
    CountTimeOfDay(User::GetDateOfNightsPlayed(), User::SetDateOfNightsPlayed,
                   User::IncreaseNumberOfNightsPlayed, now);
  else if (now.hour <= 8)
    CountTimeOfDay(User::GetDateOfMorningsPlayed(), User::SetDateOfMorningsPlayed,
                   User::IncreaseNumberOfMorningsPlayed, now);
}

std::vector<std::string> CompletedLevels(const std::optional<std::string>& group) {
  std::vector<std::string> out;
  for (int64_t index = 1; index <= CommonAchievements::GetNumberOfAchievements(); ++index) {
    // Compares the id of each index instead of stopping at the first match, so groups that share
    // an id all contribute.
    if (group && CommonAchievements::GetAchievementGroupId(index) != *group) continue;
    for (int64_t level = 1; level <= CommonAchievements::GetNumberOfAchievementLevels(index);
         ++level) {
      std::optional<std::string> id = CommonAchievements::GetAchievementId(index, level);
      if (id && User::isAchievementCompleted(*id)) out.push_back(std::move(*id));
    }
  }
  return out;
}

std::string SocialPostMessage(int64_t group, int64_t level) {
  // A missing user name or title goes into the message as empty text.
  return SafeFormat(
      GetString("achievements", "social_achievement_msg_format"), User::getUserName().value_or(""),
      CommonAchievements::GetAchievementTitle(group).value_or(""), static_cast<double>(level));
}

}  // namespace qm::AchievementSystem
