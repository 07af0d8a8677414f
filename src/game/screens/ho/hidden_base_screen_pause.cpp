// Holding a scene under its dialogs and the pause, the pause and exit buttons, the back key and
// the loss and return of the focus.
#include "engine/audio.h"
#include "engine/html_log.h"
#include "game/dialogs/pause_dialog.h"
#include "game/screens/ho/disable_ui_dialog.h"
#include "game/screens/ho/hidden_base_screen.h"
#include "game/screens/ho/ho_alarm.h"
#include "game/screens/ho/ho_bottom_panel.h"
#include "game/screens/ho/ho_mode_container.h"
#include "game/screens/ho/ho_scene_links.h"
#include "game/screens/ho/ho_search_item_panel.h"
#include "game/screens/ho/ho_timer_panel.h"
#include "game/screens/results/ho_complete_dialog.h"
#include "game/screens/results/ho_exit_confirm_dialog.h"
#include "game/system/display_settings.h"
#include "game/user/user_tutorial.h"

namespace qm {

namespace {

// Holds and releases the scene around its dialogs, the pause and the loss of focus. A hold pauses
// the scene timer, the combo timer and the ice, fades the picture and hides the item panel; a
// release undoes this. The paused state of the timer is the sign that a release is due, so a
// dialog's closing does nothing if the timer is running. An ending that came up during a hold is
// picked up on release.
PauseDialog* PauseOf(const ScriptBaseScreen& screen) {
  return dynamic_cast<PauseDialog*>(screen.GetPauseDialog());
}

}  // namespace

bool HiddenBaseScreen::IsHeld() const {
  return timer_ && timer_->IsPaused();
}

// While the pause dialog is open the scene is held already, so a further dialog on top of it
// changes nothing.
void HiddenBaseScreen::onDialogOpening(bool not_transform) {
  PauseDialog* pause = PauseOf(*this);
  if (pause && pause->IsPauseDialogOpened()) return;
  engine::WriteLog("Entire timer paused");
  timer_->Pause();
  ho_alarm_->Stop();
  ho_timer_panel_->StopTimeEndEffect();
  HOSceneLinks::Get().ComboPauseTimer(this, true);
  if (!not_transform) {
    startPauseTransform(true, false);
    // The opening dialog is modal and takes the taps itself; the lock, ordered above every
    // dialog of the scene, would swallow its buttons.
    LockScreen(false);
  }
  ho_search_mode_cnt_->PauseIceMode(true);
}

// The scene is released only when the last dialog has gone and the pause is not open. A confirmed
// exit is the exception and ends the visit even with other dialogs still stacked.
void HiddenBaseScreen::onDialogClose(bool not_transform, bool is_exit_confirm_dialog) {
  PauseDialog* pause = PauseOf(*this);
  const bool exit_confirmed =
      is_exit_confirm_dialog && HOExitConfirmDialog::IsHOExitConfirmed(this);
  if ((pause && pause->IsPauseDialogOpened()) || DialogStackSize() > 0) {
    if (exit_confirmed) processManuallyFailed();
    return;
  }
  if (!timer_->IsPaused()) return;
  if (!not_transform) startPauseTransform(false, false);
  timer_->Resume();
  HOSceneLinks::Get().ComboPauseTimer(this, false);
  ho_search_mode_cnt_->PauseIceMode(false);
  if (exit_confirmed) {
    processManuallyFailed();
  } else if (isCompleted()) {
    // The last item may have finished its flight during the hold, with nobody free to process the
    // completion. This test catches it.
    processCompleted();
  }
}

// Calls come in pairs, true and then false. The instant flag affects only how the item panel goes
// and returns.
void HiddenBaseScreen::startPauseTransform(bool mode, bool instant) {
  if (mode) {
    LockScreen(true);
    // Read before the fade changes it. A second call with true before the matching false would
    // overwrite the aperture to be restored.
    prev_apperture_ = ho_search_mode_cnt_->GetFadedContainerAperture();
    ho_search_mode_cnt_->EnableTutorialFadeShift(true);
    ho_search_mode_cnt_->SetNightModeTarget(HOModeContainer::NightTarget::OFF_SCREEN);
    ho_search_mode_cnt_->FadeIn();
    if (si_panel_) {
      if (instant) {
        si_panel_->Close();
      } else {
        si_panel_->ShowView(false);
      }
    }
    return;
  }
  ho_bottom_panel_->RestoreBonuses();
  ho_search_mode_cnt_->EnableTutorialFadeShift(false);
  const engine::Edges& a = prev_apperture_;
  // The saved edges are turned into a position and a size: left 100 and right 900 give x 100 and
  // width 800.
  ho_search_mode_cnt_->SetFadedContainerAperture(a.left, a.top, a.right - a.left, a.bottom - a.top);
  ho_search_mode_cnt_->FadeOut();
  if (si_panel_) {
    if (instant) {
      si_panel_->Open();
    } else {
      si_panel_->ShowView(true);
    }
  }
  LockScreen(false);
}

void HiddenBaseScreen::LockScreen(bool b_lock) {
  if (!touch_lock_) return;
  if (b_lock) {
    touch_lock_->InstantOpen();
  } else {
    touch_lock_->InstantClose();
  }
}

bool HiddenBaseScreen::IsLockScreen() const {
  return touch_lock_ && touch_lock_->IsOpen();
}

// Does nothing in a tutorial, while the last piece is in flight or after completion, so a pause
// cannot come between the final find and the ending. Otherwise the button toggles the pause.
void HiddenBaseScreen::onPauseBtnClick() {
  if (IsTutorial() || isLastPieceMoving() || isCompleted()) return;
  PauseDialog* pause = PauseOf(*this);
  if (!pause) return;
  if (pause->IsPauseDialogOpened() || pause->IsPauseDialogInstantOpened()) {
    pause->onResumeButtonClick();
  } else {
    pause->Open();
    // Opening may have put the touch lock on, which would keep taps from the pause dialog's own
    // buttons.
    LockScreen(false);
    pause->SetShadingColor(Settings::HOShadingColor);
  }
  engine::PlaySound("all_button_click_snd");
}

void HiddenBaseScreen::UpdatePauseButton(bool is_pause_dialog_open) {
  if (ho_bottom_panel_) ho_bottom_panel_->UpdatePauseButton(is_pause_dialog_open);
}

// An open pause gives way to the exit question. The answer comes back through onDialogClose, which
// ends the visit if the exit is confirmed.
void HiddenBaseScreen::onBackButtonClick() {
  if (IsTutorial()) return;
  PauseDialog* pause = PauseOf(*this);
  if (pause && (pause->IsPauseDialogOpened() || pause->IsPauseDialogInstantOpened()))
    pause->onResumeButtonClick();
  HOExitConfirmDialog::OpenInstance(this, false);
  engine::PlaySound("all_button_click_snd");
}

// Acts as a toggle of the pause, and never leaves the scene by itself.
void HiddenBaseScreen::processBackPressed() {
  PauseDialog* pause = PauseOf(*this);
  if (User::isTutorialActive().value_or(false)) return;
  if (!pause || !pause->IsOpen()) {
    onPauseBtnClick();
  } else {
    pause->onResumeButtonClick();
  }
}

// Pauses only if nothing else has the screen: no queued dialog, console, tutorial, last piece in
// flight or finished visit.
void HiddenBaseScreen::onFocusLostAction() {
  PauseDialog* pause = PauseOf(*this);
  const bool may_pause = IsDialogQueueEmpty() && !IsConsoleOpened() && !isLastPieceMoving() &&
                         !isCompleted() && pause && !pause->IsOpen() &&
                         !User::isTutorialActive().value_or(false);
  if (!may_pause) return;
  // The scene is faded and its panel closed at once, before the pause dialog appears, because no
  // animation is waited for here.
  startPauseTransform(true, true);
  pause->InstantOpen();
  Pause(true);
  if (disable_ui_dlg_ && disable_ui_dlg_->IsOpen()) disable_ui_dlg_->InstantClose();
}

// The touch lock is released on every return of focus. Completion is tested before cancellation,
// so a visit that is both counts as won; one that has ended already only adds a log line.
void HiddenBaseScreen::FocusGain() {
  ScriptBaseScreen::FocusGain();
  LockScreen(false);
  if (!HOCompleteDialog::IsInstanceOpened(this)) return;
  if (isCompleted()) {
    startPauseTransform(false, false);
    processCompleted();
  } else if (isCanceled()) {
    startPauseTransform(false, false);
    processFailed();
  }
}

}  // namespace qm
