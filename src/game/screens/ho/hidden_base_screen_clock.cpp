// The scene's clock: the search time counted down in 50 ms ticks, the display, the play time,
// the end of the time, and buying time.
#include <cmath>

#include "engine/audio.h"
#include "engine/html_log.h"
#include "game/dialogs/pause_dialog.h"
#include "game/screens/ho/hidden_base_screen.h"
#include "game/screens/ho/ho_alarm.h"
#include "game/screens/ho/ho_bottom_panel.h"
#include "game/screens/ho/ho_scene_links.h"
#include "game/screens/ho/ho_timer_panel.h"
#include "game/screens/results/ho_time_up_dialog.h"
#include "game/user/user_locations.h"

namespace qm {

namespace {

constexpr double kDisplayTickSeconds = 0.05;

}  // namespace

void HiddenBaseScreen::ArmClock(double ms) {
  timer_->Run(ms);
}

void HiddenBaseScreen::onEntireTimeElapsed(double elapsed_ms) {
  // A tick that reports no elapsed time counts as the nominal 0.05 s, so the clock still moves.
  const double dt = elapsed_ms > 0 ? elapsed_ms / 1000 : TimerDelta / 1000;
  // Tries the hint only on ticks that cross a whole second (30.02 to 29.97 floors 30 to 29), and
  // stops trying once the hint is missing or DoActivate returns false.
  if (support_show_hint_ &&
      std::floor(search_time_) != std::floor(search_time_ - dt)) {
    Bonus* hint = ho_bottom_panel_->GetBonusManager().FindBonus(std::string(GameBonusId::HINT));
    support_show_hint_ = hint != nullptr && hint->DoActivate();
  }
  search_time_ -= dt;
  if (ho_alarm_->Initialize()) ho_timer_panel_->StartTimeEndEffect();
  // Clamping the last step (0.03 - 0.05 = -0.02) to exactly 0 is what lets the equality test below
  // detect the end.
  if (search_time_ < 0) search_time_ = 0;
  updateEntireTimer();
  ho_bottom_panel_->UpdateBonusManager(dt);
  ho_bottom_panel_->ManageHoBonusAdviser(search_time_);
  // Each tick arms the next one; at zero nothing is armed here, so the countdown stops.
  if (search_time_ != 0) {
    ArmClock(TimerDelta);
    return;
  }
  onEntireTimeElapsedSaveData(true);
  HOTimeUpDialog::OpenInstance(this, true);
}

void HiddenBaseScreen::updateEntireTimer() {
  double minutes = std::floor(search_time_ / 60);
  double seconds = std::fmod(search_time_, 60);
  // A negative search time floors to -1 minutes or less, and is shown as 0:00.
  if (minutes < 0) {
    minutes = 0;
    seconds = 0;
  }
  ho_timer_panel_->SetTime(minutes, seconds);
  // Play time grows by a fixed step per call, not by the measured time.
  IncreasePlayTime(kDisplayTickSeconds);
}

void HiddenBaseScreen::onEntireTimeElapsedSaveData(bool is_time_elapsed) {
  // -1 marks a clock that ran out; otherwise the seconds left are stored.
  User::GetLocationData(GetId())->Set("search_time", is_time_elapsed ? -1.0 : search_time_);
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
