// The use of energy and strength items.
#include "game/rules/items_data/energy_item_use.h"

#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_visits.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"

namespace qm {

namespace EnergyItems {

// Uses energy and strength items in the same order for both kinds: look up the amount held and the
// gain, stop when none is held, add the gain, report it, and take one item last. GiveUse in each
// namespace puts its own Use on the record.
void Use(const std::string& item_id) {
  const double held = User::GetItemQuantity(item_id);
  const double energy = Balance::getItemEnergy(item_id);
  if (held <= 0) return;
  User::addEnergy(energy);
  KalvoLogEnergyItemUsed(item_id);
  User::RemoveItem(item_id, 1, std::string(KalvoLogCause::CONVERTION));
}

void GiveUse(CommonItemsData::ItemRecord& record) {
  record.ops.use_item_func = Use;
}

}  // namespace EnergyItems

namespace StrengthItems {

void Use(const std::string& item_id) {
  const double held = User::GetItemQuantity(item_id);
  const double strength = Balance::GetItemStrength(item_id);
  if (held <= 0) return;
  User::addStrength(strength);
  User::AddCommonResourceInfo("strength", 0, 0, strength, 0);
  // Reported after addStrength, so the value read here is the new total and not the one before the
  // item was used.
  KalvoLogCeResourceChange("strength", strength, User::GetStrengthValue(),
                           KalvoLogCause::FOOD_USED);
  KalvoLogEnergyItemUsed(item_id);
  User::RemoveItem(item_id, 1, std::string(KalvoLogCause::CONVERTION));
}

void GiveUse(CommonItemsData::ItemRecord& record) {
  // Inside this namespace the name means the strength version, not the energy one above.
  record.ops.use_item_func = Use;
}

}  // namespace StrengthItems

}  // namespace qm
