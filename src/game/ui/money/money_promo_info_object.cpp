// The starter pack's amounts.
#include "game/ui/money/money_promo_info_object.h"

#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_store.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

using LayoutFields::TableOrEmpty;

// The object is made unbuilt, and its widget pointers stay null until UI::Create has built it from
// the layout. Building sets neither amounts, sprites nor rects: Update does that, so it has to run
// after Make. It has to run again after SetOffset, IncreaseObject or DecreaseObject, which only
// store their value.
std::shared_ptr<MoneyPromoInfoObject> MoneyPromoInfoObject::Make(std::string id) {
  auto object = engine::detail::MakeUnbuilt<MoneyPromoInfoObject>(std::move(id));
  UI::Create(object.get(), RequireUnit(kLayoutUnit));
  return object;
}

void MoneyPromoInfoObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because Placed, UpdateSide and Update read the layout again on every refresh.
  desc_ = desc;
  // The picture is attached and also stored as a field under its id; the raw pointer returned is
  // what the members keep. Being mouse-transparent, it lets a click through to the button the
  // object may lie on.
  auto add_image = [this](const char* id) {
    auto image = engine::Make<engine::Image>(id);
    image->SetMouseTransparent(true);
    engine::Image* raw = Attach(image);
    SetField(id, image);
    return raw;
  };
  auto add_label = [this](const char* id, const char* text = "") {
    auto label = engine::Make<engine::Label>(id, text);
    label->SetMouseTransparent(true);
    label->SetAlignment("LEFT|MIDDLE");
    engine::Label* raw = Attach(label);
    SetField(id, label);
    return raw;
  };
  money_icon_ = add_image("promo_money_info_icon");
  money_lbl_ = add_label("promo_money_info_lbl");
  money_total_ = add_label("promo_money_bonus_info_lbl");
  plus_ = add_label("promo_plus_sign_lbl", "+");
  // Replaces the left alignment that add_label gives every label, as the plus stands in the middle
  // of its rect.
  plus_->SetAlignment("CENTER|MIDDLE");
  premium_icon_ = add_image("promo_premium_info_icon");
  premium_lbl_ = add_label("promo_premium_info_lbl");
  premium_total_ = add_label("promo_premium_bonus_info_lbl");
}

// Without a rect under the key, the entry's own rect is used. The alignment shift acts on x only:
// a rect at (100, 40) with offset (10, 5) and a shift of 20 lands at (130, 45), its size
// unchanged.
engine::Rect MoneyPromoInfoObject::Placed(const TableRef& entry, const char* key) const {
  const engine::Rect r = LayoutFields::RectAt(entry, key, LayoutFields::RectAt(entry));
  const double dx = UI::GetAlignmentOffset(desc_).x;
  return {r.x + offset_.x + dx, r.y + offset_.y, r.w, r.h};
}

void MoneyPromoInfoObject::UpdateSide(bool premium) {
  // The bonus is the extra on top of the value, not the total: 500 with a bonus of 100 shows 500
  // and a total of 600, while a bonus of 0 shows 500 alone.
  const auto [value, bonus] =
      premium ? Balance::getPromotionalPremiumValue() : Balance::getPromotionalMoneyValue();
  const TableRef entry =
      TableOrEmpty(desc_, premium ? "promo_premium_info_lbl" : "promo_money_info_lbl");
  const TableRef total_entry =
      TableOrEmpty(desc_, premium ? "promo_premium_bonus_info_lbl" : "promo_money_bonus_info_lbl");
  engine::Label* label = premium ? premium_lbl_ : money_lbl_;
  engine::Label* total = premium ? premium_total_ : money_total_;
  // The cast drops any fraction; std::to_string on a double would write 500.000000.
  label->SetText(std::to_string(static_cast<long long>(value)));
  if (bonus != 0) {
    engine::Rect r = Placed(entry, "bonus_rect");
    // The balance's offset comes on top of the layout's bonus rect and applies only in this
    // branch. The bonus rect and font also ignore the enlarged state.
    r.x += premium ? Balance::GetPromoButtonPremiumLblOffset()
                   : Balance::GetPromoButtonMoneyLblOffset();
    label->SetRect(r);
    LayoutFields::ApplyFont(*label, entry->Get("bonus_font"));
    total->SetText(std::to_string(static_cast<long long>(value + bonus)));
    total->Show();
  } else {
    label->SetRect(Placed(entry, "rect"));
    LayoutFields::ApplyFont(*label, entry->Get(big_ ? "big_font" : "font"));
    total->Hide();
  }
  // Placed even while hidden, so the total's rect and font follow the offset at each refresh.
  total->SetRect(Placed(total_entry, "rect"));
  LayoutFields::ApplyFont(*total, total_entry->Get("font"));
}

// Each rect is worked out from the layout and the stored offset, not from where the widget stands,
// so repeated calls do not add up shifts.
void MoneyPromoInfoObject::Update() {
  UpdateSide(false);
  UpdateSide(true);
  const TableRef plus = TableOrEmpty(desc_, "promo_plus_sign_lbl");
  plus_->SetRect(Placed(plus, big_ ? "big_center_rect" : "center_rect"));
  LayoutFields::ApplyFont(*plus_, plus->Get(big_ ? "big_font" : "font"));
  const TableRef money_icon = TableOrEmpty(desc_, "promo_money_info_icon");
  const TableRef premium_icon = TableOrEmpty(desc_, "promo_premium_info_icon");
  premium_icon_->SetSprite(big_ ? "promo_stamps_spr" : "stamp_button_icon_01_spr");
  money_icon_->SetSprite(big_ ? "promo_coins_spr" : "coins_button_icon_01_spr");
  premium_icon_->SetRect(Placed(premium_icon, big_ ? "big_rect" : "rect"));
  money_icon_->SetRect(Placed(money_icon, big_ ? "big_rect" : "rect"));
}

}  // namespace qm
