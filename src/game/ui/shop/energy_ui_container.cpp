// The energy panel of the top bar: its build, the regeneration step and the buy button.
#include "game/ui/shop/energy_ui_container.h"

#include <utility>

#include "core/number_text.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_energy.h"
#include "game/ui/shop/small_shop_dialog.h"

namespace qm {

namespace {

constexpr const char* kBuyEvent = "USER_BUY_ENERGY_EVENT";

std::string Amount(double value) {
  return FormatNumber14(value);
}

}  // namespace

EnergyUIContainer::EnergyUIContainer(bool energy_timer_disabled)
    : Widget(kId), energy_timer_disabled_(energy_timer_disabled) {}

std::shared_ptr<EnergyUIContainer> EnergyUIContainer::Make(bool energy_timer_disabled) {
  // The constructor is protected, so `std::make_shared` could not reach it; a plain `new` inside
  // the class can.
  std::shared_ptr<EnergyUIContainer> panel(new EnergyUIContainer(energy_timer_disabled));
  UI::Create(panel.get(), RequireUnit(kLayoutUnit));
  UI::PlaceTopCounter(*panel);
  // Listening starts after UI::Create because the callback uses the bar, label and timer, which
  // are null until the layout is built. It captures a raw pointer: a shared one, stored in the
  // panel's own member, would keep the panel alive for ever.
  panel->listening_.Listen(panel.get(),
                           [raw = panel.get()](const std::string& key, const Value&, const Value&) {
                             raw->OnEnergyChanged(key);
                           });
  return panel;
}

void EnergyUIContainer::OnDeleted() {
  // The callback holds a raw pointer to this panel, so it must not outlive it.
  listening_.Stop();
}

void EnergyUIContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because Update reads the label's fonts from it again at each refresh.
  desc_t_ = desc;
  UI::CreateFreeSkin(this, desc);
  std::shared_ptr<EnergyTimerDialog> bubble = EnergyTimerDialog::Make(desc);
  // The bubble is created even when the countdown is switched off. Step can then call it without a
  // check, as a disabled bubble ignores the calls.
  bubble->Enable(!energy_timer_disabled_);
  timer_dlg_ = Attach(bubble);
  SetField("energy_timer_dlg", bubble);
  frame_img_ =
      GUICreator::AddImage(this, "frame_img", LayoutFields::TableOrEmpty(desc, "frame_img"));
  progress_bar_ = GUICreator::AddProgressBar(this, "progress_bar",
                                             LayoutFields::TableOrEmpty(desc, "progress_bar"));
  progress_bar_->SetFillTime(0);
  frame_candle_img_ = GUICreator::AddImage(this, "frame_candle_img",
                                           LayoutFields::TableOrEmpty(desc, "frame_candle_img"));
  progress_lbl_ =
      GUICreator::AddLabel(this, "progress_lbl", LayoutFields::TableOrEmpty(desc, "progress_lbl"));
  progress_lbl_->SetAlignment("CENTER|MIDDLE");
  recover_timer_ = &AddTimer(kRecoverTimerId);
  // The timer is only prepared here. It first runs when Initialize, a focus gain or a change of
  // the energy value leads to Step.
  recover_timer_->SetHandler([this](engine::Timer&) { Step(); });
  buy_btn_ =
      GUICreator::AddButton(this, "buy_btn", LayoutFields::TableOrEmpty(desc, "buy_btn"),
                            [this](engine::Widget*, const engine::Event&) { onBuyButtonClick(); });
  candle_effect_ = GUICreator::AddEmitter(this, "candle_effect",
                                          LayoutFields::TableOrEmpty(desc, "candle_effect"));
  // The flame is started once; afterwards Step just shows or hides it.
  candle_effect_->Start();
  restore_effect_ = GUICreator::AddEmitter(this, "restore_effect",
                                           LayoutFields::TableOrEmpty(desc, "restore_effect"));
  for (engine::Widget* w : std::initializer_list<engine::Widget*>{
           frame_img_, progress_bar_, frame_candle_img_, progress_lbl_, buy_btn_, candle_effect_,
           restore_effect_})
    SetField(w->id(), w->shared_from_this());
}

void EnergyUIContainer::Initialize() {
  Step();
}

void EnergyUIContainer::FocusGain() {
  Step();
}

// Regeneration has to come first, so that the comparison with the cap sees the energy after the
// grant.
void EnergyUIContainer::Step() {
  // Grants what was served (or stops the shared timer at the cap), then follows the energy now.
  if (User::RegenerateEnergy() > 0) startEnergyFillEffect();
  // Energy above the cap, such as 85 of 80, takes the other branch just like a full 80 of 80: no
  // countdown and no ticks.
  if (User::GetValueEnergy() < User::GetMaxValueEnergy()) {
    // The candle is out at exactly 0 energy and burns from the first point on.
    candle_effect_->SetVisible(User::GetValueEnergy() != 0);
    timer_dlg_->TryOpen();
    // The timer's handler is Step, so the one-second ticks go on until a step finds the cap
    // reached.
    recover_timer_->Run(kRecoverTickMs);
    timer_dlg_->Update(User::EnergyCountdownSeconds());
  } else {
    timer_dlg_->TryClose();
    // Nothing ticks at the cap; when energy is spent, OnEnergyChanged calls Step, which runs the
    // timer again.
    recover_timer_->Stop();
  }
  Update();
}

void EnergyUIContainer::Update() {
  const double value = User::GetValueEnergy();
  const double cap = User::GetMaxValueEnergy();
  progress_bar_->SetMaxValue(cap);
  progress_bar_->SetValue(value);
  const std::string text = Amount(value) + "/" + Amount(cap);
  progress_lbl_->SetText(text);
  const TableRef entry = LayoutFields::TableOrEmpty(desc_t_, "progress_lbl");
  // The length counts the slash as well: "35/80" has 5 characters and "100/100" has 7, so a limit
  // of 6 gives the small font to the second alone. A missing or zero limit keeps the normal font.
  const double min_len = LayoutFields::NumberAt(entry, "min_len_for_small_font", 0);
  const Value font = min_len > 0 && static_cast<double>(text.size()) >= min_len
                         ? entry->Get("small_font")
                         : entry->Get("font");
  LayoutFields::ApplyFont(*progress_lbl_, font);
}

void EnergyUIContainer::startEnergyFillEffect() {
  restore_effect_->Start();
  engine::PlaySound(kFillSound);
}

void EnergyUIContainer::onBuyButtonClick() {
  // With the shop already open the press is dropped before the event and the sound.
  if (SmallShopDialog::IsInstanceOpened(engine::ScreenOf(this))) return;
  // The panel opens no shop itself; it raises the event and leaves the reaction to whoever handles
  // it.
  Dispatch(kBuyEvent);
  engine::PlaySound(kClickSound);
}

void EnergyUIContainer::OnEnergyChanged(const std::string& key) {
  // Other keys can affect what is shown, so the display follows each notification, while the
  // regeneration step is kept for a change of the value itself.
  Update();
  if (key == "energy.value") Step();
}

}  // namespace qm
