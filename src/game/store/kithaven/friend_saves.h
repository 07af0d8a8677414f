// The save of the friend whose town the player visits (`FriendSaves`): a save table in the same
// form as the player's own, handed over by the friends service and only read by the game.
#pragma once

#include "core/value.h"

namespace qm::FriendSaves {

struct State {
  TableRef data;
};

// The visited friend's save table (an empty table until one is handed over).
const TableRef& Data();
// Replaces it (the friends service bridge, when a visit starts).
void SetData(TableRef data);

}  // namespace qm::FriendSaves
