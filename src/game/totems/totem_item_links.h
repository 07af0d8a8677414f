// What the totem records ask of the totem items (`TotemItemsFunc`): the house a totem belongs to.
// The link stands until the totem items are built; its stand-in knows no house.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/base/link.h"

namespace qm::TotemItemLinks {

struct Links {
  Link<std::optional<std::string>(std::string_view totem_id)> GetTotemHouseId{
      "TotemItemsFunc::GetTotemHouseId"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::TotemItemLinks
