// What the game asks of the town map's shop container (`shop_panel`) of the shop module: opening
// the main shop on a section. The link stands until the shop module is built; its stand-in opens
// nothing.
#pragma once

#include <optional>
#include <string>

#include "game/base/link.h"

namespace qm::engine {
class Screen;
}

namespace qm::ShopContainerLinks {

struct Links {
  // ShopContainer::OpenMainShopDialog of the screen's shop panel: switches the main shop to the
  // section when one is given and opens it (with the on-top flag, inserted at place 2 of the
  // screen's dialog queue).
  Link<void(engine::Screen& screen, const std::optional<std::string>& section, bool open_on_top)>
      OpenMainShopDialog{"ShopContainer::OpenMainShopDialog"};
};

// The links of the current run.
Links& Get();

// Opens the main shop through the link.
void OpenMainShopDialog(engine::Screen& screen, const std::optional<std::string>& section,
                        bool open_on_top);

}  // namespace qm::ShopContainerLinks
