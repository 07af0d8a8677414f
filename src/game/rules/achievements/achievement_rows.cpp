// The trophy room's rules over one save.
#include "game/rules/achievements/achievement_rows.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/safe_format.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_achievements.h"

namespace qm::AchievementRows {

namespace {

// Works out what the trophy room shows from a save table, the achievement data and the balance
// values, and keeps no state of its own. CurrentLevel walks a group's completed flags to pick a
// level, and ListedGroups builds the "new" tab from that answer. Make gathers the facts about a
// group into a Row; GoalText and Figures then build their text from the Row without going back to
// the save. Groups and levels are numbered from 1.
constexpr const char* kSection = "achievements";

// Level 0 has target 0, so Make can subtract "the level before" for level 1 as well. A level
// without an id also gives 0.
double TargetOf(int64_t group, int64_t level) {
  if (level < 1) return 0;
  const std::optional<std::string> id = CommonAchievements::GetAchievementId(group, level);
  return id ? Balance::getAchievementCompletionValue(*id) : 0;
}

}  // namespace

bool IsCompletedIn(const TableRef& save, std::string_view level_id) {
  if (!save) return false;
  return IsTrue(
      RawGetPath(Value(save), {"achievements", Value(std::string(level_id)), "completed"}));
}

int64_t CurrentLevel(const TableRef& save, int64_t group) {
  const int64_t levels = CommonAchievements::GetNumberOfAchievementLevels(group);
  // A group without levels answers 1, so the "new" tab lists it.
  if (levels <= 0) return 1;
  for (int64_t level = 1; level <= levels; ++level) {
    const std::optional<std::string> id = CommonAchievements::GetAchievementId(group, level);
    // The first gap decides: with levels 1 and 3 completed and 2 open, the answer is 2. A level
    // without an id ends the walk as an open one does.
    if (!id || !IsCompletedIn(save, *id)) return level;
  }
  return levels;
}

std::vector<int64_t> ListedGroups(const TableRef& save, bool new_only) {
  const int64_t count = CommonAchievements::GetNumberOfAchievements();
  std::vector<int64_t> groups;
  if (!new_only) {
    // The lower bound of 0 keeps a negative count from turning into a huge unsigned size.
    groups.resize(static_cast<std::size_t>(std::max<int64_t>(count, 0)));
    std::iota(groups.begin(), groups.end(), int64_t{1});
    return groups;
  }
  for (int64_t group = 1; group <= count; ++group)
    if (CurrentLevel(save, group) == 1) groups.push_back(group);
  return groups;
}

Row Make(const TableRef& save, int64_t group, int64_t level, bool friend_view) {
  Row row;
  row.group = group;
  row.level = level;
  row.level_id = CommonAchievements::GetAchievementId(group, level).value_or("");
  row.level_completed = IsCompletedIn(save, row.level_id);
  row.first_completed =
      IsCompletedIn(save, CommonAchievements::GetAchievementId(group, 1).value_or(""));
  row.target = TargetOf(group, level);
  if (!friend_view) row.progress = CommonAchievements::GetAchievementCondition(group, std::nullopt);
  const int64_t levels = CommonAchievements::GetNumberOfAchievementLevels(group);
  bool previous_completed = true;
  for (int64_t i = 1; i <= levels; ++i) {
    LevelRow out;
    out.level_id = CommonAchievements::GetAchievementId(group, i).value_or("");
    const double from = TargetOf(group, i - 1);
    // Targets are totals while a bar covers one level only: targets 10 and 25 give level 2 a span
    // of 15.
    out.bar_max = TargetOf(group, i) - from;
    const Balance::Ref reward = Balance::getAchievementReward(out.level_id);
    out.reward_item = reward.Get(Value("id")).String().value_or("");
    out.reward_amount = reward.Get(Value("amount")).Number().value_or(0);
    const bool completed = IsCompletedIn(save, out.level_id);
    // Tested before the completed flag, so an unobtainable level shows as locked even if the save
    // has it completed.
    if (!Balance::isAchievementObtainable(out.level_id)) {
      out.state = LevelState::Locked;
    } else if (completed) {
      out.state = LevelState::Completed;
      out.bar_value = out.bar_max;
    } else if (previous_completed) {
      out.state = LevelState::InProgress;
      // With targets 10 and 25, progress 18 fills 8 of 15. The clamp needs a span of at least 0,
      // so targets must not fall from one level to the next.
      if (row.progress) out.bar_value = std::clamp(*row.progress - from, 0.0, out.bar_max);
    } else {
      out.state = LevelState::Waiting;
    }
    // Carries the saved flag, not the state shown: after a locked level that is not completed, the
    // next open level waits.
    previous_completed = completed;
    row.levels.push_back(std::move(out));
  }
  return row;
}

std::string GoalText(const Row& row, bool friend_view) {
  if (row.level_completed)
    return GetString(
        kSection, friend_view ? "friend_achievement_complete_desc" : "achievement_complete_desc");
  return SafeFormat(GetString(kSection, "achievement_stage_lbl"), static_cast<double>(row.level)) +
         ": " + CommonAchievements::DescribeAchievementTarget(row.group, row.target);
}

std::string Figures(const Row& row) {
  // Comes before the progress test, so a completed level has figures in the friend view too, where
  // progress is absent.
  if (row.level_completed) return SafeFormat("%d/%d", row.target, row.target);
  if (!row.progress) return "";
  return SafeFormat("%d/%d", *row.progress, row.target);
}

std::string BlackAndWhite(std::string_view sprite) {
  constexpr std::string_view kEnding = "_spr";
  // A shorter name would make the subtraction below wrap around. The split is by length alone:
  // "lamp_spr" becomes "lamp_bw_spr".
  if (sprite.size() < kEnding.size()) return std::string(sprite);
  const std::size_t at = sprite.size() - kEnding.size();
  return std::string(sprite.substr(0, at)) + "_bw" + std::string(sprite.substr(at));
}

}  // namespace qm::AchievementRows
