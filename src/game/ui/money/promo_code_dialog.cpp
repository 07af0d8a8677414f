// The promo code dialog.
#include "game/ui/money/promo_code_dialog.h"

#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_store.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/store/user_saves.h"

namespace qm {

const PayoutNoticeDialog::Kind PromoCodeDialog::kKind{PromoCodeDialog::kLayoutUnit,
                                                      "promo_code_dlg", "activate_promo_code_dlg",
                                                      "stamps_lbl", "stamps_img"};

PromoCodeDialog::PromoCodeDialog(std::string id) : PayoutNoticeDialog(std::move(id), kKind) {
  SetQueueProcess(false);
  SetDoSerialize(false);
}

double PromoCodeDialog::Amount(const std::string& promo_code) {
  const Balance::PurchaseInfo p = Balance::getPurchaseInfo(promo_code);
  if (p.kind) {
    if (std::optional<double> amount = p.amount.Number()) return *amount;
  }
  return Balance::GetPromoCodeRewardValue(promo_code).value_or(0);
}

void PromoCodeDialog::SupportOpenInstance(engine::Screen& /*screen*/) {
  if (std::optional<std::string> product = StoreInfo::ProductId(kSupportCode))
    User::OnPurchase(*product, 0, "PURCHASED", "");
}

void PromoCodeDialog::OnOpening() {
  PayoutNoticeDialog::OnOpening();
  const double amount = Amount(promo_code_);
  ShowAmount(amount, kStamps);
  // Paid while the save still holds the code, and the code leaves it in the same step.
  if (!User::removeRedeemedPromoCode(promo_code_)) return;
  PayOut(kStamps, amount, promo_code_);
  UserSaves::SaveData();
}

bool PromoCodeDialog::OpenAgain(const std::string& /*promo_code*/) {
  // The code waits in the save; it is shown when this one closes.
  return true;
}

void PromoCodeDialog::OnClosed() {
  PayoutNoticeDialog::OnClosed();
  if (!IsClosed()) return;
  if (auto* hook = dynamic_cast<RedeemedPromoCodeHook*>(GetScreen())) {
    if (std::optional<std::string> next = User::GetPromoCode())
      hook->ProcessRedeemedPromoCode(*next);
  }
}

}  // namespace qm
