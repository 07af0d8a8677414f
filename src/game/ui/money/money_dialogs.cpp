// The bank's dialogs registered with the creation links.
#include "game/ui/money/money_dialogs.h"

#include "game/ui/money/chest_offer_dialog.h"
#include "game/ui/money/chest_offer_item_info_dialog.h"
#include "game/ui/money/give_gift_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/promo_code_dialog.h"
#include "game/ui/money/welcome_promo_offer_dialog.h"

namespace qm::MoneyDialogs {

// Hands over the container's showcases first, then lets each dialog of the bank record its own
// creation link. Nothing is built or shown here and no state is kept, so another dialog with a
// creation link needs its own call added.
void Register() {
  MoneyDialogContainer::RegisterShowcases();
  GiveGiftDialog::RegisterCreationLink();
  PromoCodeDialog::RegisterCreationLink();
  WelcomePromoOfferDialog::RegisterCreationLink();
  ChestOfferDialog::RegisterCreationLink();
  ChestOfferItemInfoDialog::RegisterCreationLink();
}

}  // namespace qm::MoneyDialogs
