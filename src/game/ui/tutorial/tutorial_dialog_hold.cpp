// The screen held under a tutorial dialog.
#include "game/ui/tutorial/tutorial_dialog_hold.h"

#include "engine/screen.h"
#include "game/kit/base/pause_host_screen.h"

namespace qm::Tutorial {

// Passes a dialog's opening and closed events on to its screen, if that is a pause host. The
// screen is looked up once, during the call, so the dialog must already be on it; the listeners
// are bound to the dialog's lifetime.
void HoldScreenWhileOpen(engine::Dialog& dialog) {
  auto* host = dynamic_cast<PauseHostScreen*>(dialog.GetScreen());
  if (!host) return;
  engine::Dialog* self = &dialog;
  dialog.AddListener(
      engine::kEventDialogOpening,
      [host, self](const engine::Event&) { host->onDialogOpeningBy(*self, false); },
      &dialog.lifetime());
  dialog.AddListener(
      engine::kEventDialogClosed,
      [host, self](const engine::Event&) { host->onDialogCloseBy(*self, false); },
      &dialog.lifetime());
}

}  // namespace qm::Tutorial
