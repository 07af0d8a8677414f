// The notice that an action needs the network or the store and cannot reach it. It opens at once
// over whatever is shown; its OK button, its close button and a tap outside close it together
// with the bank, replenish and welcome-offer dialogs of the screen. Nothing is retried.
#pragma once

#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class ConnectionErrorDialog : public ScriptBaseDialog,
                              public UI::Buildable,
                              public DialogInstance<ConnectionErrorDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ConnectionErrorDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/connection_error_dialog_desc";
  // The screen's container of money dialogs and the dialogs in it that close with the notice.
  static constexpr const char* kMoneyContainer = "money_dialog_cnt";
  static constexpr const char* kMoneyDialogs[] = {"monetization_dlg", "money_replenish_dlg",
                                                  "premium_money_replenish_dlg"};

  static void SupportOpenInstance(engine::Screen& screen);

  void onCloseButtonClick();

  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Label* error_message_lbl() const { return message_; }
  engine::Button* close_btn() const { return close_btn_; }

 protected:
  explicit ConnectionErrorDialog(std::string id);

  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  engine::Button* ok_btn_ = nullptr;
  engine::Label* message_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
