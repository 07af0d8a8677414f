// The shared parts of the dialog-module pattern.
#include "game/kit/base/dialog_instance.h"

#include "game/kit/base/script_base_screen.h"

namespace qm {

int DialogOrderOn(engine::Screen* screen, std::string_view dialog_id) {
  // The cast gives null for a null screen as well as for one without DialogHostScreen, so both get
  // order 1.
  if (auto* host = dynamic_cast<DialogHostScreen*>(screen)) return host->GetDialogOrder(dialog_id);
  return 1;
}

bool HasDialogOrderOn(engine::Screen* screen, std::string_view dialog_id) {
  // Needs a ScriptBaseScreen, not merely a DialogHostScreen: with another screen, or none, the
  // answer is false.
  auto* playing = dynamic_cast<ScriptBaseScreen*>(screen);
  return playing != nullptr && playing->HasDialogOrder(dialog_id);
}

void ShowNoSupportOpenInstance() {
  DebugMessage(kNoSupportOpenInstance);
}

}  // namespace qm
