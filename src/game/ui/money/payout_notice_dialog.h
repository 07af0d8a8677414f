// The small congratulation dialogs that pay coins or stamps as they open (a gift addressed to the
// device, a redeemed promo code): a layered back, a title, an info text, the amount with its
// currency picture, a gold OK button and a round close button; OK, the close button and a tap
// outside close it with the pages sound. A subclass names its layout and texts, says what it
// pays on opening and marks it paid in the same step, so a save holds either both or neither.
#pragma once

#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class PayoutNoticeDialog : public ScriptBaseDialog, public UI::Buildable {
 public:
  static constexpr const char* kPagesSound = "notebook_pages_snd";

  // What tells the dialogs apart.
  struct Kind {
    const char* layout_unit;
    const char* background_id;
    const char* info_text;       // string table id of the info label
    const char* amount_label;    // widget id of the amount label
    const char* currency_image;  // widget id of the currency picture
  };

  // Coins or stamps, as the balance names them ("money", "premium_money").
  static constexpr const char* kCoins = "money";
  static constexpr const char* kStamps = "premium_money";

  // Credits the amount of the currency as a gift (booked as gifted, received through the friends
  // service, reported with the reason) and drops it onto the screen the dialog stands on when
  // that screen shows rewards falling. Any other currency pays nothing. Answers whether it paid.
  bool PayOut(const std::string& currency, double amount, const std::string& reason);

  void onOkButtonClick();

  engine::Label* title_lbl() const { return title_; }
  engine::Label* info_lbl() const { return info_; }
  engine::Label* amount_lbl() const { return amount_; }
  engine::Image* currency_img() const { return currency_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* close_round_btn() const { return close_btn_; }

 protected:
  PayoutNoticeDialog(std::string id, const Kind& kind);

  void Create() override;
  // Shows the amount and the currency's picture (the layout's `sprite` table of the picture).
  void ShowAmount(double amount, const std::string& currency);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  const Kind& kind_;
  TableRef desc_;
  engine::Label* title_ = nullptr;
  engine::Label* info_ = nullptr;
  engine::Label* amount_ = nullptr;
  engine::Image* currency_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
