// The achievement progress the game reports to the platform's game service: for a chosen set of
// achievement levels, the whole percent reached towards each, reported group by group for the
// groups whose statistic changed since their last successful report. A result clears the group's
// submit flag on success and sets it on failure; the town map triggers the reports.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::GameCenterAchievements {

// One reported level: its id at the game service (none when the store variant lists none) and
// its group.
struct Entry {
  std::optional<std::string> gc_id;
  std::string group;
};

struct State {
  bool loaded = false;
  std::map<std::string, Entry, std::less<>> entries;  // level id -> entry
};

// The reported levels with their groups, in the order the module lists them.
struct ReportedLevel {
  std::string_view level_id;
  std::string_view group;
};
const std::vector<ReportedLevel>& ReportedLevels();

// The entries of the run, their store ids taken from the current store variant at first use.
const std::map<std::string, Entry, std::less<>>& Entries();

// The whole percent of a progress towards a target: 100 at or past it, else the progress over
// the target times 100, rounded down.
int Percent(double progress, double target);

}  // namespace qm::GameCenterAchievements

namespace qm {

// The entries whose group is the id, keyed by level id (empty when none). Asserts
// "\n\nnil value passed." without an id.
std::map<std::string, GameCenterAchievements::Entry, std::less<>>
GetGameCenterAchievementsByGroupName(std::optional<std::string_view> group);
// Reports the percent of every reported level of the group that has a store id and a percent
// above 0; each result sets the group's submit flag to its failure. Same assertion.
void GameCenterSubmitAchievement(std::optional<std::string_view> group);
// Reports every group whose submit flag is set, in the data table's order.
void GameCenterSubmitAllAchievements();

}  // namespace qm
