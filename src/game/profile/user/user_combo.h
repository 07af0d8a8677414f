// The combo records of the profile: per hidden-object location (its record in `ho_scenes`) the
// reward type this visit's combo pays, the rewards won in the visit, whether the first (combo level
// 3) and final (level 6) rewards were reached, the reward-type generator's state and the immediate
// combo flag; for the whole game the type the next box reward pays (`combo_system`); for the
// running scene its combo points (`current_screen.combo_value`). Reading a location's record makes
// it, so these never fail for a new location. Location ids are asserted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::User {

// `combo_reward_type`: nothing stores absent, so the next visit draws a new type.
void SetComboRewardType(std::string_view location_id, std::optional<std::string_view> reward_type);
std::optional<std::string> GetComboRewardType(std::string_view location_id);

// `totall_combo_rewards`: the type's entry + value (map and entry made from 0); the map itself
// (made empty when missing); a new empty map.
void AddComboReward(std::string_view location_id, std::string_view reward_type, double value);
TableRef GetComboReward(std::string_view location_id);
void RemoveComboReward(std::string_view location_id);

// `first_reward_given` / `final_reward_unlocked`: true only when stored exactly true.
void SetFirstRewardGivenStatus(std::string_view location_id, bool value);
bool GetFirstRewardGivenStatus(std::string_view location_id);
void SetFinalRewardUnlockedStatus(std::string_view location_id, bool value);
bool GetFinalRewardUnlockedStatus(std::string_view location_id);

// The generator's state: `probability_data` (the generator's own list, stored as given; nullptr
// until the first draw) and `number_of_drops`.
void SetComboProbabilityData(std::string_view location_id, const TableRef& data);
TableRef GetComboProbabilityData(std::string_view location_id);
void SetComboRewardDrops(std::string_view location_id, double value);
std::optional<double> GetComboRewardDrops(std::string_view location_id);

// `is_combo_started` (Truthy).
void setComboStatus(std::string_view location_id, bool value);
bool isComboStarted(std::string_view location_id);

// `combo_system.next_pandora_box_reward`.
void setPandoraRewardType(std::optional<std::string_view> reward_type);
std::optional<std::string> getPandoraRewardType();

// `current_screen.combo_value`; the increase adds 0 for an absent value and starts from 0.
void SetCurrentComboValue(double value);
std::optional<double> GetCurrentComboValue();
void IncreaseComboValue(std::optional<double> value = std::nullopt);

}  // namespace qm::User
