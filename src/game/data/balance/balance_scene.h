// The balance of the hidden-object scene: search time, the number of items to find and their spread
// over item levels, inactive background items, ice mode, the alarm, the misclick penalty, the zoom
// override, the two scene advisers and the default loading skin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/data/balance/balance_access.h"

namespace qm::Balance {

// The `SelectorSkins` member whose art the loading screen shows by default.
int64_t GetDefaultLoadingSkin();

// The default search time; the support mode's day search time while its scene override is on.
double GetHODefaultSearchTime();
// The search time of a mode (`HOMode` number) at a mastery level (0 reads as 1) on the running
// device class; `default` past the end of the mode's list. Mode and level must be given.
double GetHOModeSearchTime(std::optional<int> mode, std::optional<int64_t> level);
// Items to find at a mastery level: the Day count, or the first mode's count (absent when that
// mode's list has no entry for the level).
std::optional<double> GetNumberOfItemsPerMastering(std::optional<int64_t> level,
                                                   const std::vector<int>& modes);
// How many wanted items of each item level a location's scene lists, by its mastery level and its
// scene's first mode.
Ref GetHOItemsMasteringSpreading(std::string_view location);
// Inactive background items of a mode, else of "Default".
std::optional<double> GetHoBackInactiveItems(std::optional<int> mode);
// Whether every not-listed item shows in the background: the mode's entry (absent when it has
// none), or "Default" without a mode.
std::optional<bool> DoShowAllBackInactiveItems(std::optional<int> mode);

// Ice mode: a freeze point (x, y, radius, strength, duration, delay) of a set, `default` when the
// set has no point there; the index must be given ("No index found").
Ref GetHOFreezePointSettings(int64_t set, std::optional<int64_t> index);
Ref GetHOFreezePointDefaultSettings();
std::size_t GetNumberOfFreezePoints(int64_t set);
std::size_t GetNumberOfFreezeSets();
Ref GetIceModeSettings();
double GetIceStartDelay();

double getHOAlarmStartTime();
// The penalty of the n-th misclick (absent reads 1), at most `penalty_limit`.
double GetPenaltyTime(std::optional<int64_t> misclicks = std::nullopt);
double GetPenalyLimit();
double GetWrongClickDelay();
bool EnableZoomOverride();
double GetHoBonusAdviserTime();
bool isQuestFoundItemAdviserEnabled();
// Stores the flag into the loaded data in memory; the next load replaces it.
void setQuestFoundItemAdviserState(bool enabled);

// The checks of a downloaded copy for the keys above.
void RegisterSceneValidators();

}  // namespace qm::Balance
