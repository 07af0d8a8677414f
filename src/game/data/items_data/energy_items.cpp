// The use and description operations of energy and strength items.
#include "game/data/items_data/energy_items.h"

#include "core/error.h"
#include "core/safe_format.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_visits.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"

namespace qm {

namespace {

// The record's template filled with the amount.
std::string FillTemplate(const std::string& item_id, double amount) {
  Assert(!item_id.empty());
  const TableRef record = CommonItems::GetItemData(item_id);
  const std::string format =
      record ? record->RawGet("item_info").String().value_or(std::string()) : std::string();
  return SafeFormat(format, amount);
}

// Gives a record the use operation and the description made from its template.
void GiveOperations(CommonItemsData::ItemRecord& record, void (*use)(const std::string&),
                    std::string (*describe)(const std::string&)) {
  record.ops.use_item_func = use;
  record.ops.getItemInfo = [describe](const std::string& id) -> std::optional<std::string> {
    return describe(id);
  };
}

}  // namespace

namespace EnergyItems {

void Use(const std::string& item_id) {
  const double held = User::GetItemQuantity(item_id);
  const double energy = Balance::getItemEnergy(item_id);
  if (held <= 0) return;
  User::addEnergy(energy);
  KalvoLogEnergyItemUsed(item_id);
  User::RemoveItem(item_id, 1, std::string(KalvoLogCause::CONVERTION));
}

std::string Describe(const std::string& item_id) {
  Assert(!item_id.empty());
  return FillTemplate(item_id, Balance::getItemEnergy(item_id));
}

void Decorate(CommonItemsData::ItemRecord& record) {
  GiveOperations(record, Use, Describe);
}

}  // namespace EnergyItems

namespace StrengthItems {

void Use(const std::string& item_id) {
  const double held = User::GetItemQuantity(item_id);
  const double strength = Balance::GetItemStrength(item_id);
  if (held <= 0) return;
  User::addStrength(strength);
  User::AddCommonResourceInfo("strength", 0, 0, strength, 0);
  KalvoLogCeResourceChange("strength", strength, User::GetStrengthValue(),
                           KalvoLogCause::FOOD_USED);
  KalvoLogEnergyItemUsed(item_id);
  User::RemoveItem(item_id, 1, std::string(KalvoLogCause::CONVERTION));
}

std::string Describe(const std::string& item_id) {
  Assert(!item_id.empty());
  return FillTemplate(item_id, Balance::GetItemStrength(item_id));
}

void Decorate(CommonItemsData::ItemRecord& record) {
  GiveOperations(record, Use, Describe);
}

}  // namespace StrengthItems

}  // namespace qm
