// The coins and stamps panel.
#include "game/ui/money/money_ui_container.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/money/money_dialog_container.h"

#include <cmath>
#include <utility>

#include "engine/audio.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/screen.h"
#include "game/bridges/system/game_events.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_season_skin.h"

namespace qm {

namespace {

using LayoutFields::TableAt;
using LayoutFields::TableOrEmpty;

// The counter's value as shown: whole coins, rounded down; a value that is no finite number
// shows as 0.
double Shown(const Value& value) {
  // 12.9 shows as 12 and -0.5 as -1, since floor goes downwards rather than towards zero. The
  // finite test also keeps a NaN or an infinity out of the counter.
  const double v = value.Number().value_or(0);
  return std::isfinite(v) ? std::floor(v) : 0;
}

// The wide-screen shift of a panel laid out by `desc`.
engine::Point OffsetOf(const TableRef& desc) {
  const TableRef coeff = TableAt(TableOrEmpty(desc, "container"), "coeff");
  // The first value sits at index 1. A layout without the coefficients gives a factor of 0, so the
  // panel stays where it was laid out.
  const double factor = coeff ? coeff->RawGet(1).Number().value_or(0) : 0;
  // The width the layout is measured against. With a factor of 0.5, a base of 1024 and a logical
  // width of 1366, the shift is 0.5 * 342 = 171.
  const double base = engine::Device().device_class == engine::kSmartphoneClass ? 480 : 1024;
  return {factor * (engine::Display().logical_width - base), 0};
}

}  // namespace

// The entries of one side of the panel (coins or stamps), in the order its widgets are attached.
struct MoneyUIContainer::Side {
  // The sides are written as positional lists in CreateUIWithDesc, so the order of these fields
  // must match them; two swapped strings would still compile. The id also decides, by comparison
  // with "money_cnt", which members BuildSide fills.
  const char* id;
  const char* frame;
  const char* counter;
  const char* button;
  // Both the key into the layout's part_skin and the prefix of two ids, as in "money_skin" and
  // "money_action_icon".
  const char* skin;
  const char* icon;
  const char* action_rect;
  const char* icon_sprite;
  double roll_time;
};

MoneyUIContainer::MoneyUIContainer() : engine::Widget(kId) {}

// The listener holds a bare pointer to the panel, so it must be stopped before the panel goes.
void MoneyUIContainer::OnDeleted() {
  listening_.Stop();
}

// Builds the widgets first, since the change listener and the bank marks both reach them through
// pointers that are null until then. The counters get no value here: Initialize fills them, or the
// next change notice.
std::shared_ptr<MoneyUIContainer> MoneyUIContainer::Make(Width width) {
  auto panel = engine::detail::MakeUnbuilt<MoneyUIContainer>();
  UI::CreateEx(panel.get(), RequireUnit(kLayoutUnit));
  MoneyUIContainer* raw = panel.get();
  raw->listening_.Listen(
      raw, [raw](const std::string& key, const Value& old_value, const Value& new_value) {
        raw->onValueChanged(key, old_value, new_value);
      });
  // On a wide screen the parts spread towards the right along the top: coins by the shift, stamps
  // by twice it, all clear of a notch on the left.
  if (width == Width::Spread) {
    // With a shift of 171 the coins move by 171 and the stamps by 342.
    const engine::Point shift = raw->GetOffsetBasedOnScreenSize();
    raw->money_side_->Move(shift.x, shift.y);
    raw->premium_side_->Move(2 * shift.x, 2 * shift.y);
    UI::PlaceTopCounter(*raw);
  }
  raw->CheckTheBankAction();
  return panel;
}

// Widgets are attached in layer order: the frame first, the button after the counter it covers,
// then the decoration, the icon and the mark. Each is also stored as a field of the side, and the
// ones needed later are kept in the panel's members.
engine::Widget* MoneyUIContainer::BuildSide(const Side& side) {
  auto container = engine::Make<engine::Widget>(side.id);
  engine::Widget* raw = Attach(container);
  SetField(side.id, container);
  auto keep = [raw](engine::Widget* w) {
    raw->SetField(w->id(), w->shared_from_this());
    return w;
  };
  keep(GUICreator::AddImage(raw, side.frame,
                            Table::Map({{"rect", TableOrEmpty(desc_t_, side.frame)->Get("rect")},
                                        {"sprite", "money_panel_spr"},
                                        {"mouse_transparent", true}})));
  const TableRef counter_entry = TableOrEmpty(desc_t_, side.counter);
  auto counter = engine::Make<engine::RollingNumberLabel>(side.counter);
  counter->SetRect(LayoutFields::RectAt(counter_entry));
  // The counter is made by hand, not through GUICreator, so the side's own position is added to
  // its layout rect here.
  counter->Move(raw->x(), raw->y());
  counter->SetAlignment("CENTER|MIDDLE");
  LayoutFields::ApplyFont(*counter, counter_entry->Get("font"));
  counter->SetRollTime(side.roll_time);
  // Pads to five characters, so 42 gets three leading spaces; a longer number is not cut.
  counter->SetFormat("%5d");
  counter->SetMouseTransparent(true);
  auto* label = raw->Attach(counter);
  raw->SetField(side.counter, counter);
  (std::string(side.id) == "money_cnt" ? money_lbl_ : premium_lbl_) = label;

  // Both sides share this handler, which is not told which button was pressed, so the event it
  // raises does not tell coins from stamps.
  engine::Button* button = GUICreator::AddButton(
      raw, side.button,
      Table::Map(
          {{"rect", TableOrEmpty(desc_t_, side.button)->Get("rect")},
           {"sprites", Table::List({Value("buy_money_up_btn_spr"), Value("buy_money_over_btn_spr"),
                                    Value("buy_money_down_btn_spr"), Value("buy_money_up_btn_spr"),
                                    Value("buy_money_up_btn_spr")})}}),
      [this](engine::Widget*, const engine::Event&) { onBuyMoneyBtnClick(); }, this);
  keep(button);
  (std::string(side.id) == "money_cnt" ? buy_money_btn_ : buy_premium_btn_) = button;

  // The season's decoration of the side.
  const TableRef skins = TableOrEmpty(TableOrEmpty(desc_t_, "part_skin"), side.skin);
  // There may be no decoration to show, and the side then goes without. The id is set before the
  // field is stored, because the field takes its name from it, and the attaching comes last
  // because it moves the reference away.
  if (engine::WidgetRef skin = UI::getSkin(Table::Map({{"skin", skins}}))) {
    skin->SetId(std::string(side.skin) + "_skin");
    raw->SetField(skin->id(), skin);
    raw->Attach(std::move(skin));
  }
  keep(GUICreator::AddImage(raw, side.icon,
                            Table::Map({{"rect", TableOrEmpty(desc_t_, side.icon)->Get("rect")},
                                        {"sprite", side.icon_sprite},
                                        {"mouse_transparent", true}})));
  const TableRef action = TableOrEmpty(desc_t_, "action_icon");
  engine::Image* mark = GUICreator::AddImage(raw, std::string(side.skin) + "_action_icon",
                                             Table::Map({{"rect", action->Get(side.action_rect)},
                                                         {"sprite", "action_percent_spr"},
                                                         {"mouse_transparent", true}}));
  keep(mark);
  // Hidden until UpdateBankActionIcon finds the boost on.
  mark->Hide();
  (std::string(side.id) == "money_cnt" ? money_action_ : premium_action_) = mark;
  return raw;
}

void MoneyUIContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Must be set before the sides are built, as BuildSide reads every entry from it.
  desc_t_ = desc;
  money_side_ =
      BuildSide({"money_cnt", "money_frame_img", "money_value_lbl", "buy_money_btn", "money",
                 "coin_img", "money_rect", "money_panel_coins_spr", kMoneyRollTime});
  premium_side_ = BuildSide({"premium_money_cnt", "premium_frame_img", "premium_money_value_lbl",
                             "buy_premium_money_btn", "premium", "premium_img", "premium_rect",
                             "premium_panel_marks_spr", kPremiumRollTime});
}

