// The player's two progress ladders. Experience points (`experience.value`, never reset) raise the
// player level (`experience.level`) up to the balance's level cap, at most one level per gain;
// the rest is caught up at the town map. Reputation points (`reputation.value`) raise the
// reputation level (`reputation.level`), which sets the friend actions of a visit. The level-up
// itself is the current screen's business, through its level-up hooks.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "core/value.h"

namespace qm::User {

// `experience.level`; nothing when the save holds no whole-number level.
std::optional<int64_t> GetUserLevel();
// The same rule over another save tree (a visited friend's copy).
std::optional<int64_t> GetUserLevelIn(const TableRef& save);
// Writes `experience.level`; nothing else.
void SetUserLevel(int64_t level);
// `experience.value`; 0 when the save holds no number there.
double getExperienceValue();

// The level is at or above `level_cap`.
bool isLevelCapReached();
// The row of level + 1 exists and the points reach its `necessary_exp`.
bool isLevelUp();

// At the cap: nothing at all. Otherwise adds the points (event add_experience), the
// experience-gained statistic and its quest counters, then, outside a friend's town, raises the
// level once when the points allow it and calls onUserExperienceLevelUp; sends the in-game
// statistics to the friends service.
void addExperience(double amount);
// One level more (event add_experience_level); at the cap the points become exactly the cap
// level's threshold; reported to analytics (the resource bookkeeping flushed first).
void IncreaseExperienceLevel();
// While the points allow a level and the cap is not reached: IncreaseExperienceLevel, then
// onUserAutoExperienceLevelUp.
void UpdateExperience();
// The current screen's level hooks with the level now held; a screen without the hook gets the
// log line "screen '<id>' does not have <hook>".
void onUserExperienceLevelUp();
void onUserAutoExperienceLevelUp();
// (true, level + 1) when the points plus the amount reach the next level's threshold and its row
// exists; (false, none) otherwise. Changes nothing; the cap is not consulted.
std::pair<bool, std::optional<int64_t>> TestIfAddExperienceActivateLevelUp(double amount);

// Reputation.
int64_t GetReputationLevel();
double GetReputationExperience();
// The points reach reputation_necessary_exp x reputation level.
bool isReputationLevelUp();
// Adds the points, fires onReputationChanged("experience"), raises the reputation level once when
// the points allow it, then pushes add_reputation_exp (after the level's own event).
void AddReputationExperience(double amount);
// Adds the value to the reputation level, pushes add_reputation_level, fires
// onReputationChanged("level") and reports the change.
void IncreseReputationLevel(int64_t value);

}  // namespace qm::User
