// Holding a scene under its dialogs and the pause, the pause and exit buttons, the back key, the
// loss and return of the focus, and the bonus purchase opened from the scene.
//
// Every dialog that holds the scene is counted once, by itself, however often it announces its
// opening; the clock and the rest of the held set resume only when the last of them has closed.
#include <algorithm>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/system/display_settings.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/screens/ho/disable_ui_dialog.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_alarm.h"
#include "game/ui/screens/ho/ho_bonus_buy_dialog.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/screens/ho/ho_search_item_panel.h"
#include "game/ui/screens/ho/ho_timer_panel.h"
#include "game/ui/screens/results/ho_complete_dialog.h"
#include "game/ui/screens/results/ho_exit_confirm_dialog.h"

namespace qm {

namespace {

PauseDialog* PauseOf(const ScriptBaseScreen& screen) {
  return dynamic_cast<PauseDialog*>(screen.GetPauseDialog());
}

bool PauseOpenedNormally(const ScriptBaseScreen& screen) {
  const PauseDialog* pause = PauseOf(screen);
  return pause && pause->IsPauseDialogOpened();
}

bool PauseOpenedAnyWay(const ScriptBaseScreen& screen) {
  const PauseDialog* pause = PauseOf(screen);
  return pause && (pause->IsPauseDialogOpened() || pause->IsPauseDialogInstantOpened());
}

bool TutorialActive() {
  return User::isTutorialActive().value_or(false);
}

}  // namespace

// ---- holding and resuming

bool HiddenBaseScreen::IsHeld() const {
  return timer_ && timer_->IsPaused();
}

void HiddenBaseScreen::onDialogOpening(bool not_transform) {
  Hold(this, not_transform);
}

void HiddenBaseScreen::onDialogClose(bool not_transform, bool is_exit_confirm_dialog) {
  Release(this, not_transform, is_exit_confirm_dialog);
}

void HiddenBaseScreen::onDialogOpeningBy(const engine::Dialog& by, bool not_transform) {
  Hold(&by, not_transform);
}

void HiddenBaseScreen::onDialogCloseBy(const engine::Dialog& by, bool not_transform) {
  Release(&by, not_transform, false);
}

void HiddenBaseScreen::Hold(const void* holder, bool not_transform) {
  const bool first = holders_.empty();
  if (std::find(holders_.begin(), holders_.end(), holder) == holders_.end())
    holders_.push_back(holder);
  if (!first) {
    // Held already (by the pause or another dialog): only a picture still lit is hidden.
    if (!not_transform && !picture_hidden_) {
      startPauseTransform(true, false);
      LockScreen(false);
    }
    return;
  }
  engine::WriteLog("Entire timer paused");
  timer_->Pause();
  ho_alarm_->Stop();
  ho_timer_panel_->StopTimeEndEffect();
  PauseComboTimer(true);
  if (!not_transform) {
    startPauseTransform(true, false);
    // The opening dialog is modal and takes the taps itself; the lock, ordered above every
    // dialog of the scene, would swallow its buttons.
    LockScreen(false);
  }
  HoldBonusRings(true);
  ho_search_mode_cnt_->PauseIceMode(true);
}

void HiddenBaseScreen::Release(const void* holder, bool not_transform,
                               bool is_exit_confirm_dialog) {
  const auto it = std::find(holders_.begin(), holders_.end(), holder);
  // A dialog that never held the scene (the pause after an instant opening, a dialog a tester
  // opened) resumes nothing.
  if (it == holders_.end()) return;
  holders_.erase(it);
  // An ended visit's clock stays stopped: the result dialog's closing restarts nothing.
  if (visit_->HasEnded()) return;
  const bool exit_confirmed =
      is_exit_confirm_dialog && HOExitConfirmDialog::IsHOExitConfirmed(this);
  if (!holders_.empty() || DialogStackSize() > 0) {
    if (exit_confirmed) processManuallyFailed();
    return;
  }
  if (!timer_->IsPaused()) return;
  // Nothing holds the scene any more: a picture left dark by a holder comes back.
  if (!not_transform || picture_hidden_) startPauseTransform(false, false);
  timer_->Resume();
  PauseComboTimer(false);
  HoldBonusRings(false);
  ho_search_mode_cnt_->PauseIceMode(false);
  if (exit_confirmed) {
    processManuallyFailed();
  } else if (visit_->isCompleted()) {
    processCompleted();
  }
}

std::size_t HiddenBaseScreen::HoldCount() const {
  return holders_.size();
}

// ---- hiding and showing the picture

void HiddenBaseScreen::startPauseTransform(bool mode, bool instant) {
  if (mode) {
    LockScreen(true);
    if (!picture_hidden_) {
      // Remembered once: hidden twice, the second time would keep the off-screen aperture.
      prev_apperture_ = ho_search_mode_cnt_->GetFadedContainerAperture();
      ho_search_mode_cnt_->EnableTutorialFadeShift(true);
      ho_search_mode_cnt_->SetNightModeTarget(HOModeContainer::NightTarget::OFF_SCREEN);
      ho_search_mode_cnt_->FadeIn();
      picture_hidden_ = true;
    }
    if (si_panel_) {
      if (instant) {
        si_panel_->Close();
      } else {
        si_panel_->ShowView(false);
      }
    }
    return;
  }
  // Shown only when hidden: the aperture of a lit picture may have moved since it was remembered.
  if (!picture_hidden_) {
    LockScreen(false);
    return;
  }
  picture_hidden_ = false;
  ho_bottom_panel_->RestoreBonuses();
  ho_search_mode_cnt_->EnableTutorialFadeShift(false);
  const engine::Edges& a = prev_apperture_;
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

// ---- the pause and exit buttons and the back key

void HiddenBaseScreen::onPauseBtnClick() {
  if (visit_->IsTutorial() || visit_->isLastPieceMoving() || visit_->isCompleted()) return;
  PauseDialog* pause = PauseOf(*this);
  if (!pause) return;
  if (PauseOpenedAnyWay(*this)) {
    pause->onResumeButtonClick();
  } else {
    pause->Open();
    LockScreen(false);
    pause->SetShadingColor(Settings::HOShadingColor);
  }
  engine::PlaySound("all_button_click_snd");
}

void HiddenBaseScreen::UpdatePauseButton(bool is_pause_dialog_open) {
  if (ho_bottom_panel_) ho_bottom_panel_->UpdatePauseButton(is_pause_dialog_open);
}

void HiddenBaseScreen::onBackButtonClick() {
  if (visit_->IsTutorial()) return;
  if (PauseOpenedAnyWay(*this)) PauseOf(*this)->onResumeButtonClick();
  HOExitConfirmDialog::OpenInstance(this, false);
  engine::PlaySound("all_button_click_snd");
}

void HiddenBaseScreen::processBackPressed() {
  engine::Dialog* top = ScriptBaseDialog::GetTopDialogFromOpenedQueue();
  if (User::BackKeyFollowsTheTutorial()) {
    // During a tutorial stage only a dialog that allows the back key closes.
    if (ScriptBaseDialog::BackButtonCloseOf(top) != std::optional<bool>(true)) return;
    if (auto* cancel = dynamic_cast<BackKeyCancelDialog*>(top)) {
      cancel->OnCancelBtnClick(false);
    } else {
      top->Close();
    }
    return;
  }
  if (top) {
    if (auto* locked = dynamic_cast<BackKeyLockedDialog*>(top)) {
      locked->CloseIfNotLocked();
    } else {
      top->Close();
    }
    return;
  }
  PauseDialog* pause = PauseOf(*this);
  if (!pause || !pause->IsOpen()) {
    onPauseBtnClick();
  } else {
    pause->onResumeButtonClick();
  }
}

// ---- focus

void HiddenBaseScreen::onFocusLostAction() {
  PauseDialog* pause = PauseOf(*this);
  const bool may_pause = IsDialogQueueEmpty() && !IsConsoleOpened() &&
                         !visit_->isLastPieceMoving() && !visit_->isCompleted() && pause &&
                         !pause->IsOpen() && !TutorialActive();
  if (!may_pause) return;
  startPauseTransform(true, true);
  pause->InstantOpen();
  Pause(true);
  if (disable_ui_dlg_ && disable_ui_dlg_->IsOpen()) disable_ui_dlg_->InstantClose();
}

void HiddenBaseScreen::FocusGain() {
  ScriptBaseScreen::FocusGain();
  LockScreen(false);
  if (!HOCompleteDialog::IsInstanceOpened(this)) return;
  // The end of the visit ran already: the picture comes back, nothing is paid or opened again.
  if (visit_->isCompleted()) {
    startPauseTransform(false, false);
    processCompleted();
  } else if (visit_->isCanceled()) {
    startPauseTransform(false, false);
    processFailed();
  }
}

// ---- the bonus purchase

void HiddenBaseScreen::onNeedBonusPurchase(const std::optional<std::string>& bonus_id) {
  Assert(bonus_id.has_value() && !bonus_id->empty());
  // A pause opened at once (after a focus loss) ends; a pause opened normally stays under it.
  if (PauseDialog* pause = PauseOf(*this); pause && !PauseOpenedNormally(*this))
    pause->onResumeButtonClick();
  TimeEffect();
  if (!HOBonusBuyDialog::IsInstanceClosed(this)) return;
  // Its opening holds the scene.
  HOBonusBuyDialog::OpenInstance(this, bonus_id);
}

// ---- money

// The scene gets its money dialog container at its first shortfall.
void HiddenBaseScreen::onNotEnoughMoney(double lack) {
  visit_->AskedForMoney(false, lack);
  MoneyDialogContainer::Ensure(*this, GetDialogOrder(MoneyDialogContainer::kId))
      ->onNotEnoughMoney(lack);
}

void HiddenBaseScreen::onNotEnoughPremiumMoney(double lack) {
  visit_->AskedForMoney(true, lack);
  MoneyDialogContainer::Ensure(*this, GetDialogOrder(MoneyDialogContainer::kId))
      ->onNotEnoughPremiumMoney(lack);
}

MoneyDialogContainer* HiddenBaseScreen::OwnMoneyDialogContainer() {
  return MoneyDialogContainer::Of(this);
}

}  // namespace qm
