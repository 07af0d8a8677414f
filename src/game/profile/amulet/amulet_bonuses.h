// What a working amulet adds to rewards and costs. Each bonus comes from the panel amulet of the
// kinds asked for (the one amulet of the panel that has one of them, found by
// `User::GetAmuletFromPanelByType`) and that amulet's `use_data` in the balance; without such an
// amulet, or without the value, the answer adds nothing. The bonuses read the balance and the save
// and change nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/balance/balance_player_state.h"

namespace qm::AmuletManager {

using Kinds = std::vector<std::string>;

// ceil(coins x `increase_money` / 100), the product taken first; 0 without the amulet.
double AmuletMoneyAwardGetProfit(double coins, const Kinds& kinds);
// ceil(experience x `increase_experience` / 100); 0 without the amulet.
double AmuletExpAwardGetProfit(double experience, const Kinds& kinds);
// ceil(energy x `decrease_energy_cost` / 100): the energy a location's entry saves.
double AmuletDecreaseEnergyCostGetProfit(double energy, const Kinds& kinds);

struct SpeedRestoredData {
  // floor(the balance's recover time / `energy_boost_multiplier`); 0 when the amulet has no
  // multiplier (or none is on the panel).
  double recover_time = 0;
  // The amulet of the kinds on the panel, also when it carries no multiplier.
  std::optional<std::string> amulet_id;
};
SpeedRestoredData AmuletEnergyGetSpeedRestoredData(const Kinds& kinds);

// The panel amulet's `increase_possibility_found_item` / `increase_quality_found_item` as stored
// (nil without it) and the amulet's id (also when it carries no table).
using AmuletProfit = Balance::PlayerState::AmuletProfit;
AmuletProfit AmuletIncreaseProbabilitiesGetProfit(const Kinds& kinds);
AmuletProfit AmuletIncreaseQualityGetProfit(const Kinds& kinds);

}  // namespace qm::AmuletManager
