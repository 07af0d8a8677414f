// Where the visit in progress keeps its things to find: the map `search_items` of the visit's
// record (User::FindVisitRecord; item id -> the item's record, whose `pieces` map holds each
// piece's state).
#pragma once

#include "core/value.h"

namespace qm::VisitSave {

// The record's `search_items` map; made when `create` is true and the record exists, else none
// when it holds no table there.
TableRef SearchItems(bool create);

}  // namespace qm::VisitSave