// The two sides change to the small font at different lengths: coins at 7 digits (999999 is still
// normal, 1000000 small), stamps at 6 (99999 and 100000). ShowCount's last argument asks for
// rolling, hence the inverted flag.
void MoneyUIContainer::ShowValue(bool premium, double value, bool at_once) {
  const TableRef entry =
      TableOrEmpty(desc_t_, premium ? "premium_money_value_lbl" : "money_value_lbl");
  Utils::ShowCount(premium ? *premium_lbl_ : *money_lbl_, value, entry->Get("font"),
                   entry->Get("small_font"),
                   premium ? kPremiumSmallFontDigits : kMoneySmallFontDigits, !at_once);
}

// Reads the save directly instead of waiting for a change notice, and sets the counters without
// rolling.
void MoneyUIContainer::Initialize() {
  ShowValue(false, Shown(Value(User::GetMoneyValue())), true);
  ShowValue(true, Shown(Value(User::GetPremiumValue())), true);
  CheckTheBankAction();
}

// Notices under other keys are ignored. The new value goes through Shown, so the counters follow
// the same rounding as in Initialize.
void MoneyUIContainer::onValueChanged(const std::string& key, const Value& /*old_value*/,
                                      const Value& new_value) {
  if (key == "money") {
    ShowValue(false, Shown(new_value), false);
  } else if (key == "premium_money") {
    ShowValue(true, Shown(new_value), false);
  }
}

