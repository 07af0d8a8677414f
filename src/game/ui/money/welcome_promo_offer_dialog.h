// `WelcomePromoOfferDialog`: while the player has bought nothing in the bank, the town map offers
// the starter pack at most once a calendar day: its coins and stamps, its store price and, struck
// through, the old price of the first coin pack and the first stamp pack together. Its buy button
// starts the starter pack's store purchase as the bank's starter-pack button does. It waits in the
// map's queue and is never written into the saved queue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/utils/ui.h"
#include "game/ui/money/in_app_store_dialog_base.h"

namespace qm {

class MoneyPromoInfoObject;

class WelcomePromoOfferDialog : public InAppStoreDialogScriptBase,
                                public UI::Buildable,
                                public DialogInstance<WelcomePromoOfferDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::WelcomePromoOfferDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/welcome_promo_dialog_desc";
  // Opens the offer when the save is in bank promotion mode, no tutorial runs, the player has
  // reached the balance's start level and today (on the corrected clock) is a later calendar day
  // than the last showing; stores today as the last showing first.
  static void OpenInstanceIfNeeded(engine::Screen* screen);
  static void SupportOpenInstance(engine::Screen& screen);

  // The old price: the first coin pack's price text with its number replaced by the sum of it and
  // the first stamp pack's number, written with two decimals in the coin price's decimal mark.
  // Nothing when either price holds no number.
  static std::optional<std::string> OldPriceOf(const std::string& coin_price,
                                               const std::string& stamp_price);
  std::optional<std::string> GetOldPrice() const;
  // The saving of the price against the old price, in whole per cent (rounded), as the two texts
  // show them; nothing when either holds no number or the price saves nothing.
  static std::optional<int> SavingPercentOf(const std::string& old_price, const std::string& price);

  void Update();
  // The info text: the saving the shown prices make, once both are known; until then, and when
  // they make none, the offer's plain text.
  void UpdateInfoText();
  void onBuyButtonClick();
  void onCloseButtonClick();

  // The price hooks of the store base.
  void applyPrices() override;
  void setPriceValuesVisible(bool visible) override;
  void setPriceThrobbersVisible(bool visible) override;
  void setPurchasesEnabled(bool enabled) override;
  void onStoreConnectionErrorDialogUpdate() override;

  engine::Label* info_lbl() const { return info_; }
  engine::Label* old_price_lbl() const { return old_price_; }
  engine::Label* new_price_lbl() const { return new_price_; }
  engine::Image* old_price_throbber() const { return old_throbber_; }
  engine::Image* new_price_throbber() const { return new_throbber_; }
  engine::Image* red_cross() const { return red_cross_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* close_round_btn() const { return close_btn_; }
  MoneyPromoInfoObject* money_info() const { return money_info_; }

 protected:
  explicit WelcomePromoOfferDialog(std::string id);

  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  bool has_old_price_ = false;
  engine::Label* info_ = nullptr;
  engine::Label* old_price_ = nullptr;
  engine::Label* new_price_ = nullptr;
  engine::Image* old_throbber_ = nullptr;
  engine::Image* new_throbber_ = nullptr;
  engine::Image* red_cross_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  MoneyPromoInfoObject* money_info_ = nullptr;
};

}  // namespace qm
