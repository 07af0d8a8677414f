// The not-enough dialogs: a payment in coins or stamps exceeds the player's balance, and the
// dialog says how much is missing. Its bank button sets aside the interrupted shop dialog, closes
// and then asks its container for the bank; its close button drops the pending server-pushed deal
// of the currency and asks the offers service for a placement offer. A tap outside and the back
// key close it plainly. Both are plain engine dialogs on the store base, never queued or saved.
#pragma once

#include <string>

#include "engine/button.h"
#include "engine/label.h"
#include "game/kit/utils/ui.h"
#include "game/ui/money/in_app_store_dialog_base.h"

namespace qm {

class MoneyDialogContainer;

class ReplenishMoneyDialogBase : public InAppStoreDialogBase, public UI::Buildable {
 public:
  // What tells the two dialogs apart.
  struct Kind {
    const char* id;
    const char* layout_unit;
    const char* background_id;
    const char* main_message;
    const char* deal_type;  // the pending deal dropped on close
    const char* placement;  // the placement offer asked for on close
  };
  static constexpr int kOrder = 20;
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";

  void SetAmount(double amount) { amount_ = amount; }
  double amount() const { return amount_; }
  void onBankButtonClick();
  void onCloseButtonClick();

  engine::Label* main_message_lbl() const { return main_; }
  engine::Label* upper_message_lbl() const { return upper_; }
  engine::Label* lower_message_lbl() const { return lower_; }
  engine::Button* bank_btn() const { return bank_btn_; }
  engine::Button* close_btn() const { return close_btn_; }

 protected:
  ReplenishMoneyDialogBase(MoneyDialogContainer& container, const Kind& kind);

  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The language row of a label's `texts` (or `fonts`), else its "Default" row.
  static Value LanguageRow(const TableRef& entry, const char* key);

  MoneyDialogContainer& container_;
  const Kind& kind_;
  TableRef desc_;
  double amount_ = 1;
  bool open_bank_ = false;
  engine::Label* main_ = nullptr;
  engine::Label* upper_ = nullptr;
  engine::Label* lower_ = nullptr;
  engine::Button* bank_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

class MoneyReplenishDialog : public ReplenishMoneyDialogBase {
 public:
  static constexpr const char* kId = "money_replenish_dlg";
  static const Kind kKind;

 protected:
  explicit MoneyReplenishDialog(MoneyDialogContainer& container)
      : ReplenishMoneyDialogBase(container, kKind) {}
};

class PremiumMoneyReplenishDialog : public ReplenishMoneyDialogBase {
 public:
  static constexpr const char* kId = "premium_money_replenish_dlg";
  static const Kind kKind;

 protected:
  explicit PremiumMoneyReplenishDialog(MoneyDialogContainer& container)
      : ReplenishMoneyDialogBase(container, kKind) {}
};

}  // namespace qm
