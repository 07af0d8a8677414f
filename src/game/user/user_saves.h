// The player's save table as the rest of the game reaches it (`UserSaves::Data`). The save store
// loads, creates and writes it; until it does, the save is an empty table.
#pragma once

#include "core/value.h"

namespace qm::UserSaves {

struct State {
  TableRef data;
};

// The player's whole save table (made empty on first use).
const TableRef& Data();
// Replaces the whole save table (the store's load and new-game steps).
void SetData(TableRef data);

}  // namespace qm::UserSaves
