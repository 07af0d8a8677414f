// `CommonMonetizationDialog`: the bank, the real-money store of the game. Two columns of six pack
// buttons (coins on the left, stamps on the right), the starter-pack button across the top in
// bank promotion mode, the coins-and-stamps panel, the bank's particle effects, a title, two
// headings and a round close button. Its buttons only raise buy events that the screen's money
// dialog container turns into store purchases; the store's confirmation reaches the credit
// operations through the player profile. A plain engine dialog, never queued or saved, made by
// the container it belongs to.
//
// Layout "assets/data/scripts/dialogs/desc/common_monetization_dlg_desc": background, close_btn
// (rect, widescreen_rect), bank_title_lbl, get_money_lbl, get_stamps_lbl, money_purchases,
// money_purchases_promotion, money_premium_purchases, money_premium_purchases_promotion (per pack
// key: index, rect, icon), skin.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/ui/money/in_app_store_dialog_base.h"

namespace qm {

class BankMoneyButton;
class BankPromoButton;
class BankEffectsObject;
class MoneyUIContainer;
class MoneyDialogContainer;

class CommonMonetizationDialog : public InAppStoreDialogBase,
                                 public UI::Buildable,
                                 public BankPurchaseDialog {
 public:
  static constexpr const char* kId = "monetization_dlg";
  static constexpr int kOrder = 12;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/common_monetization_dlg_desc";
  static constexpr const char* kBuySound = "shop_btn_buy_snd";

  // The pack index of a pack key (a stamp pack with `premium`), from the layout's tables.
  std::optional<int64_t> PackIndex(const std::string& pack_key, bool premium) const;

  void onMoneyPurchaseConfirm(BankMoneyButton& button);
  void onPremiumPurchaseConfirm(BankMoneyButton& button);
  void onBuyPromoButtonClick();
  void onMoneyBuyBtnClick();
  void onCancelBtnClick();

  // Credits of a confirmed purchase (the caller saves).
  void onMoneyPurchaseBtnClick(double money, double price) override;
  void onPremiumPurchaseBtnClick(double premium_money, double price) override;
  void onPromotionPurchaseBtnClick(double premium_money, double money, double price) override;
  void LockPromotionMode();
  bool HasChestOfferReward(const std::string& purchase_id) const;
  std::string GiveChestOfferReward(const std::string& purchase_id) override;

  void updatePurchases();

  // The price hooks of the store base.
  void applyPrices() override;
  void setPriceValuesVisible(bool visible) override;
  void setPriceThrobbersVisible(bool visible) override;
  void setPurchasesEnabled(bool enabled) override;
  void onStoreConnectionErrorDialogUpdate() override;

  const std::vector<BankMoneyButton*>& all_buy_buttons() const { return buttons_; }
  BankPromoButton* promo_button() const { return promo_; }
  BankEffectsObject* effects() const { return effects_; }
  MoneyUIContainer* money_cnt() const { return money_cnt_; }
  engine::Button* close_btn() const { return close_btn_; }

 protected:
  explicit CommonMonetizationDialog(MoneyDialogContainer& owner);

  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void AddPacks(const TableRef& desc, const char* normal, const char* promotion, bool premium);
  // The pack button of the product, or none.
  BankMoneyButton* ButtonOf(const std::string& purchase_id) const;
  // Tells the screen the amounts credited, to drop them onto it where it shows rewards falling.
  void DropOntoScreen(double coins, double stamps);

  MoneyDialogContainer& owner_;
  TableRef money_purchases_;
  TableRef premium_purchases_;
  std::vector<BankMoneyButton*> buttons_;
  BankPromoButton* promo_ = nullptr;
  BankEffectsObject* effects_ = nullptr;
  MoneyUIContainer* money_cnt_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
