// `PromoCodeDialog`: the stamps of a promo code redeemed in the store, shown on the town map and
// paid as it opens. The code stays in the save until its stamps are paid, and paying removes it
// in the same step, so a code is paid once whether the game stops before or after; codes that
// came together are shown one after the other.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/money/payout_notice_dialog.h"

namespace qm {

class PromoCodeDialog : public PayoutNoticeDialog, public DialogInstance<PromoCodeDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::PromoCodeDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/promo_code_dialog_desc";
  static constexpr const char* kSupportCode = "promo_code_001";

  // The stamps a code gives: the store product's stamps when the code is a product id, else the
  // balance's promo-code value (no bonus); 0 for a code the balance does not list.
  static double Amount(const std::string& promo_code);
  // The support mode's try of the flow: the store's completed purchase of the support code's
  // product, with no checksum.
  static void SupportOpenInstance(engine::Screen& screen);
  // The layout check's opening: the dialog of the support code on the screen.
  static void ShowcaseOpenInstance(engine::Screen& screen) { OpenInstance(&screen, kSupportCode); }

  void SetOpenArguments(const std::string& promo_code) { SetPromoCode(promo_code); }
  void SetPromoCode(const std::string& promo_code) { promo_code_ = promo_code; }
  // Asked again while showing a code: the new one waits in the save until this one closes.
  bool OpenAgain(const std::string& promo_code);
  const std::string& promo_code() const { return promo_code_; }

 protected:
  explicit PromoCodeDialog(std::string id);

  void OnOpening() override;
  // Shows the next code still waiting on a screen that takes codes.
  void OnClosed() override;

 private:
  static const Kind kKind;
  std::string promo_code_ = "promo_code_001";
};

}  // namespace qm
