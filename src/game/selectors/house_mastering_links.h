// What the player profile asks of the town map's house mastery (`HouseMastering`): the house whose
// collection effects list a compiled collection's final item, and that house's effects for it.
// The links stand until the town map's house records are built; their stand-ins know no house.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"
#include "game/base/link.h"

namespace qm::HouseMasteringLinks {

struct Links {
  Link<std::optional<std::string>(const std::string& final_item_id)>
      GetHouseIdBasedOnCollectionItem{"HouseMastering::GetHouseIdBasedOnCollectionItem"};
  Link<Value(const std::string& house_id, const std::string& final_item_id)>
      GetHouseCollectionEffects{"HouseMastering::GetHouseCollectionEffects"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::HouseMasteringLinks
