// The amulets' bonuses to scene awards and energy regeneration.
#include "game/amulet/amulet_manager.h"

#include <cmath>

#include "core/error.h"
#include "game/balance/balance_economy.h"
#include "game/balance/balance_amulets.h"
#include "game/user/user_amulets.h"

namespace qm::AmuletManager {

namespace {

// The amount times the panel amulet's percentage under `field`, divided by 100 and rounded up.
double PercentProfit(double amount, const Kinds& kinds, const char* field) {
  Assert(!kinds.empty());
  std::optional<std::string> amulet = User::GetAmuletFromPanelByType(kinds);
  // A zero profit covers both an empty panel and an unusable amount, so callers need no separate
  // check for a missing amulet.
  if (!amulet || !std::isfinite(amount)) return 0;
  const double percent = Balance::GetAmuletUseValue(*amulet, field);
  if (!std::isfinite(percent)) return 0;
  // Rounding up turns any positive fraction into a whole unit: 50 coins at 15 percent give 7.5,
  // hence 8, and 1 coin at 5 percent still gives 1.
  return std::ceil(amount * percent / 100);
}

}  // namespace

double AmuletMoneyAwardGetProfit(double coins, const Kinds& kinds) {
  return PercentProfit(coins, kinds, "increase_money");
}

double AmuletExpAwardGetProfit(double experience, const Kinds& kinds) {
  return PercentProfit(experience, kinds, "increase_experience");
}

SpeedRestoredData AmuletEnergyGetSpeedRestoredData(const Kinds& kinds) {
  Assert(!kinds.empty());
  SpeedRestoredData data;
  data.amulet_id = User::GetAmuletFromPanelByType(kinds);
  if (!data.amulet_id) return data;
  const double multiplier = Balance::GetAmuletUseValue(*data.amulet_id, "energy_boost_multiplier");
  // A record without the field reads as 0, which must not reach the division. In that case
  // recover_time keeps its initial value although amulet_id is already filled in. Otherwise the
  // time is rounded down: 100 divided by 1.5 gives 66.
  if (multiplier > 0 && std::isfinite(multiplier))
    data.recover_time = std::floor(Balance::GetRecoverTime() / multiplier);
  return data;
}

}  // namespace qm::AmuletManager
