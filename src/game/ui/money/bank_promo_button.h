// `BankPromoButton`: the bank's starter-pack button across both columns in promotion mode: the
// main button, the "special offer" sign (a tap on it buys as well), the pack's coins and stamps,
// the buy-now text, the store price and its throbber.
//
// Layout "assets/data/scripts/desc/bank_promo_button_desc": promo_button, promo_sign_button,
// promo_sign_lbl, promo_buy_now_lbl, promo_price_currency_lbl, price_throbber, and `info_offset`
// for the amounts; rects in the bank's coordinates.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/ui/money/money_promo_info_object.h"

namespace qm {

class BankPromoButton : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/bank_promo_button_desc";

  static std::shared_ptr<BankPromoButton> Make(std::string id);

  void SetEventListener(std::function<void()> on_tap) { on_tap_ = std::move(on_tap); }
  void Update() { info_->Update(); }
  // Shows the whole button with its throbber hidden.
  void ShowButton();
  void HideButton() { Hide(); }
  void Enable(bool enabled) { button_->SetEnabled(enabled); }
  void StartThrobber(bool on) { throbber_->SetVisible(on); }
  void ShowPrices(bool show) { price_->SetVisible(show); }
  void SetPrice(const std::optional<std::string>& price) {
    if (price) price_->SetText(*price);
  }

  engine::Button* promo_button() const { return button_; }
  engine::Button* promo_sign_button() const { return sign_; }
  engine::Label* price_lbl() const { return price_; }
  engine::Image* price_throbber() const { return throbber_; }
  MoneyPromoInfoObject* info() const { return info_; }

 protected:
  explicit BankPromoButton(std::string id) : Widget(std::move(id)) {}

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::function<void()> on_tap_;
  engine::Button* button_ = nullptr;
  engine::Button* sign_ = nullptr;
  engine::Label* price_ = nullptr;
  engine::Image* throbber_ = nullptr;
  MoneyPromoInfoObject* info_ = nullptr;
};

}  // namespace qm
