// The shop's links of the current run.
#include "game/shop/shop_links.h"

#include "core/run.h"

namespace qm::ShopLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::ShopLinks