// Also has the bank refresh its purchases, so that it agrees with the marks. A screen may have no
// container, and a container has no bank before the first request; then only the marks change.
void MoneyUIContainer::CheckTheBankAction() {
  UpdateBankActionIcon();
  if (MoneyDialogContainer* container = MoneyDialogContainer::Of(engine::ScreenOf(this)))
    if (CommonMonetizationDialog* bank = container->monetization_dlg()) bank->updatePurchases();
}

void MoneyUIContainer::UpdateBankActionIcon() {
  // Both conditions must hold, and the two marks always change together.
  const bool show = User::IsBankBoosted() && Balance::DoShowBankIcons();
  money_action_->SetVisible(show);
  premium_action_->SetVisible(show);
}

// The sound plays on every press, even when the bank already shows and nothing else follows. On
// the map a missing container counts as no open bank, so the press goes on.
void MoneyUIContainer::onBuyMoneyBtnClick() {
  engine::PlaySound(kClickSound);
  engine::Screen* screen = engine::ScreenOf(this);
  MoneyDialogContainer* container = MoneyDialogContainer::Of(screen);
  if (screen && screen->GetType() == ScreenType::ADVENTURE) {
    // While the bank shows, the buttons do nothing more.
    if (CommonMonetizationDialog* bank = container ? container->monetization_dlg() : nullptr;
        bank && !bank->IsClosed())
      return;
    // Comes after the test above, so a press while the bank shows leaves the energy shop as it is.
    if (auto* shop = screen->GetField<engine::Dialog>(DialogId::SmallShopDialog)) shop->Close();
  } else if (container) {
    // Must precede the event: the interrupted dialog has to be on the screen's stack before the
    // owner opens the bank, whose closing brings it back.
    container->SavePreviosDialog();
  }
  Dispatch(USER_BUY_EVENT);
}

// This is the single shift; Make doubles it for the stamps.
engine::Point MoneyUIContainer::GetOffsetBasedOnScreenSize() const {
  return OffsetOf(desc_t_);
}

// Chooses the layout on each call, as there is no panel to take it from, and shares OffsetOf with
// the method above so that both follow one formula.
engine::Point MoneyUIContainer::OffsetBasedOnScreenSize() {
  return OffsetOf(UI::ChooseLayoutEx(RequireUnit(kLayoutUnit)));
}

}  // namespace qm
