// `CurrentCashContainer`: the player's stamps and coins with their icons, in one row inside the
// rectangle it is placed in: the stamp icon and the stamps in the left half, the coin icon and
// the coins in the right half, each icon as high as the row and each amount left-aligned beside
// it in the font given. The purchase dialogs of a scene show it beside their "Your purse:".
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class CurrentCashContainer : public engine::Widget {
 public:
  static constexpr const char* kPremiumSprite = "stamp_icon_big_spr";
  static constexpr const char* kMoneySprite = "money_panel_coins_spr";

  // An empty row in the font (place it with setRect, fill it with UpdatePremiumAndMoneyValue).
  static std::shared_ptr<CurrentCashContainer> Make(std::string id, const std::string& font);

  // A row placed in the dialog at the layout entry's `rect` (from the dialog's corner), in the
  // entry's `font`, attached and kept as the dialog's field "current_cash_cnt".
  static CurrentCashContainer* AddTo(engine::Widget& dialog, const TableRef& entry);

  // Places the row and its parts inside the rectangle.
  void setRect(const engine::Rect& area);
  // Shows the stamps and coins of the save.
  void UpdatePremiumAndMoneyValue();

  engine::Label* premium_value_lbl() const { return premium_lbl_; }
  engine::Label* money_value_lbl() const { return money_lbl_; }

 protected:
  explicit CurrentCashContainer(std::string id) : Widget(std::move(id)) {}

 private:
  engine::Image* premium_img_ = nullptr;
  engine::Label* premium_lbl_ = nullptr;
  engine::Image* money_img_ = nullptr;
  engine::Label* money_lbl_ = nullptr;
};

}  // namespace qm
