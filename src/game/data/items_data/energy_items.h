// Energy and strength items: consumables that refill the player's energy (spent on entering
// scenes) or strength (spent on friend visits) by the amount the balance gives each item
// (`energy_items` and `strength_items`). The description is the record's template (`item_info`,
// one placeholder) filled with the amount at the moment it is asked for; using one is a rule of
// the items (game/rules/items_data/energy_item_use.h).
#pragma once

#include <string>

#include "game/data/items_data/common_items_data.h"

namespace qm::EnergyItems {

// The template filled with the item's energy. An empty id is the nil-value assertion.
std::string Describe(const std::string& item_id);
// Gives an energy record its description operation.
void Decorate(CommonItemsData::ItemRecord& record);

}  // namespace qm::EnergyItems

namespace qm::StrengthItems {

std::string Describe(const std::string& item_id);
void Decorate(CommonItemsData::ItemRecord& record);

}  // namespace qm::StrengthItems
