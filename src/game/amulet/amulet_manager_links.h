// What the balance getters ask of the amulet manager's panel share through links: the energy
// cost and found-item profits of panel amulets. Their stand-ins give nothing (the balance's values
// apply).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/balance/balance_player_state.h"
#include "game/base/link.h"

namespace qm::AmuletManagerLinks {

using AmuletProfit = Balance::PlayerState::AmuletProfit;

struct Links {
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
