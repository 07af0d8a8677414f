// The balance of the in-scene and mini-game bonuses. Every getter reads the published data at the
// moment of the call; lists and records are shared with it unless a getter says it makes a new one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/data/balance/balance_access.h"

namespace qm::Balance {

// In-scene and mini-game bonuses (`bonuses`, keyed by `GameBonusId`). Every getter first asserts
// "Wrong bonus_id" for an id without an entry.

std::optional<double> getBonusActiveTime(std::string_view bonus_id);
std::optional<double> getBonusMovesAdded(std::string_view bonus_id);
// Absent when the entry has no `photos` (the loading screen then shows 3).
std::optional<double> getBonusPhotosLimit(std::string_view bonus_id);
std::optional<double> getBonusComboPauseTime(std::string_view bonus_id);
std::optional<double> getBonusComboDelayTime(std::string_view bonus_id);
std::optional<double> getBonusTutorialHOWaitValue(std::string_view bonus_id);
double getBonusItemAppearDelay(std::string_view bonus_id);  // else 0
double getBonusItemApperTime(std::string_view bonus_id);    // else 0.1
double getBonusItemScale(std::string_view bonus_id);        // else 1.0
double getBonusItemRadius(std::string_view bonus_id);       // else 0
std::optional<double> getBonusItemStrength(std::string_view bonus_id);
// The running device class's entry of `radius_size_multiplier`; 1.0 when the record is absent.
// A record without a number for the device class is a data error.
double getBonusItemRadiusSizeMultiplier(std::string_view bonus_id);
// Whether the bonus can be used in a scene of that `HOMode`; the entry must have `modes`, and a
// mode missing from it reads as not usable.
bool getBonusIsCanBeActivated(std::string_view bonus_id, int ho_mode);
Ref getBonusClickAlpha(std::string_view bonus_id);
Ref getBonusItemDelay(std::string_view bonus_id);

// The checks a downloaded balance copy passes for the getters above.
void RegisterBonusValidators();

}  // namespace qm::Balance
