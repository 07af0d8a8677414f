// The shop container's link.
#include "game/shop/shop_container_links.h"

#include "core/run.h"

namespace qm::ShopContainerLinks {

// Looks up the current run's links on each call; the opening function below forwards its three
// arguments through them unchanged.
Links& Get() {
  return Run().Get<Links>();
}

void OpenMainShopDialog(engine::Screen& screen, const std::optional<std::string>& section,
                        bool open_on_top) {
  Get().OpenMainShopDialog(screen, section, open_on_top);
}

}  // namespace qm::ShopContainerLinks
