// Where the visit in progress is saved: the section `current_screen` of the save and its map
// `search_items` (item id -> the item's record, whose `pieces` map holds each piece's state).
#pragma once

#include "core/value.h"

namespace qm::VisitSave {

// The section `current_screen`, or none when the save holds no table there.
TableRef CurrentScreen();
// Its `search_items` map; made when `create` is true and the section exists, else none when it
// holds no table there.
TableRef SearchItems(bool create);

}  // namespace qm::VisitSave
