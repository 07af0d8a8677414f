// The bonuses of working amulets.
#include "game/profile/amulet/amulet_bonuses.h"

#include <cmath>

#include "core/error.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_economy.h"
#include "game/profile/user/user_amulets.h"

namespace qm::AmuletManager {

namespace {

// The amount times the panel amulet's percentage under `field`, divided by 100 and rounded up.
double PercentProfit(double amount, const Kinds& kinds, const char* field) {
  Assert(!kinds.empty());
  Assert(!std::isnan(amount));
  std::optional<std::string> amulet = User::GetAmuletFromPanelByType(kinds);
  // An infinite amount is answered with 0 here, because the assertion above only stops NaN and an
  // infinite bonus would otherwise reach the caller's sums.
  if (!amulet || !std::isfinite(amount)) return 0;
  const double percent = Balance::GetAmuletUseValue(*amulet, field);
  if (!std::isfinite(percent)) return 0;
  // With an amount of 50 and 15 percent this is 750 / 100 = 7.5, rounded up to 8. Rounding up also
  // means that a small positive share still gives a whole point: 1 at 5 percent is 0.05 and
  // becomes 1.
  return std::ceil(amount * percent / 100);
}

// The panel amulet of the kinds and its `use_data` table under `field`.
AmuletProfit TableProfit(const Kinds& kinds, const char* field) {
  Assert(!kinds.empty());
  AmuletProfit profit;
  profit.amulet_id = User::GetAmuletFromPanelByType(kinds);
  if (!profit.amulet_id) return profit;
  Balance::Ref use_data = Balance::GetAmuletUseData(*profit.amulet_id);
  // Both levels are checked, so `value` keeps its default unless the field really holds a table; a
  // plain number there is not passed on.
  if (use_data.IsTable()) {
    Balance::Ref value = use_data.Get(Value(field));
    if (value.IsTable()) profit.value = value;
  }
  return profit;
}

}  // namespace

double AmuletMoneyAwardGetProfit(double coins, const Kinds& kinds) {
  return PercentProfit(coins, kinds, "increase_money");
}

double AmuletExpAwardGetProfit(double experience, const Kinds& kinds) {
  return PercentProfit(experience, kinds, "increase_experience");
}

double AmuletDecreaseEnergyCostGetProfit(double energy, const Kinds& kinds) {
  return PercentProfit(energy, kinds, "decrease_energy_cost");
}

SpeedRestoredData AmuletEnergyGetSpeedRestoredData(const Kinds& kinds) {
  Assert(!kinds.empty());
  SpeedRestoredData data;
  data.amulet_id = User::GetAmuletFromPanelByType(kinds);
  if (!data.amulet_id) return data;
  const double multiplier = Balance::GetAmuletUseValue(*data.amulet_id, "energy_boost_multiplier");
  // The comparison with 0 fails for zero, negative and NaN multipliers, and the second test drops
  // infinity, so the division always has a usable divisor. A recover time of 100 with a multiplier
  // of 3 gives 33.
  if (multiplier > 0 && std::isfinite(multiplier))
    data.recover_time = std::floor(Balance::GetRecoverTime() / multiplier);
  return data;
}

AmuletProfit AmuletIncreaseProbabilitiesGetProfit(const Kinds& kinds) {
  return TableProfit(kinds, "increase_possibility_found_item");
}

AmuletProfit AmuletIncreaseQualityGetProfit(const Kinds& kinds) {
  return TableProfit(kinds, "increase_quality_found_item");
}

}  // namespace qm::AmuletManager
