// One coin or stamp pack button of the bank.
#include "game/ui/money/bank_money_button.h"

#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_store.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_session.h"
#include "game/ui/money/chest_offer_object.h"

namespace qm {

using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

namespace {

// Builds the widgets of one pack and refreshes them from the entries the bank hands over. The pack
// key fixes the kind, coins or stamps, at construction; the `index` in the normal entry then
// selects the product id, amount and bonus from the balance. Placement goes through
// `GetRectWithOffset`, which the chest add-on shares by a callback. `Update()` covers icon, rects,
// fonts and sprites, whereas the amount texts change only in `ApplyPrices()`. `NumberLabel` cuts
// off any fraction, so 99.9 reads 99.
std::string NumberLabel(double v) {
  return std::to_string(static_cast<long long>(v));
}

// With `tap_through` the child ignores the mouse, so labels and the icon don't take taps meant for
// the button. The child's own id becomes its field name.
template <class W>
W* AddChild(BankMoneyButton& owner, std::shared_ptr<W> child, bool tap_through) {
  child->SetMouseTransparent(tap_through);
  W* raw = owner.Attach(child);
  owner.SetField(child->id(), child);
  return raw;
}

}  // namespace

// The kind follows from `premium_` occurring anywhere in the key: `premium_2` is a stamp pack, and
// a key without that text is a coin pack.
BankMoneyButton::BankMoneyButton(std::string pack_key)
    : Widget(pack_key), premium_(pack_key.find("premium_") != std::string::npos) {}

std::shared_ptr<BankMoneyButton> BankMoneyButton::Make(const std::string& pack_key) {
  auto button = engine::detail::MakeUnbuilt<BankMoneyButton>(pack_key);
  UI::Create(button.get(), RequireUnit(kLayoutUnit));
  return button;
}

void BankMoneyButton::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  auto tap = engine::Make<engine::Button>(id());
  // `on_tap_` is read at the moment of the tap, so the listener can be set or replaced after
  // building; with none set, a tap does nothing.
  tap->OnClick(
      [this](const engine::Event&) {
        if (on_tap_) on_tap_(*this);
      },
      &lifetime());
  button_ = AddChild(*this, tap, false);
  SetField("button", tap);
  icon_ = AddChild(*this, engine::Make<engine::Image>("icon_img"), true);
  action_ = AddChild(
      *this,
      engine::Make<engine::Image>(
          "action_icon",
          TableOrEmpty(desc, "action_icon")->Get("sprite").String().value_or("action_bonus_spr")),
      false);
  amount_ = AddChild(*this, engine::Make<engine::Label>("amount_lbl"), true);
  amount_->SetAlignment("LEFT|MIDDLE");
  total_ = AddChild(*this, engine::Make<engine::Label>("bonus_amount_lbl"), true);
  total_->SetAlignment("LEFT|MIDDLE");
  LayoutFields::ApplyFont(*total_, TableOrEmpty(desc, "bonus_amount_lbl")->Get("font"));
  buy_now_ =
      AddChild(*this, engine::Make<engine::Label>("buy_now_lbl", GetString("buy_now_lbl")), true);
  buy_now_->SetAlignment("CENTER|MIDDLE");
  LayoutFields::ApplyFont(*buy_now_, TableOrEmpty(desc, "buy_now_lbl")->Get("font"));
  price_ = AddChild(*this, engine::Make<engine::Label>("price_lbl"), true);
  price_->SetAlignment("RIGHT|MIDDLE");
  LayoutFields::ApplyFont(*price_, TableOrEmpty(desc, "price_lbl")->Get("font"));
  throbber_ =
      AddChild(*this, engine::Make<engine::Image>("price_throbber", kThrobberSprite), false);
  // Hidden until `StartThrobber(true)`.
  throbber_->Hide();
  std::shared_ptr<ChestOfferObject> chest = ChestOfferObject::Make("chest_offer_obj", premium_);
  // The chest passes its own layout, but the pack rect and the alignment offset still come from
  // this button, so both move together.
  chest->SetGetRectOffsetCallback(
      [this](const std::string& key, bool bonus, const TableRef& layout) {
        return GetRectWithOffset(key, bonus, layout);
      });
  chest_ = AddChild(*this, chest, true);
  UpdateButtonSprite();
}

void BankMoneyButton::SetEventListener(std::function<void(BankMoneyButton&)> on_tap) {
  on_tap_ = std::move(on_tap);
}

// Empty without an entry or a numeric `index`. In that case `ProductId()` is empty too, `Bonus()`
// is 0 and `ApplyPrices()` leaves the texts alone.
std::optional<int64_t> BankMoneyButton::GetIndex() const {
  if (!param_) return std::nullopt;
  auto n = param_->Get("index").Number();
  if (!n) return std::nullopt;
  return static_cast<int64_t>(*n);
}

std::optional<std::string> BankMoneyButton::ProductId() const {
  const auto index = GetIndex();
  if (!index) return std::nullopt;
  return premium_ ? Balance::getPremiumPurchaseId(*index) : Balance::getMoneyPurchaseId(*index);
}

