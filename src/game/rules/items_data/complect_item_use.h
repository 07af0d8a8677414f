// Opening packages: an ordinary, seasonal or event package opens at once, a chest package keeps
// its drawn content in the save as a pending chest-offer award.
#pragma once

#include <string>

#include "game/data/items_data/common_items_data.h"

namespace qm::ComplectItemsFunctions {

// Opens an ordinary, seasonal or event package the player holds: draws, credits each entry
// (cause "convertion"), takes one package, shows the award on the current screen, pays and books
// the coins and stamps as purchased, and asks for the package content dialog (onComplectOpened,
// with the package id and the found items {id = quantity}). A package the player
// does not hold opens nothing (logged), so a second tap cannot open it twice.
void UseComplectItems(const std::string& package_id);
// Draws a chest's content and appends the pending chest-offer award record
// {complect_id, found_items, coins, stamps, mode = GIVE_AWARD} to the save; nothing is credited.
void UseChestOfferComplect(const std::string& package_id);

// Gives a package record its opening (`opening` "chest": the chest's).
void GiveUse(CommonItemsData::ItemRecord& record);

}  // namespace qm::ComplectItemsFunctions
