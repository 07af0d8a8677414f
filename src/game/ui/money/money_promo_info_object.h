// `MoneyPromoInfoObject`: the starter pack's coins and stamps, with their icons and a plus sign
// between them; with a bonus while the bank is boosted, each raised amount and its total. It sits
// in the bank's starter-pack button and, enlarged, in the welcome offer.
//
// Layout "assets/data/scripts/desc/money_promo_info_desc": promo_money_info_icon,
// promo_premium_info_icon (rect, big_rect), promo_money_info_lbl, promo_premium_info_lbl (rect,
// bonus_rect, font, big_font, bonus_font), promo_money_bonus_info_lbl,
// promo_premium_bonus_info_lbl (rect, font), promo_plus_sign_lbl (center_rect, big_center_rect,
// font, big_font).
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class MoneyPromoInfoObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/money_promo_info_desc";

  static std::shared_ptr<MoneyPromoInfoObject> Make(std::string id);

  void Update();
  void SetOffset(double dx, double dy) { offset_ = {dx, dy}; }
  void IncreaseObject() { big_ = true; }
  void DecreaseObject() { big_ = false; }

  engine::Label* money_lbl() const { return money_lbl_; }
  engine::Label* money_bonus_lbl() const { return money_total_; }
  engine::Label* premium_lbl() const { return premium_lbl_; }
  engine::Label* premium_bonus_lbl() const { return premium_total_; }
  engine::Image* money_icon() const { return money_icon_; }

 protected:
  explicit MoneyPromoInfoObject(std::string id) : Widget(std::move(id)) {}

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Rect Placed(const TableRef& entry, const char* key) const;
  void UpdateSide(bool premium);

  TableRef desc_;
  engine::Point offset_;
  bool big_ = false;
  engine::Image* money_icon_ = nullptr;
  engine::Label* money_lbl_ = nullptr;
  engine::Label* money_total_ = nullptr;
  engine::Label* plus_ = nullptr;
  engine::Image* premium_icon_ = nullptr;
  engine::Label* premium_lbl_ = nullptr;
  engine::Label* premium_total_ = nullptr;
};

}  // namespace qm
