// The pause dialog of the playing screens: a non-modal shaded dialog that fades in and out over a
// quarter second and tells the current screen when it opens and closes, so that the screen stops
// and restarts its clock and shows its pause button's state. Its volume sliders and buttons are
// not built yet.
#pragma once

#include "engine/dialog.h"

namespace qm {

class PauseDialog : public engine::Dialog {
 public:
  static constexpr const char* kId = "pause_dlg";
  static constexpr double kFadeMs = 250;

  PauseDialog();

  // Shown at once (the scene's focus loss): the pause button shows the pause.
  void InstantOpen() override;
  // Closes the dialog and lets the screen run again; after an instant open the screen animates
  // its view out of pause.
  void Resume();

 protected:
  void OnOpening() override;
  void OnClosing() override;

 private:
  bool opened_at_once_ = false;
};

}  // namespace qm
