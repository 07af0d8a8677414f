// The game-service achievement reports.
#include "game/rules/achievements/game_center_achievements.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/error.h"
#include "core/run.h"
#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_achievements.h"
#include "game/rules/achievements/achievement_system.h"
#include "services/services.h"

namespace qm::GameCenterAchievements {

namespace {

// Reports progress to the platform's game service, as percentages, for the fixed list of levels
// below. Entries turns the list into a map from level id to group and store id, once per run, and
// GetGameCenterAchievementsByGroupName picks one group out of it. GameCenterSubmitAchievement
// works out and sends each percentage, and the service's answer sets the group's submit flag in
// AchievementSystem. GameCenterSubmitAllAchievements goes through the flagged groups, so it sends
// nothing until AchievementSystem::InitializeGroups has run.
const std::vector<ReportedLevel> kReported = {
    {"achievement_black_cats_01", "black_cats"},
    {"achievement_black_cats_04", "black_cats"},
    {"achievement_level_up_02", "level_up"},
    {"achievement_level_up_05", "level_up"},
    {"achievement_hint_item_hint_03", "hint_item_hint"},
    {"achievement_hint_item_hint_05", "hint_item_hint"},
    {"achievement_hint_item_photo_01", "hint_item_photo"},
    {"achievement_hint_item_photo_03", "hint_item_photo"},
    {"achievement_hint_item_palette_01", "hint_item_palette"},
    {"achievement_hint_item_lamp_01", "hint_item_lamp"},
    {"achievement_hint_item_day_01", "hint_item_day"},
    {"achievement_hint_item_day_04", "hint_item_day"},
    {"achievement_gold_locations_01", "gold_locations"},
    {"achievement_gold_locations_03", "gold_locations"},
    {"achievement_energy_spent_02", "energy_spent"},
    {"achievement_energy_spent_04", "energy_spent"},
    {"achievement_amulets_used_02", "amulets_used"},
    {"achievement_fastrun_02", "fastrun"},
    {"achievement_fastrun_04", "fastrun"},
    {"achievement_collection_compile_01", "collection_compile"},
    {"achievement_collection_compile_04", "collection_compile"},
    {"achievement_artifacts_compile_02", "artifacts_compiled"},
    {"achievement_buy_time_02", "buy_time"},
    {"achievement_quest_completed_01", "quest_completed"},
    {"achievement_quest_completed_04", "quest_completed"},
    {"achievement_gold_houses_02", "gold_houses"},
    {"achievement_gold_houses_04", "gold_houses"},
    {"achievement_find_stamps_02", "find_stamps"},
    {"achievement_ho_mode_text_02", "ho_mode_text"},
    {"achievement_ho_mode_silhouette_02", "ho_mode_silhouette"},
    {"achievement_ho_mode_night_02", "ho_mode_night"},
    {"achievement_puzzle_complete_02", "puzzle_complete"},
    {"achievement_complects_used_01", "complects_used"},
    {"achievement_complects_used_02", "complects_used"},
    {"achievement_social_web_post_02", "social_web_post"},
    {"achievement_social_web_post_04", "social_web_post"},
    {"achievement_gold_collected_03", "gold_collected"},
    {"achievement_gold_collected_05", "gold_collected"},
    {"achievement_misclicks_done_02", "misclicks_done"},
    {"achievement_locations_failed_01", "locations_failed"},
    {"achievement_locations_unlocked_01", "locations_unlocked"},
    {"achievement_puzzles_completed_02", "puzzles_completed"},
    {"achievement_number_of_nights_played_03", "number_of_nights_played"},
    {"achievement_number_of_mornings_played_04", "number_of_mornings_played"},
    {"achievement_maximum_combo_value_03", "maximum_combo_value"},
    {"achievement_maximum_combo_value_05", "maximum_combo_value"},
    {"achievement_totall_combo_value_03", "totall_combo_value"},
    {"achievement_totall_combo_value_05", "totall_combo_value"},
    {"achievement_stamps_spent_02", "stamps_spent"},
    {"achievement_stamps_spent_04", "stamps_spent"},
    {"achievement_visited_new_friend_01", "visited_new_friend"},
    {"achievement_visited_new_friend_04", "visited_new_friend"},
    {"achievement_actions_on_friend_02", "actions_on_friend"},
    {"achievement_actions_on_friend_05", "actions_on_friend"},
    {"achievement_reputation_level_up_02", "reputation_level_up"},
    {"achievement_reputation_level_up_05", "reputation_level_up"},
    {"achievement_strength_spent_02", "strength_spent"},
    {"achievement_strength_spent_04", "strength_spent"},
};

}  // namespace

const std::vector<ReportedLevel>& ReportedLevels() {
  return kReported;
}

// Builds the map on the first call and returns the same one for the rest of the run.
const std::map<std::string, Entry, std::less<>>& Entries() {
  State& state = Run().Get<State>();
  if (!state.loaded) {
    state.loaded = true;
    for (const ReportedLevel& level : kReported) {
      Entry entry;
      // The group is taken from the list and cannot be cut out of the level id:
      // "achievement_artifacts_compile_02" belongs to "artifacts_compiled".
      entry.group = std::string(level.group);
      // StoreInfo has to be installed before the first call. Otherwise the entries stay without
      // store ids for the whole run, and GameCenterSubmitAchievement skips them.
      if (StoreInfo::IsInstalled()) entry.gc_id = StoreInfo::AchievementId(level.level_id);
      state.entries.emplace(std::string(level.level_id), std::move(entry));
    }
  }
  return state.entries;
}

int Percent(double progress, double target) {
  // Also settles a target of 0 for any progress from 0 up, before the division.
  if (progress >= target) return 100;
  // Rounding down keeps an unfinished level below 100: 199 of 200 gives 99.5 and is reported as
  // 99.
  const double percent = std::floor(progress / target * 100);
  // Written as a negation because NaN fails every comparison; it ends here as 0 and does not reach
  // the cast to int, which is undefined for NaN.
  if (!(percent >= 0)) return 0;  // a negative progress, or none that divides
  // The cap matters when both numbers are negative: -20 against a target of -10 gives 200,
  // returned as 100.
  return static_cast<int>(std::min(percent, 100.0));
}

}  // namespace qm::GameCenterAchievements

