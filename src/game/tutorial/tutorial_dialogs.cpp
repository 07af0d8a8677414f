// The tutorial's dialogs in the registries.
#include "game/tutorial/tutorial_dialogs.h"

#include "game/tutorial/tutorial_hint_dialog.h"

namespace qm {

void RegisterTutorialDialogs() {
  TutorialHintDialog::RegisterShowcase();
}

}  // namespace qm
