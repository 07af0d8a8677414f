// `MoneyDialogContainer`: the non-visual container "money_dialog_cnt" of a screen that sells for
// coins or stamps. It owns the bank (made on the first request and kept for the screen's life) and
// the two not-enough dialogs, routes every request to open the bank, turns the bank's pack
// buttons into store purchases, and sets aside the shop or buy dialog a bank visit interrupts so
// that the bank's closing brings it back. It is handed the screen it stands on, and tells that
// screen through its notices what the screen shows of the bank (the credited amounts dropped onto
// it, the bank's closing). `MoneySystem` names the bank's buy events.
#pragma once

#include <memory>
#include <string>

#include "core/delegate.h"
#include "engine/events.h"
#include "engine/screen.h"
#include "engine/widget.h"
#include "game/profile/user/user_screen_hooks.h"

namespace qm {

class CommonMonetizationDialog;
class MoneyReplenishDialog;
class ScriptBaseScreen;
class PremiumMoneyReplenishDialog;

namespace MoneySystem {
inline constexpr const char* BUY_MONEY_EVENT = "STORE_BUY_MONEY";
inline constexpr const char* BUY_PREMIUM_MONEY_EVENT = "STORE_BUY_PREMIUM_MONEY";
inline constexpr const char* BUY_PROMO_EVENT = "STORE_BUY_PROMO";
}  // namespace MoneySystem

class MoneyDialogContainer : public engine::Widget {
 public:
  static constexpr const char* kId = "money_dialog_cnt";
  static constexpr const char* kRegularPurchase = "Regular";
  static constexpr const char* kChestDealPurchase = "Offer_Bank_ChestDeal";

  // The screen's container, or none.
  static MoneyDialogContainer* Of(engine::Screen* screen);
  // The screen's container, made and attached at the z-order when it has none.
  static MoneyDialogContainer* Ensure(ScriptBaseScreen& screen, int order);

  // The layout check's openings of the bank and the two not-enough dialogs on the town map.
  static void RegisterShowcases();

  // What the bank tells the screen it stands on; the screen's listeners go with the container.
  struct Notices {
    // A bought pack's coins and stamps, credited: a screen that shows rewards falling drops them.
    Delegate<double, double> onPackCredited;
    // The bank has closed (after the dialog it interrupted is back).
    Delegate<> onBankClosed;
  };
  Notices& notices() { return notices_; }

  // The screen the container stands on.
  ScriptBaseScreen& screen() const { return screen_; }

  // The container's bank, made when missing.
  CommonMonetizationDialog* createCommonMonetizationDialog();

  // Opens the bank (on a map first closing the energy small shop; on a scene in its denser
  // shading).
  void onUserWantsBuySomething();
  // Closes and pushes onto the screen's stack the dialog a bank visit interrupts, if any.
  void SavePreviosDialog();
  void onUserBoughtMoney(const std::string& button_id);
  void onUserBoughtPremiumMoney(const std::string& button_id);
  void onUserBoughtPromo();
  void onNotEnoughMoney(double lack);
  void onNotEnoughPremiumMoney(double lack);

  MoneyReplenishDialog* money_replenish_dlg() const { return money_replenish_; }
  PremiumMoneyReplenishDialog* premium_money_replenish_dlg() const { return premium_replenish_; }
  CommonMonetizationDialog* monetization_dlg() const { return bank_; }

 protected:
  explicit MoneyDialogContainer(ScriptBaseScreen& screen);

 private:
  void Build();
  void BuyPack(const std::string& button_id, bool premium);

  MoneyReplenishDialog* money_replenish_ = nullptr;
  PremiumMoneyReplenishDialog* premium_replenish_ = nullptr;
  CommonMonetizationDialog* bank_ = nullptr;
  ScriptBaseScreen& screen_;
  Notices notices_;
};

// What a screen that owns a money dialog container offers the player profile: the credit of a
// bought pack through its bank (none while the screen has no container, as a scene before its
// first shortfall).
class MoneyDialogContainerScreen : public BankContainerHook {
 public:
  BankPurchaseDialog* GetMonetizationDialog() override;

 protected:
  // The screen's own container, or none yet.
  virtual MoneyDialogContainer* OwnMoneyDialogContainer() = 0;
};

}  // namespace qm
