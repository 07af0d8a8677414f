// The rules of the trophy room over one save (the player's own or a visited friend's): each
// group's current level, the groups each tab lists, and what a group's row shows at a level: the
// state of every level, its bar and reward, the goal line and the progress figures.
//
// A save read here is outside input when it is a friend's: a level counts as completed only when
// its flag is exactly true, so a missing, damaged or non-boolean flag reads as not completed.
// Nothing here writes to the save. The progress value comes from the player's own statistics, so
// the friend view shows none: a friend's level in progress shows an empty bar and no figures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::AchievementRows {

enum class LevelState { Locked, Completed, InProgress, Waiting };

struct LevelRow {
  std::string level_id;
  LevelState state = LevelState::Waiting;
  double bar_max = 0;    // the level's span: its target less the previous level's
  double bar_value = 0;  // filled part of the span
  std::string reward_item;
  double reward_amount = 0;
};

struct Row {
  int64_t group = 0;
  int64_t level = 0;  // the level shown as current
  std::string level_id;
  bool level_completed = false;    // only when every level of the group is
  bool first_completed = false;    // colour icon, else the black-and-white one
  double target = 0;               // the current level's target
  std::optional<double> progress;  // the group's statistic; none in the friend view
  std::vector<LevelRow> levels;
};

// Whether the level's flag in the save is exactly true.
bool IsCompletedIn(const TableRef& save, std::string_view level_id);
// The first level of the group not completed in the save, the last one when all are.
int64_t CurrentLevel(const TableRef& save, int64_t group);
// The groups a tab lists, in data order: every group, or ("new") those whose current level is 1.
std::vector<int64_t> ListedGroups(const TableRef& save, bool new_only);
// The row of the group at the level; `friend_view` drops the progress value.
Row Make(const TableRef& save, int64_t group, int64_t level, bool friend_view);

// The goal line: "Level L: " and the description with the target; once the group is complete, the
// complete text of the own or the friend view.
std::string GoalText(const Row& row, bool friend_view);
// "progress/target", "target/target" once the group is complete, "" without a progress value.
std::string Figures(const Row& row);
// The icon's black-and-white id: "_bw" before the "_spr" ending.
std::string BlackAndWhite(std::string_view sprite);

}  // namespace qm::AchievementRows
