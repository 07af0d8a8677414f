// The balance of found-item drops and of the combo system: how many items a scene drops and from
// which rarity group (with the two amulets that replace those weights), rarity groups of items,
// quest-item attempts, combo points, combo timers and combo rewards.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/value.h"
#include "game/data/balance/balance_access.h"

namespace qm::Balance {

// The slot weights for a count of open locations in the house (a count that has no entry is
// logged and corrected into the list); a probability amulet's list replaces them.
Ref GetSlotsProbability(std::optional<int64_t> open_locations);
// A copy of the group weights, or a quality amulet's list (shared with the data).
Ref GetGroupsProbability();
Ref GetOriginalProbabilitySection();
// The rarity group (1 to 5) of an item; 1 when no group lists it.
int64_t GetItemGroup(std::string_view item);
double GetItemProbability(int64_t group);
std::optional<double> GetQuestItemMaxAttemptsCount(int64_t group);
// The group digit of the item under `drop_value` for the kind; 0 when no group lists it.
int64_t getItemGroupFromDropValueTable(std::string_view item, std::string_view kind);

// Combo points and timers.
double getBaseComboItemValue();
double getMaxComboBonusLevel();
double getComboItemValue(double combo_level);
double getNumberOfComboLevels();
std::optional<double> getComboTimeLength(std::string_view level_type,
                                         std::optional<int64_t> mastery_level);
bool isComboImmediate();

// Combo rewards.
double GetComboRewardValue(std::string_view reward_type);
std::optional<double> GetComboRewardCoeff(std::string_view reward_type, std::string_view location);
Ref GetComboRewardList();
Ref GetComboProbability();
double GetComboProbabilityRange();
// A copy of the pandora box's reward types, without "exp" once the player is at the level cap.
TableRef GetPandoraBoxRewardList();
double getComboPanelUpdateSlowFactor();
double getComboEnergyRewardPercentage();
// The palette-like slowing of a bonus as a whole percentage; absent when the bonus has none.
std::optional<double> getBonusComboDelayTimeInPercent(std::string_view bonus_id);

void RegisterDropValidators();

}  // namespace qm::Balance
