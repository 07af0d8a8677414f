// What the house dialog and its locks ask, through a link, of the shop: the tools shop that a
// complex lock item's buy button opens.
#pragma once

#include <string>

#include "game/base/link.h"

namespace qm::engine {
class Screen;
}

namespace qm::HouseDialogLinks {

struct Links {
  // ItemSmallShopDialog::OpenInstance(screen, item_id, location_id).
  Link<void(engine::Screen* screen, const std::string& item_id, const std::string& location_id)>
      OpenItemSmallShop{"ItemSmallShopDialog::OpenInstance"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::HouseDialogLinks
