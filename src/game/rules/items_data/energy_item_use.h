// Using energy and strength items: the whole amount the balance gives the item is added, even past
// the maximum, and the item is taken; an item the player does not hold does nothing.
#pragma once

#include <string>

#include "game/data/items_data/common_items_data.h"

namespace qm::EnergyItems {

// With the item held, adds its energy, reports "ce_use_energy('<id>')" and takes one item (cause
// "convertion").
void Use(const std::string& item_id);
// Gives an energy record its use.
void GiveUse(CommonItemsData::ItemRecord& record);

}  // namespace qm::EnergyItems

namespace qm::StrengthItems {

// With the item held, adds its strength, books it as purchased strength, reports the resource
// change (cause "food_used") and then "ce_use_energy('<id>')", and takes one item (cause
// "convertion").
void Use(const std::string& item_id);
void GiveUse(CommonItemsData::ItemRecord& record);

}  // namespace qm::StrengthItems
