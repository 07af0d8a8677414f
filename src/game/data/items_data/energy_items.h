// Energy and strength items: consumables that refill the player's energy (spent on entering
// scenes) or strength (spent on friend visits) by the amount the balance gives each item
// (`energy_items` and `strength_items`). Using one adds the whole amount, even past the maximum,
// and takes the item; an item the player does not hold does nothing. The description is the
// record's template (`item_info`, one placeholder) filled with the amount at the moment it is
// asked for.
#pragma once

#include <string>

#include "game/data/items_data/common_items_data.h"

namespace qm::EnergyItems {

// The use operation: with the item held, adds its energy, reports "ce_use_energy('<id>')" and
// takes one item (cause "convertion").
void Use(const std::string& item_id);
// The template filled with the item's energy. An empty id is the nil-value assertion.
std::string Describe(const std::string& item_id);
// Gives an energy record its use and description operations.
void Decorate(CommonItemsData::ItemRecord& record);

}  // namespace qm::EnergyItems

namespace qm::StrengthItems {

// The use operation: with the item held, adds its strength, books it as purchased strength,
// reports the resource change (cause "food_used") and then "ce_use_energy('<id>')", and takes one
// item (cause "convertion").
void Use(const std::string& item_id);
std::string Describe(const std::string& item_id);
void Decorate(CommonItemsData::ItemRecord& record);

}  // namespace qm::StrengthItems
