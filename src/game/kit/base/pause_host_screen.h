// What the pause dialog and the scene and mini-game dialogs ask of the current screen when they
// open and close: stop and restart its clock, show the pause button's state, animate the view
// into or out of pause. Found on the current screen with dynamic_cast.
#pragma once

namespace qm::engine {
class Dialog;
}

namespace qm {

class PauseHostScreen {
 public:
  virtual ~PauseHostScreen() = default;
  virtual void onDialogOpening() = 0;
  virtual void onDialogClose() = 0;
  // The same from a dialog that names itself: a screen that counts what holds it counts each
  // dialog once, however often it announces itself, and resumes when the last one has closed.
  // `not_transform`: the picture stays as it is.
  virtual void onDialogOpeningBy(const engine::Dialog& /*by*/, bool /*not_transform*/) {
    onDialogOpening();
  }
  virtual void onDialogCloseBy(const engine::Dialog& /*by*/, bool /*not_transform*/) {
    onDialogClose();
  }
  // True when the pause dialog opens (or opens at once), false when it closes.
  virtual void UpdatePauseButton(bool paused) = 0;
  // The pause dialog's resume after an instant open: mode false, instant true.
  virtual void startPauseTransform(bool mode, bool instant) = 0;
};

}  // namespace qm
