// The achievement registry. `CommonAchievementsData` holds the achievement data module
// ("assets/data/scripts/achievements/achievements_data"): an ordered list of groups and the named
// entry `common_info`. A group stands for one statistic of the player and carries `id` (the name
// under which the game reports a change of that statistic), `sprite`, `log_id` (its analytics id),
// `title`, `desc` and `notify_desc` (data texts), `condition` (the name of the player profile's
// read function that gives the statistic's current value) and, as its elements, its levels in
// order, each with an `id` unique over all groups. `common_info.complete_lbl` is the completed
// level's format text (one whole-number placeholder, the level's place in its group).
// `CommonAchievements` indexes every level id to its group and place.
//
// Group indexes and level places count from 1, in data order (the achievements dialog's order).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/value.h"

namespace qm::CommonAchievementsData {

inline constexpr std::string_view kUnit = "assets/data/scripts/achievements/achievements_data";

struct State {
  TableRef achievements;  // the module's table, texts resolved; an empty table before loading
};

// A statistic of the player profile that a group's condition may name: its read function.
struct Condition {
  std::string_view name;
  double (*read)();
};
// The statistics start-up gives the registry (the profile's); before that no condition can be
// read, and a group that names one does not load.
struct Conditions {
  std::span<const Condition> table;
};

// Reads the module (once per run; later calls do nothing). A module that is not shipped leaves no
// achievements, with a log line. Unreadable data, a group without an id or with a condition that
// names no read function of the profile is a GameError naming the file.
void Load();
// The same from a table (which it takes over).
void Load(const TableRef& achievements);
// The table (an empty one before loading).
TableRef Achievements();

// The names a group's `condition` may hold.
std::vector<std::string> ConditionNames();

}  // namespace qm::CommonAchievementsData

namespace qm::CommonAchievements {

struct Entry {
  TableRef data;          // the level record
  int64_t index = 0;      // the group's place
  int64_t sub_index = 0;  // the level's place in its group
  std::string name;       // the group's id
};

struct State {
  std::unordered_map<std::string, Entry> achievements_data;
};

// Indexes every level of every group in order. A level id indexed already is the assertion
// "\n\nThe item with such id already exists: " and the id.
void Initialize();

int64_t GetNumberOfAchievements();
// The group's number of levels; 0 for a group that does not exist.
int64_t GetNumberOfAchievementLevels(int64_t group);
// The group record; nullptr for a group that does not exist.
TableRef GetAchievementData(int64_t group);
std::optional<std::string> GetAchievementGroupId(int64_t group);
std::optional<std::string> GetAchievementId(int64_t group, int64_t level);
bool IsValidAchievement(std::optional<std::string_view> level_id);
std::optional<int64_t> GetAchievementIndex(std::string_view level_id);
std::optional<int64_t> GetAchievementSubIndex(std::string_view level_id);
// The group's statistic now (the group index decides when given, else the level's group); a
// group or level that does not exist gives nothing. Neither given is the assertion
// "assertion failed!".
std::optional<double> GetAchievementCondition(std::optional<int64_t> group,
                                              std::optional<std::string_view> level_id);
// "achievement_icon_default_spr" while the build offers content packs and the achievement icon
// pack is not complete; else the group's `sprite`.
std::optional<std::string> GetAchievementSprite(int64_t group);
std::optional<std::string> GetAchievementTitle(int64_t group);
std::optional<std::string> GetAchievementDescription(int64_t group);
std::optional<std::string> GetAchievementNotification(int64_t group);
// The group's goal for a level's target, formatted with it: `desc`, or `desc_one` for a target
// of 1 where the group has it; the empty text without the group.
std::string DescribeAchievementTarget(int64_t group, double target);
// The toast of a completed level: `notify_desc` (`notify_desc_one` for 1), or the goal where the
// group has no toast.
std::string DescribeAchievementCompletion(int64_t group, double target);
std::optional<std::string> GetAchievementLogId(int64_t group);
std::optional<std::string> GetAchievementCompleteLabel();

// Every indexed level id (in no defined order).
std::vector<std::string> AchievementLevelIds();

}  // namespace qm::CommonAchievements
