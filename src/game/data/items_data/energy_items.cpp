// The description operations of energy and strength items.
#include "game/data/items_data/energy_items.h"

#include "core/error.h"
#include "core/safe_format.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_visits.h"
#include "game/data/items_data/common_items.h"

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

// Gives a record the description made from its template.
void GiveDescription(CommonItemsData::ItemRecord& record,
                     std::string (*describe)(const std::string&)) {
  record.ops.getItemInfo = [describe](const std::string& id) -> std::optional<std::string> {
    return describe(id);
  };
}

}  // namespace

namespace EnergyItems {

std::string Describe(const std::string& item_id) {
  Assert(!item_id.empty());
  return FillTemplate(item_id, Balance::getItemEnergy(item_id));
}

void Decorate(CommonItemsData::ItemRecord& record) {
  GiveDescription(record, Describe);
}

}  // namespace EnergyItems

namespace StrengthItems {

std::string Describe(const std::string& item_id) {
  Assert(!item_id.empty());
  return FillTemplate(item_id, Balance::GetItemStrength(item_id));
}

void Decorate(CommonItemsData::ItemRecord& record) {
  GiveDescription(record, Describe);
}

}  // namespace StrengthItems

}  // namespace qm
