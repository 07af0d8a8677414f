// The tutorial's dialogs in the registries.
#include "game/tutorial/tutorial_dialogs.h"

#include "game/tutorial/adviser_hint_dialog.h"
#include "game/tutorial/skip_tutorial_dialog.h"
#include "game/tutorial/tutorial_find_the_rest_items_dialog.h"
#include "game/tutorial/tutorial_hint_dialog.h"
#include "game/tutorial/tutorial_intro_dialog.h"
#include "game/tutorial/tutorial_new_mastering_dialog.h"

namespace qm {

// Registers each tutorial dialog through its own static function: the two hint dialogs as
// showcases, the other four by a creation link. A new tutorial dialog joins them only when its
// call is added here.
void RegisterTutorialDialogs() {
  TutorialHintDialog::RegisterShowcase();
  AdviserHintDialog::RegisterShowcase();
  TutorialIntroDialog::RegisterCreationLink();
  TutorialNewMasteringDialog::RegisterCreationLink();
  SkipTutorialDialog::RegisterCreationLink();
  TutorialFindTheRestItemsDialog::RegisterCreationLink();
}

}  // namespace qm
