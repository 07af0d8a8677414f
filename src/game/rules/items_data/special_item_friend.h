// The special item that shows a friend in an item strip: its description is the friend's name as
// the friends service holds it (the empty text for a player it does not hold).
#pragma once

#include <string>

#include "game/data/items_data/common_items_data.h"

namespace qm::SpecialItems {

// The friend's name for a friend avatar entry. An empty id is the nil-value assertion.
std::string FriendName(const std::string& player_id);
// Gives the friend avatar record its description.
void GiveFriendName(CommonItemsData::ItemRecord& record);

}  // namespace qm::SpecialItems
