// What the pause dialog and the scene and mini-game dialogs ask of the current screen when they
// open and close: stop and restart its clock, show the pause button's state, animate the view
// into or out of pause. Found on the current screen with dynamic_cast.
#pragma once

namespace qm {

class PauseHostScreen {
 public:
  virtual ~PauseHostScreen() = default;
  virtual void onDialogOpening() = 0;
  virtual void onDialogClose() = 0;
  // True when the pause dialog opens (or opens at once), false when it closes.
  virtual void UpdatePauseButton(bool paused) = 0;
  // The pause dialog's resume after an instant open: mode false, instant true.
  virtual void startPauseTransform(bool mode, bool instant) = 0;
};

}  // namespace qm
