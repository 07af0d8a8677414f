// What the energy records and the balance getters ask of the amulet manager: the shortened energy
// regeneration interval of a running energy-restore amulet, and the profits of panel amulets. The
// links stand until the amulet manager is built; their stand-ins give nothing (the balance's
// values apply).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/balance/balance_player_state.h"
#include "game/base/link.h"

namespace qm::AmuletManagerLinks {

using AmuletProfit = Balance::PlayerState::AmuletProfit;

struct Links {
  // Seconds to restore one energy point while an energy-restore amulet runs; nothing when none
  // runs.
  Link<std::optional<double>()> EnergyRestoreInterval{"AmuletManager::EnergyRestoreInterval"};
  // ceiling(amount x decrease_energy_cost / 100) of a panel amulet of the kinds, else 0.
  Link<double(double amount, const std::vector<std::string>& kinds)>
      AmuletDecreaseEnergyCostGetProfit{"AmuletManager::AmuletDecreaseEnergyCostGetProfit"};
  // The panel amulet's `increase_possibility_found_item` / `increase_quality_found_item`.
  Link<AmuletProfit(const std::vector<std::string>& kinds)> AmuletIncreaseProbabilitiesGetProfit{
      "AmuletManager::AmuletIncreaseProbabilitiesGetProfit"};
  Link<AmuletProfit(const std::vector<std::string>& kinds)> AmuletIncreaseQualityGetProfit{
      "AmuletManager::AmuletIncreaseQualityGetProfit"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::AmuletManagerLinks