namespace qm {

// Returns copies, ordered by level id. A group that is not in the list gives an empty map, so
// submitting it does nothing.
std::map<std::string, GameCenterAchievements::Entry, std::less<>>
GetGameCenterAchievementsByGroupName(std::optional<std::string_view> group) {
  Assert(group.has_value());
  std::map<std::string, GameCenterAchievements::Entry, std::less<>> found;
  for (const auto& [level_id, entry] : GameCenterAchievements::Entries())
    if (entry.group == *group) found.emplace(level_id, entry);
  return found;
}

void GameCenterSubmitAchievement(std::optional<std::string_view> group) {
  Assert(group.has_value());
  // The levels of one achievement share its progress, read once.
  std::map<int64_t, std::optional<double>> progress_of;
  for (const auto& [level_id, entry] : GetGameCenterAchievementsByGroupName(group)) {
    // A store variant without the level's id has nothing to report it to.
    if (!entry.gc_id) continue;
    const std::optional<int64_t> achievement = CommonAchievements::GetAchievementIndex(level_id);
    if (!achievement) continue;
    // Inserts an empty slot the first time an achievement comes up, and `fresh` is true only then.
    // A missing progress value is remembered too, so it is not read again for the next level.
    auto [read, fresh] = progress_of.try_emplace(*achievement);
    if (fresh) read->second = CommonAchievements::GetAchievementCondition(*achievement, level_id);
    const std::optional<double> progress = read->second;
    // Without a progress value nothing is sent for the level, so no answer comes and the group's
    // flag stays as it was.
    if (!progress) continue;
    const double target = Balance::getAchievementCompletionValue(level_id);
    const int percent = GameCenterAchievements::Percent(*progress, target);
    // Percent stays within 0 to 100, so in practice this drops 0: progress 1 of 200 floors to 0
    // and is not sent.
    if (percent < 1 || percent > 100) continue;
    // The callback holds its own string copy of the group, because the caller's string_view may no
    // longer be valid when the answer arrives.
    services::GameServices().SubmitAchievement(
        *entry.gc_id, percent,
        [group = std::string(*group)](const std::string& achievement_id, bool ok) {
          // The answer carries the store's id, which is looked up among the entries; an id that
          // matches none leaves the flag unchanged.
          for (const auto& [id, known] : GameCenterAchievements::Entries()) {
            if (known.gc_id != achievement_id) continue;
            // Success clears the flag. Failure raises it, so the next
            // GameCenterSubmitAllAchievements sends the group again.
            AchievementSystem::SetGroupSubmitValue(group, !ok);
            return;
          }
        });
  }
}

void GameCenterSubmitAllAchievements() {
  // The names are collected before anything is sent, so the groups to report are settled before an
  // answer can change a flag.
  std::vector<std::string> flagged;
  for (const auto& [group, submit] : Run().Get<AchievementSystem::State>().achievements_groups)
    if (submit) flagged.push_back(group);
  for (const std::string& group : flagged) GameCenterSubmitAchievement(group);
}

}  // namespace qm
