// The bank's starter-pack button.
#include "game/ui/money/bank_promo_button.h"

#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/ui/money/bank_money_button.h"

namespace qm {

using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

// Builds the starter-pack button from its layout: two tap targets sharing one handler, the labels,
// the amounts object and a hidden throbber. The rects are set once here, and the later calls
// change only visibility, enabling, the price text and the amounts. Those calls go through raw
// pointers that stay null until `UI::Create` has run, so instances must come from `Make`.
std::shared_ptr<BankPromoButton> BankPromoButton::Make(std::string id) {
  auto button = engine::detail::MakeUnbuilt<BankPromoButton>(std::move(id));
  UI::Create(button.get(), RequireUnit(kLayoutUnit));
  return button;
}

void BankPromoButton::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Both buttons get a copy of this handler, so the pack and its sign act alike. The listener is
  // looked up at each tap and may be set later.
  auto tap = [this](const engine::Event&) {
    if (on_tap_) on_tap_();
  };
  auto main = engine::Make<engine::Button>("promo_button");
  main->SetRect(RectAt(TableOrEmpty(desc, "promo_button")));
  main->SetSprites("green_promo_button_up_spr", "green_promo_button_over_spr",
                   "green_promo_button_down_spr", "green_promo_button_up_spr",
                   "green_promo_button_up_spr");
  main->OnClick(tap, &lifetime());
  button_ = Attach(main);
  SetField("promo_button", main);

  auto sign = engine::Make<engine::Button>("promo_sign_button");
  sign->SetRect(RectAt(TableOrEmpty(desc, "promo_sign_button")));
  sign->SetSprites("promo_sign_spr", "promo_sign_spr", "promo_sign_spr", "promo_sign_spr",
                   "promo_sign_spr");
  sign->OnClick(tap, &lifetime());
  sign_ = Attach(sign);
  SetField("promo_sign_button", sign);

  // The field id and the layout entry can differ: `price_lbl` takes its rect and font from
  // `promo_price_currency_lbl`. An `alignment` in the layout wins over the argument.
  auto add_label = [this, &desc](const char* id, const char* entry_id, std::string text,
                                 const char* alignment) {
    const TableRef entry = TableOrEmpty(desc, entry_id);
    auto label = engine::Make<engine::Label>(id, std::move(text));
    label->SetRect(RectAt(entry));
    label->SetAlignment(entry->Get("alignment").String().value_or(alignment));
    LayoutFields::ApplyFont(*label, entry->Get("font"));
    label->SetMouseTransparent(true);
    engine::Label* raw = Attach(label);
    SetField(id, label);
    return raw;
  };
  add_label("promo_sign_lbl", "promo_sign_lbl", GetString("promo_sign_lbl"), "CENTER|MIDDLE");

  std::shared_ptr<MoneyPromoInfoObject> info = MoneyPromoInfoObject::Make("promo_money_info_obj");
  info->SetMouseTransparent(true);
  info_ = Attach(info);
  SetField("promo_money_info_obj", info);

  add_label("buy_now_lbl", "promo_buy_now_lbl", GetString("buy_now_lbl"), "CENTER|MIDDLE");
  // The pointer is kept because the price is filled in later; the label stays empty until
  // `SetPrice` receives a text.
  price_ = add_label("price_lbl", "promo_price_currency_lbl", "", "RIGHT|MIDDLE");
  auto throbber = engine::Make<engine::Image>("price_throbber", BankMoneyButton::kThrobberSprite);
  throbber->SetRect(RectAt(TableOrEmpty(desc, "price_throbber")));
  throbber->SetMouseTransparent(true);
  throbber->Hide();
  throbber_ = Attach(throbber);
  SetField("price_throbber", throbber);
  // Must follow the creation of `info_`, which `Update()` dereferences.
  Update();
}

// Clears a throbber left on by an earlier `StartThrobber(true)`. The price label's own visibility
// is not changed, so `ShowPrices` remains up to the caller.
void BankPromoButton::ShowButton() {
  Show();
  throbber_->Hide();
}

}  // namespace qm
