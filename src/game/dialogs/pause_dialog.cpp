// The pause dialog of the playing screens.
#include "game/dialogs/pause_dialog.h"

#include "engine/screen.h"
#include "game/base/pause_host_screen.h"

namespace qm {

namespace {
// Keeps the current screen in step with the pause dialog. Opening and closing report to the screen
// through Host, which gives null when the screen is not a PauseHostScreen, and the report is then
// skipped.
PauseHostScreen* Host() {
  return dynamic_cast<PauseHostScreen*>(engine::CurrentScreen());
}
}  // namespace

PauseDialog::PauseDialog() : Dialog(kId) {
  SetModal(false);
  RenderShading(true);
  SetOpenTransform(AlphaFrames(0, 1, kFadeMs));
  SetCloseTransform(AlphaFrames(1, 0, kFadeMs));
}

void PauseDialog::InstantOpen() {
  Dialog::InstantOpen();
  // Set after the base call, so that an OnOpening run within it could not clear the flag.
  opened_at_once_ = true;
  if (PauseHostScreen* host = Host()) host->UpdatePauseButton(true);
}

void PauseDialog::Resume() {
  // Taken and cleared first, so one instant open leads to at most one animated resume.
  const bool at_once = opened_at_once_;
  opened_at_once_ = false;
  Close();
  if (engine::Screen* screen = engine::CurrentScreen()) screen->Pause(false);
  if (at_once)
    if (PauseHostScreen* host = Host()) host->startPauseTransform(false, true);
}

void PauseDialog::OnOpening() {
  Dialog::OnOpening();
  opened_at_once_ = false;
  if (PauseHostScreen* host = Host()) {
    host->UpdatePauseButton(true);
    host->onDialogOpening();
  }
}

void PauseDialog::OnClosing() {
  Dialog::OnClosing();
  if (PauseHostScreen* host = Host()) {
    host->UpdatePauseButton(false);
    host->onDialogClose();
  }
}

}  // namespace qm
