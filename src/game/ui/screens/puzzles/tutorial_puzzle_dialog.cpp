// The first-time explanation of a mini-game.
#include "game/ui/screens/puzzles/tutorial_puzzle_dialog.h"

#include "engine/audio.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm {

namespace {

// Shows a mini-game's explanation over its screen and keeps the game still meanwhile. Opening
// looks the texts up by the screen's id and the puzzle's text variant, stops the puzzle's activity
// and takes the tutorial hold; closing starts the activity again on one condition and gives the
// hold back.
PuzzleScreen* PuzzleOf(engine::Screen* screen) {
  return dynamic_cast<PuzzleScreen*>(screen);
}

}  // namespace

TutorialPuzzleDialog::TutorialPuzzleDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
}

void TutorialPuzzleDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(DeepCopy(RequireUnit(kLayoutUnit)), [this](engine::Dialog&) { onOkButtonClick(); });
}

void TutorialPuzzleDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  parts_ = TutorialTextBox::Build(*this, desc, {kBackgroundId}, [this] { onOkButtonClick(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void TutorialPuzzleDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::Screen* screen = GetScreen();
  const std::string id = screen ? screen->GetId() : std::string();
  PuzzleScreen* puzzle = PuzzleOf(screen);
  const std::string variant = puzzle ? puzzle->TextVariant() : std::string();
  // Without a screen the id is empty and the box gets no texts.
  if (!id.empty()) {
    TutorialTextBox::Show(parts_, CommonLocations::GetLocationName(id),
                          CommonLocations::GetTutorialInfo(id, variant),
                          CommonLocations::GetTutorialHint(id, variant));
  }
  if (puzzle) puzzle->StopActivity();
  User::HoldTutorialActive(shared_from_this());
}

void TutorialPuzzleDialog::onOkButtonClick() {
  // A repeated OK while the dialog is closing is dropped, so one tap gives one sound and one
  // Close.
  if (!IsOpen() || GetViewState() == engine::ViewState::Closing) return;
  engine::PlaySound("all_button_click_snd");
  Close();
}

void TutorialPuzzleDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // Until the buy-moves tour is recorded the activity stays stopped here; the hints dialog's
  // OnClosing starts it after its last step.
  if (User::getPuzzleBuyMovesTutorialDialogStatus())
    if (PuzzleScreen* puzzle = PuzzleOf(GetScreen())) puzzle->StartActivity();
  User::ReleaseTutorialActive(static_cast<engine::Widget*>(this));
}

}  // namespace qm
