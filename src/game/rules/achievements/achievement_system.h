// The achievement system: turns a changed statistic of the player into completed achievement
// levels, raises the statistics that follow from the way a scene was won and from fast scene runs
// (those that follow from items are achievement_item_counters.h), keeps each group's flag for the
// game-service report and carries the gained notice that the town map and the scenes listen to.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"
#include "game/profile/achievements/achievement_item_counters.h"

namespace qm::AchievementSystem {

// The gained notice: an optional group id (none: every group).
using GainedNotice = Delegate<std::optional<std::string>>;

struct State {
  // achievements_groups: group id to its submit flag, in data order.
  std::vector<std::pair<std::string, bool>> achievements_groups;
  GainedNotice gained;
};

// Every group of the data table flagged for the next report (a repeated id keeps its first entry).
void InitializeGroups();
// The group's submit flag (false for an unknown group); asserts "\n\nNill value passed." without a
// group.
bool GetGroupSubmitValue(std::optional<std::string_view> group);
// Stores the flag of a known group; other ids are ignored. Same assertion.
void SetGroupSubmitValue(std::optional<std::string_view> group, bool value);

// The completion check of one level: an open level whose group's progress has reached its target
// becomes completed.
void checkAchievementConditionFulfilled(std::string_view level_id);
// Re-evaluates every obtainable level of the first group with the id and flags the group; an
// unknown id changes nothing.
void onAchievementCounterIncreased(std::string_view group);
// The gained notice of the current run.
GainedNotice& onAchievementGained();
// onAchievementCounterIncreased, then (when `gained`) the gained notice for the group.
void NotifyAchievement(std::string_view group, bool gained = true);

// The completed levels of the group (of every group without one), groups in data order and each
// group's levels lowest first.
std::vector<std::string> CompletedLevels(const std::optional<std::string>& group);

// The social post of a completed level: the player's name, the group's title and the level.
std::string SocialPostMessage(int64_t group, int64_t level);

// A fast run: under 60 seconds of play on a location at Gold mastery or above whose fast run was
// never counted. Both arguments are asserted.
bool CheckFastRunCondition(std::optional<std::string_view> location_id,
                           std::optional<double> seconds);
// The fast-run level this visit completes: its id, false when the next open level is not reached,
// nil when every fast-run level is completed.
Value CheckElapsedTime(std::optional<double> seconds, std::optional<std::string_view> location_id);
// Counts a fast run when the visit qualifies, and marks the location.
void CheckElapsedTimeOnFadeOut(std::optional<double> seconds,
                               std::optional<std::string_view> location_id);
// The mode counters of a won visit, then the night and morning counters by the device's local
// hour.
void IncreaseAchievementCounterBasedOnLocationMode(std::string_view location_id);

}  // namespace qm::AchievementSystem
