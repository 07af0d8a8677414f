// The scene's clock: the search time counted down in 50 ms ticks, the display, the play time,
// the end of the time, and buying time.
#include <cmath>

#include "engine/audio.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_alarm.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/screens/ho/ho_timer_panel.h"
#include "game/ui/screens/results/ho_time_up_dialog.h"

namespace qm {

namespace {

constexpr double kDisplayTickSeconds = 0.05;

}  // namespace

void HiddenBaseScreen::ArmClock(double ms) {
  timer_->Run(ms);
}

void HiddenBaseScreen::onEntireTimeElapsed(double elapsed_ms) {
  const double dt = HOVisit::TickSeconds(elapsed_ms);
  const double search_time = visit_->getScreenSearchTime();
  if (support_show_hint_ && std::floor(search_time) != std::floor(search_time - dt)) {
    Bonus* hint = ho_bottom_panel_->GetBonusManager().FindBonus(std::string(GameBonusId::HINT));
    support_show_hint_ = hint != nullptr && hint->DoActivate();
  }
  visit_->SpendSearchTime(dt);
  // The alarm hears the time of the tick before it is held at 0.
  if (ho_alarm_->Initialize()) ho_timer_panel_->StartTimeEndEffect();
  const bool time_left = visit_->ClampSearchTime();
  updateEntireTimer();
  ho_bottom_panel_->UpdateBonusManager(dt);
  ho_bottom_panel_->ManageHoBonusAdviser(visit_->getScreenSearchTime());
  if (time_left) {
    ArmClock(HOVisit::TimerDelta);
    return;
  }
  visit_->StoreSearchTime(true);
  HOTimeUpDialog::OpenInstance(this, true);
}

void HiddenBaseScreen::updateEntireTimer() {
  const double search_time = visit_->getScreenSearchTime();
  double minutes = std::floor(search_time / 60);
  double seconds = std::fmod(search_time, 60);
  if (minutes < 0) {
    minutes = 0;
    seconds = 0;
  }
  ho_timer_panel_->SetTime(minutes, seconds);
  visit_->IncreasePlayTime(kDisplayTickSeconds);
}

void HiddenBaseScreen::onBuyTimeBtnClick() {
  auto* pause = dynamic_cast<PauseDialog*>(GetPauseDialog());
  if (pause && !pause->IsOpen()) pause->onResumeButtonClick();
  // Held by the dialog it opens, which its own opening notice counts once.
  onDialogOpeningBy(*HOTimeUpDialog::OpenInstance(this, false), false);
  engine::PlaySound("all_button_click_snd");
}

void HiddenBaseScreen::OnAddTimeEffectMovingCompleted() {
  ho_timer_panel_->FirePanelEffect();
}

}  // namespace qm
