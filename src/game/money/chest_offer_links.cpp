// The chest offer dialog's link.
#include "game/money/chest_offer_links.h"

#include "core/run.h"

namespace qm::ChestOfferLinks {

Links& Get() {
  return Run().Get<Links>();
}

void OpenChestOfferDialog(engine::Screen* screen, bool check) {
  if (screen) Get().OpenChestOfferDialog(screen, check);
}

}  // namespace qm::ChestOfferLinks
