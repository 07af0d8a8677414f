// The failure dialog of a mini-game.
#include "game/ui/screens/puzzles/puzzle_failed_dialog.h"

#include "core/error.h"
#include "engine/audio.h"
#include "game/profile/user/user_puzzles.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/screens/results/location_complete_reward_object.h"
#include "game/ui/screens/results/location_mastering_widgets.h"

namespace qm {

// Presents a mini-game that ended without success, using the widgets of the shared result dialog.
// Opening stops the screen's activity, clears the misclicks and puts zeros into every award;
// closing has the game settle the failure. The screen must be set before the dialog opens, which
// OpenInstance sees to.
PuzzleFailedDialog::PuzzleFailedDialog(std::string id)
    : PuzzleResultDialog(std::move(id), kLayoutUnit, "puzzle_fail_ok_btn",
                         "ho_complete_failure_lbl", "puzzle_failed_dlg") {}

PuzzleFailedDialog* PuzzleFailedDialog::OpenInstance(PuzzleScreen* screen) {
  Assert(screen != nullptr);
  // Must be asked before CreateInstance, as it tells a new dialog, which still needs its screen,
  // from one made earlier.
  const bool made = screen->GetField(Key()) == nullptr;
  PuzzleFailedDialog* dialog = CreateInstance(screen);
  if (made) dialog->SetScreen(screen);
  dialog->Open();
  return dialog;
}

void PuzzleFailedDialog::SupportOpenInstance(engine::Screen& shown) {
  if (auto* screen = dynamic_cast<PuzzleScreen*>(&shown))
    OpenInstance(screen);
  else
    ShowNoSupportOpenInstance();
}

void PuzzleFailedDialog::OnOpening() {
  engine::PlaySound("scene_complete_fail_snd");
  PuzzleResultDialog::OnOpening();
  Assert(screen_ != nullptr, "[puzzle] the failure opened without its screen");
  screen_->StopActivity();
  ShowLocation();
  User::SetPuzzleNumberOfMisclicks(location_id_, 0);
  progress_bar_->Initialize();
  // The zeros are written out because a reused dialog would otherwise rely on what its reward
  // widget held before; they must precede Initialize.
  reward_->SetLevelCompleteAwardProfit(0, 0);
  reward_->SetBonusAwardProfit(0, 0);
  reward_->SetComboAwardProfit(0, 0, 0);
  reward_->Initialize();
  not_found_item_lbl_->Show();
}

void PuzzleFailedDialog::OnClosing() {
  PuzzleResultDialog::OnClosing();
  if (screen_) screen_->Game().SettleFailure();
}

}  // namespace qm
