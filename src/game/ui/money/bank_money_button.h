// `BankMoneyButton`: one coin or stamp pack of the bank: the tap target over the pack's whole
// row, the pack icon, the amount (with the bonus added while the bank is boosted), the buy-now
// text, the store price or a turning throbber while prices are retrieved. It only shows and
// reports taps; the bank decides when to refresh it, its price and whether it is enabled.
//
// Layout "assets/data/scripts/desc/bank_money_button_desc": action_icon, icon_img, amount_lbl
// (rect, bonus_rect, font, bonus_font), bonus_amount_lbl, buy_now_lbl, price_lbl,
// price_throbber; rects relative to the pack's rect in the bank's layout. The pack's chest add-on
// (`ChestOfferObject`, "chest_offer_obj") is placed by the same rule from its own layout.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class ChestOfferObject;

class BankMoneyButton : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/bank_money_button_desc";
  static constexpr const char* kThrobberSprite = "throbber_anim_bank";

  static std::shared_ptr<BankMoneyButton> Make(const std::string& pack_key);

  void SetParam(const TableRef& param) { param_ = param; }
  void SetPromoParam(const TableRef& param) { promo_param_ = param; }
  void SetEventListener(std::function<void(BankMoneyButton&)> on_tap);
  std::optional<int64_t> GetIndex() const;
  bool IsPremium() const { return premium_; }
  // The pack's store product id by its kind and index.
  std::optional<std::string> ProductId() const;

  void Update();
  void UpdatePurchases();
  void ApplyPrices();
  // A missing text leaves the old one.
  void SetPrice(const std::optional<std::string>& price);
  void ShowPrices(bool show);
  void StartThrobber(bool on);
  void Enable(bool enabled);

  // The placement of an element: the pack entry in force (promotion entry in promotion mode),
  // its rect's corner plus the element's rect (`bonus_rect` moved by the balance's label offset
  // with `bonus`), moved by the layout's alignment offset. "button" gives the whole pack.
  engine::Rect GetRectWithOffset(const std::string& key, bool bonus = false) const;
  // The same for an entry of another layout (the chest add-on's).
  engine::Rect GetRectWithOffset(const std::string& key, bool bonus, const TableRef& layout) const;

  engine::Button* button() const { return button_; }
  engine::Label* amount_lbl() const { return amount_; }
  engine::Label* bonus_amount_lbl() const { return total_; }
  engine::Label* price_lbl() const { return price_; }
  engine::Image* action_icon() const { return action_; }
  engine::Image* price_throbber() const { return throbber_; }
  ChestOfferObject* chest_offer_obj() const { return chest_; }

 protected:
  explicit BankMoneyButton(std::string pack_key);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void UpdateRects();
  void UpdateFonts();
  void UpdateButtonSprite();
  double Bonus() const;
  TableRef Entry() const;

  bool premium_;
  TableRef desc_;
  TableRef param_;
  TableRef promo_param_;
  std::function<void(BankMoneyButton&)> on_tap_;
  engine::Button* button_ = nullptr;
  engine::Image* icon_ = nullptr;
  engine::Image* action_ = nullptr;
  engine::Label* amount_ = nullptr;
  engine::Label* total_ = nullptr;
  engine::Label* buy_now_ = nullptr;
  engine::Label* price_ = nullptr;
  engine::Image* throbber_ = nullptr;
  ChestOfferObject* chest_ = nullptr;
};

}  // namespace qm