// The promotion entry is used only for placement; index and icon are read from `param_` in either
// mode. With neither entry set, an empty table spares the caller a null check.
TableRef BankMoneyButton::Entry() const {
  const bool promotion = User::isBankPromotionMode() && promo_param_;
  return promotion ? promo_param_ : (param_ ? param_ : Table::New());
}

double BankMoneyButton::Bonus() const {
  const auto index = GetIndex();
  if (!index) return 0;
  return premium_ ? Balance::getPremiumBonusValue(*index) : Balance::getMoneyBonusValue(*index);
}

engine::Rect BankMoneyButton::GetRectWithOffset(const std::string& key, bool bonus) const {
  return GetRectWithOffset(key, bonus, desc_);
}

// For a pack at (100, 200), an element rect at (10, 5) sized 50 by 20 and an alignment offset of
// (30, 0), the result is (140, 205) sized 50 by 20. A key without a table in the layout takes the
// whole pack's size at its corner.
engine::Rect BankMoneyButton::GetRectWithOffset(const std::string& key, bool bonus,
                                                const TableRef& layout) const {
  const TableRef entry = Entry();
  const engine::Rect pack = RectAt(entry);
  engine::Rect element{0, 0, pack.w, pack.h};
  if (TableRef e = LayoutFields::TableAt(layout, key)) {
    if (bonus) {
      // An element without `bonus_rect` falls back to its ordinary rect, and the label offset is
      // still added to it.
      element = RectAt(e, "bonus_rect", RectAt(e));
      element.x += Balance::GetBankButtonLblOffset(id());
    } else {
      element = RectAt(e);
    }
  }
  const engine::Point offset = UI::GetAlignmentOffset(desc_);
  return {pack.x + element.x + offset.x, pack.y + element.y + offset.y, element.w, element.h};
}

void BankMoneyButton::UpdateRects() {
  button_->SetRect(GetRectWithOffset("button"));
  icon_->SetRect(GetRectWithOffset("icon_img"));
  action_->SetRect(GetRectWithOffset("action_icon"));
  // The test on the bonus must match the one in `UpdateFonts()`, or the label would get the rect
  // of one state and the font of the other.
  amount_->SetRect(GetRectWithOffset("amount_lbl", Bonus() != 0));
  total_->SetRect(GetRectWithOffset("bonus_amount_lbl"));
  buy_now_->SetRect(GetRectWithOffset("buy_now_lbl"));
  price_->SetRect(GetRectWithOffset("price_lbl"));
  throbber_->SetRect(GetRectWithOffset("price_throbber"));
  chest_->UpdateRects();
}

void BankMoneyButton::UpdateFonts() {
  const TableRef entry = TableOrEmpty(desc_, "amount_lbl");
  LayoutFields::ApplyFont(*amount_, entry->Get(Bonus() == 0 ? "font" : "bonus_font"));
}

void BankMoneyButton::UpdateButtonSprite() {
  // Both sprite sets share the same suffixes, and the last two button states reuse the `up`
  // picture.
  const std::string set =
      Balance::DoHighlightBankButton(id()) ? "gold_buy_button_promo_" : "gold_buy_button_";
  button_->SetSprites(set + "up_spr", set + "over_spr", set + "down_spr", set + "up_spr",
                      set + "up_spr");
}

// Without an entry the icon keeps its sprite, while placement and fonts are still refreshed.
void BankMoneyButton::Update() {
  if (param_) icon_->SetSprite(param_->Get("icon").String().value_or(""));
  UpdatePurchases();
  UpdateButtonSprite();
}

// The chest is given the current index before its own update, because `SetParam` does not pass it
// on.
void BankMoneyButton::UpdatePurchases() {
  UpdateRects();
  UpdateFonts();
  chest_->SetIndex(GetIndex());
  chest_->Update();
}

// An amount of 1000 with a bonus of 250 shows 1000 and a total of 1250. With no bonus the total is
// still written, but it and the action icon are hidden. A missing amount counts as 0. Rects and
// fonts are not touched, so a changed bonus also needs `UpdatePurchases()`.
void BankMoneyButton::ApplyPrices() {
  const auto index = GetIndex();
  if (!index) return;
  const double amount =
      (premium_ ? Balance::getPremiumPurchaseValue(*index) : Balance::getMoneyPurchaseValue(*index))
          .value_or(0);
  const double bonus = Bonus();
  amount_->SetText(NumberLabel(amount));
  total_->SetText(NumberLabel(amount + bonus));
  total_->SetVisible(bonus != 0);
  action_->SetVisible(bonus != 0);
}

void BankMoneyButton::SetPrice(const std::optional<std::string>& price) {
  if (price) price_->SetText(*price);
}

// Showing the price does not hide the throbber, nor the reverse; the caller switches both.
void BankMoneyButton::ShowPrices(bool show) {
  price_->SetVisible(show);
}

void BankMoneyButton::StartThrobber(bool on) {
  throbber_->SetVisible(on);
}

void BankMoneyButton::Enable(bool enabled) {
  button_->SetEnabled(enabled);
}

}  // namespace qm
