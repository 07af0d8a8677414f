// The mini-game's activity under dialogs and the pause, the pause and exit buttons, the back key
// and the loss of focus. Holding the game and resuming it are idempotent: a dialog's second notice
// changes nothing.
#include "engine/audio.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/screens/puzzles/puzzle_moves_top_panel.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/screens/puzzles/pzl_exit_confirm_dialog.h"

namespace qm {

namespace {

// The result is null when the screen has no pause dialog and also when its dialog is of another
// type, so callers test it before use. ResumeFromPause may skip the test because IsPauseOpen has
// just made it.
PauseDialog* PauseOf(const ScriptBaseScreen& screen) {
  return dynamic_cast<PauseDialog*>(screen.GetPauseDialog());
}

}  // namespace

// Both ways of opening count: the pause button uses Open, while a loss of focus goes through
// InstantOpen.
bool PuzzleScreen::IsPauseOpen() const {
  const PauseDialog* pause = PauseOf(*this);
  return pause && (pause->IsPauseDialogOpened() || pause->IsPauseDialogInstantOpened());
}

// Returns whether there was a pause to resume, which lets onPauseBtnClick use it as a toggle.
bool PuzzleScreen::ResumeFromPause() {
  if (!IsPauseOpen()) return false;
  PauseOf(*this)->onResumeButtonClick();
  return true;
}

// ---- activity

void PuzzleScreen::PauseAllTimers() {
  doPauseAllTimers();
  game_->StopQuantumClock();
  top_panel_->PauseTimer();
}

void PuzzleScreen::ResumeAllTimers() {
  doResumeAllTimers();
  game_->ResumeQuantumClock();
  top_panel_->ResumeTimer();
}

void PuzzleScreen::onDialogOpening() {
  // The pause test comes first, so under an open pause Hold is not even tried. Timers stop only
  // when Hold reports a change, which keeps each stop paired with one resume.
  if (IsPauseOpen() || !game_->Hold()) return;
  PauseAllTimers();
  top_panel_->StopTimeEndEffects();
}

void PuzzleScreen::onDialogClose() {
  // A dialog that closes over an open pause must not set the game going, so the hold is kept until
  // a later call finds the pause gone.
  if (IsPauseOpen() || !game_->Release()) return;
  ResumeAllTimers();
  top_panel_->UpdateTimeEndEffects();
}

void PuzzleScreen::StopActivity() {
  doOnDialogOpening();
  onDialogOpening();
}

void PuzzleScreen::StartActivity() {
  doOnDialogClosed();
  onDialogClose();
}

// ---- the pause

void PuzzleScreen::StartPause() {
  if (IsPauseOpen()) return;
  // A dialog may already hold the game; then only the timers are skipped and the pause still
  // opens. The hold has to precede InstantOpen, because onDialogOpening does nothing once the
  // pause is open.
  if (game_->Hold()) {
    PauseAllTimers();
    top_panel_->StopTimeEndEffects();
  }
  if (engine::Dialog* pause = GetPauseDialog()) pause->InstantOpen();
}

void PuzzleScreen::UpdatePauseButton(bool is_open) {
  if (!pause_btn_) return;
  if (is_open) {
    pause_btn_->SetSprites("scn_interface_bottom_play_spr", "scn_interface_bottom_play_over_spr",
                           "scn_interface_bottom_play_down_spr", "scn_interface_bottom_play_spr",
                           "scn_interface_bottom_play_spr");
  } else {
    pause_btn_->SetSprites("scn_interface_bottom_pause_spr", "scn_interface_bottom_pause_over_spr",
                           "scn_interface_bottom_pause_down_spr", "scn_interface_bottom_pause_spr",
                           "scn_interface_bottom_pause_spr");
  }
}

void PuzzleScreen::onPauseBtnClick() {
  if (!ResumeFromPause())
    if (engine::Dialog* pause = GetPauseDialog()) pause->Open();
  engine::PlaySound(kClickSound);
}

// ---- the exit

void PuzzleScreen::onBackBtnClick() {
  PzlExitConfirmDialog::OpenInstance(
      this, [this] { setPuzzleFailed(); },
      [this] {
        if (game_->failed()) OnFailed();
      });
  engine::PlaySound(kClickSound);
}

// ---- the back key and focus

void PuzzleScreen::processBackPressed() {
  engine::Dialog* top = ScriptBaseDialog::GetTopDialogFromOpenedQueue();
  // In this mode the key never opens the pause: without a dialog it does nothing, and a
  // BackKeyOkDialog gets its OK pressed instead of being closed.
  if (User::BackKeyFollowsTheTutorial()) {
    if (!top) return;
    if (auto* ok = dynamic_cast<BackKeyOkDialog*>(top))
      ok->onOkBtnClick(true);
    else
      top->Close();
    return;
  }
  if (top) {
    top->Close();
    return;
  }
  if (IsDialogQueueEmpty()) onPauseBtnClick();
}

void PuzzleScreen::onFocusLostAction() {
  if (User::isTutorialActive().value_or(false) || IsSolved()) return;
  // StartPause rather than onPauseBtnClick, since the button's toggle would resume a pause that is
  // already open.
  if (IsDialogQueueEmpty()) StartPause();
}

}  // namespace qm
