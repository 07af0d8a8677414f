// The strength panel of a friend's town.
#include "game/ui/shop/strength_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/run.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/particle_emitter.h"
#include "engine/screen.h"
#include "engine/timer.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_energy.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/shop/strength_small_shop_dialog.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Shows the player's strength and also drives its regeneration. Make builds the panel, and the
// build connects both a timer and the strength delegate to Update, which grants the points due,
// starts or stops the one-second tick and then redraws through Refresh. The tick runs only below
// the cap; at the cap a strength change or a focus gain is what calls Update again. The layout
// table is kept in desc_, because Refresh and the help card read it after the build.
constexpr const char* kTickTimer = "strength_tick";
constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kFillSound = "tool_obtain_dialog_open_snd";

// Rounds down, so a part of a point does not show as a whole one: 7.9 is written as 7.
std::string WholeNumber(double v) {
  return std::to_string(static_cast<long long>(std::floor(v)));
}

// "%02d:%02d": minutes (not split into hours) and seconds.
std::string Countdown(double seconds) {
  // Rounds up, so 00:00 appears only when no time is left: 0.3 seconds shows 00:01 and 59.2 shows
  // 01:00. Negative times become 0. Minutes run past an hour, so 3725 seconds shows 62:05.
  const long long whole = static_cast<long long>(std::max(0.0, std::ceil(seconds)));
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
  return text;
}

}  // namespace

StrengthPanel::StrengthPanel() : engine::Widget(kId) {}

StrengthPanel::~StrengthPanel() {
  // The delegate's handler captures this panel and must go before the panel does. It is removed
  // only if it was added and a run still exists to hold the delegates.
  if (listening_ && HasRun()) User::GetDelegates().onStrengthChanged.Remove(this);
}

std::shared_ptr<StrengthPanel> StrengthPanel::Make() {
  auto panel = engine::detail::MakeUnbuilt<StrengthPanel>();
  // The panel is built from its own deep copy, so a change to the table in desc_ cannot reach the
  // one RequireUnit returned.
  UI::CreateEx(panel.get(), DeepCopy(RequireUnit(kLayoutUnit)));
  return panel;
}

void StrengthPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  // The season's decoration beneath the panel (the winter snow comes over it, after the build).
  UI::CreateFreeSkin(this, desc);
  timer_back_ = GUICreator::AddImage(this, "energy_timer_back_img",
                                     TableOrEmpty(desc, "energy_timer_back_img"));
  timer_lbl_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddLabel(this, "energy_timer_lbl", TableOrEmpty(desc, "energy_timer_lbl")));
  timer_lbl_->SetAlignment("CENTER|MIDDLE");
  engine::Image* frame = GUICreator::AddImage(this, "frame_img", TableOrEmpty(desc, "frame_img"));
  frame->SetMouseTransparent(true);
  bar_ = GUICreator::KeepAsField(
      *this, GUICreator::AddProgressBar(this, "progress_bar", TableOrEmpty(desc, "progress_bar")));
  engine::Image* icon =
      GUICreator::AddImage(this, "frame_strength_img", TableOrEmpty(desc, "frame_strength_img"));
  // The icon lets taps pass, so the help button can be reached through it.
  icon->SetMouseTransparent(true);
  progress_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "progress_lbl", TableOrEmpty(desc, "progress_lbl")));
  hint_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "hint_btn", TableOrEmpty(desc, "hint_btn"),
                 [this](engine::Widget*, const engine::Event&) { onHintButtonClick(); }));
  progress_lbl_->SetAlignment("CENTER|MIDDLE");
  progress_lbl_->SetMouseTransparent(true);
  // The timer only gets its handler here. Update fetches it by the same name without a null check,
  // so it must be added before the first Update.
  AddTimer(kTickTimer).SetHandler([this](engine::Timer&) { Update(); });
  restore_effect_ = GUICreator::KeepAsField(
      *this, GUICreator::AddEmitter(this, "restore_effect", TableOrEmpty(desc, "restore_effect")));
  buy_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "buy_btn", TableOrEmpty(desc, "buy_btn"),
                            [this](engine::Widget*, const engine::Event&) { onBuyButtonClick(); }));
  // A change of strength (a spent cost, a grant) refreshes the panel and runs the step, which
  // starts the count at once when strength fell below the cap.
  User::GetDelegates().onStrengthChanged.Add(this, [this] { Update(); });
  // Tells the destructor that there is a handler to remove; a panel that was never built has none.
  listening_ = true;
}

void StrengthPanel::Update() {
  const double cap = User::GetMaxStrengthValue();
  // Points due are granted before the value is compared with the cap. In the other order, a step
  // that fills the bar would still show the countdown and run another tick.
  if (User::RegenerateStrength() > 0) startFillEffect();
  engine::Timer& tick = *GetTimer(kTickTimer);
  if (User::GetStrengthValue() < cap) {
    timer_back_->Show();
    timer_lbl_->Show();
    timer_lbl_->SetText(Countdown(User::StrengthCountdownSeconds()));
    // The handler is Update itself, so each step below the cap asks for the next one in 1000 ms,
    // and the Stop in the other branch ends the chain.
    tick.Run(kTickMs);
  } else {
    timer_back_->Hide();
    timer_lbl_->Hide();
    tick.Stop();
  }
  Refresh();
}

void StrengthPanel::startFillEffect() {
  restore_effect_->Start();
  engine::PlaySound(kFillSound);
}

void StrengthPanel::onBuyButtonClick() {
  engine::Screen* screen = engine::ScreenOf(this);
  if (!screen || StrengthSmallShopDialog::IsOpenInstance(screen)) return;
  // A screen may lack the money container or its bank dialog; either way the strength shop still
  // opens.
  if (MoneyDialogContainer* money = MoneyDialogContainer::Of(screen))
    if (CommonMonetizationDialog* bank = money->monetization_dlg(); bank && bank->IsOpened())
      bank->Close();
  StrengthSmallShopDialog::OpenInstance(screen);
  engine::PlaySound(kClickSound);
}

void StrengthPanel::onHintButtonClick() {
  engine::Screen* screen = engine::ScreenOf(this);
  if (!screen) return;
  TutorialHintDialog::OpenHelpCard(screen, TableOrEmpty(desc_, "hint_dialog"));
}

void StrengthPanel::Refresh() {
  const double value = User::GetStrengthValue();
  const double cap = User::GetMaxStrengthValue();
  // The cap goes in before the value, so the bar does not receive a new value while it still has
  // an old maximum.
  bar_->SetMaxValue(cap);
  bar_->SetValue(value);
  const std::string text = WholeNumber(value) + "/" + WholeNumber(cap);
  progress_lbl_->SetText(text);
  const TableRef entry = TableOrEmpty(desc_, "progress_lbl");
  // The length counts the slash too. With a limit of 7, "95/100" has 6 characters and keeps the
  // normal font, while "100/100" has 7 and takes the small one. Without a limit in the layout, 1e9
  // keeps the normal font in use.
  const double min_len = LayoutFields::NumberAt(entry, "min_len_for_small_font", 1e9);
  const Value font = entry->Get(static_cast<double>(text.size()) < min_len ? "font" : "small_font");
  // If the layout names no font for this length, the label keeps the one it has.
  if (font.IsString()) progress_lbl_->SetFont(font.AsString());
}

}  // namespace qm
