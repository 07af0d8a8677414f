// The parts both differences kinds share.
#include "game/ui/screens/puzzles/diff_screen_base.h"

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"

namespace qm {

using LayoutFields::TableOrEmpty;

// The derived screens may extend this order table; the key is the same id that CreateCommonParts
// gives its blocking button and looks up for the button's depth.
std::map<std::string, int, std::less<>> DiffScreenBase::KindDialogsOrder() const {
  return {{"ui_disabled", kUiDisabledOrder}};
}

// Builds in an order the rest relies on: the labels must exist before the counter is written, and
// the derived screen's model must already answer the two virtual count getters, because
// UpdateInterface calls them from here.
void DiffScreenBase::CreateCommonParts(const TableRef& desc, double emitter_scale) {
  found_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "found_lbl", TableOrEmpty(desc, "found_lbl")));
  found_lbl_->SetText(GetString("found_diff_lbl"));
  game_result_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "game_result_lbl", TableOrEmpty(desc, "game_result_lbl")));
  // The count stands beside the pause button, which keeps clear of a notch on the left.
  const double left = UI::GetSafeAreaMargins().left;
  found_lbl_->Move(left, 0);
  game_result_lbl_->Move(left, 0);
  UpdateInterface();
  // The index gives both the widget id and the layout key: i = 0 makes "final_effect_01", i = 1
  // makes "final_effect_02".
  for (int i = 0; i < 2; ++i) {
    const std::string id = "final_effect_0" + std::to_string(i + 1);
    auto emitter = engine::Make<engine::ParticleEmitter>(id);
    const engine::Point at = UI::MakePointWithAlignment(TableOrEmpty(desc, id)->RawGet("pos"));
    emitter->SetPosition(at.x, at.y);
    emitter->SetScale(emitter_scale);
    final_effects_[i] = puzzle_back_cnt()->Attach(emitter);
  }
  complete_effect_timer_ = &AddTimer("complete_effect_timer");
  // First stage of the completion. It arms the second timer before it returns, so
  // IsCompletionRunning stays true across the handover.
  complete_effect_timer_->SetHandler([this](engine::Timer&) {
    doOnSolve();
    engine::PlaySound(kCompleteSound);
    complete_delay_timer_->Run(CompleteDelay[1]);
  });
  complete_delay_timer_ = &AddTimer("complete_delay_timer");
  // Second stage, 4000 ms after CheckSolve armed the first. The qualified call goes straight to
  // the base's solve, past any override.
  complete_delay_timer_->SetHandler([this](engine::Timer&) {
    for (engine::ParticleEmitter* e : final_effects_) e->Stop();
    PuzzleScreen::onSolve();
  });
  auto blocker = engine::Make<engine::Button>("ui_disabled");
  blocker->SetRect({0, 0, engine::Display().logical_width, engine::Display().logical_height});
  blocker->SetZ(GetDialogOrder("ui_disabled"));
  blocker->Hide();
  ui_disabled_ = Attach(blocker);
}

// An unsolved board takes away the "ui_disabled" button but leaves the lock button as it was; a
// solved one puts up both.
void DiffScreenBase::CheckSolve() {
  if (!IsSolved()) {
    UIdisabled(false);
    return;
  }
  LockPuzzleUI(true);
  UIdisabled(true);
  // Each state change of a piece checks again: the completion runs from the last one, once.
  if (!complete_delay_timer_->IsArmed()) complete_effect_timer_->Run(CompleteDelay[0]);
}

bool DiffScreenBase::IsCompletionRunning() const {
  return complete_effect_timer_->IsArmed() || complete_delay_timer_->IsArmed();
}

// Each emitter is stopped first, so a repeated call plays from the beginning. Without a
// `final_particle` the emitters restart with whatever effect they already hold.
void DiffScreenBase::StartCompletionEffects() {
  const std::optional<std::string> particle = PuzzleData::Text(Data()->RawGet("final_particle"));
  for (engine::ParticleEmitter* e : final_effects_) {
    e->Stop();
    if (particle) e->SetEffect(*particle, false);
    e->Start();
  }
}

// Every miss gets an emitter of its own, so a quick second miss does not cut short the first one's
// particles.
void DiffScreenBase::ShowWrongClick(engine::Point at) {
  auto emitter = engine::Make<engine::ParticleEmitter>("wrong_click_emitter");
  emitter->SetEffect(kWrongEffect, false);
  emitter->SetPosition(at.x, at.y);
  Attach(emitter)->Start();
}

// The argument must hold a value: an empty optional trips the assertion before it is read.
void DiffScreenBase::LockPuzzleUI(std::optional<bool> lock) {
  Assert(lock.has_value());
  if (*lock)
    lock_btn()->Show();
  else
    lock_btn()->Hide();
}

void DiffScreenBase::UIdisabled(bool flag) {
  // The button is made last in CreateCommonParts, so a call before that does nothing.
  if (!ui_disabled_) return;
  if (flag)
    ui_disabled_->Show();
  else
    ui_disabled_->Hide();
}

// The two blocks are independent, and either one alone is enough. Before the button exists, the
// lock alone decides.
bool DiffScreenBase::IsTapBlocked() const {
  return (ui_disabled_ && ui_disabled_->IsVisible()) || lock_btn()->IsVisible();
}

void DiffScreenBase::UpdateInterface() {
  if (game_result_lbl_)
    game_result_lbl_->SetText(SafeFormat(GetString("puzzle_result_lbl"),
                                         static_cast<int64_t>(getFoundItemsCount()),
                                         static_cast<int64_t>(getSearchItemsCount())));
}

}  // namespace qm
