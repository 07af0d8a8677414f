// The tutorial's dialogs in the registries.
#include "game/top/screens/tutorial_dialogs.h"

#include "game/ui/screens/ho/tutorial_black_cats_dialog.h"
#include "game/ui/screens/ho/tutorial_ho_mode_dialog.h"
#include "game/ui/screens/puzzles/tutorial_puzzle_dialog.h"
#include "game/ui/screens/puzzles/tutorial_puzzle_hints_dialog.h"
#include "game/ui/tutorial/adviser_hint_dialog.h"
#include "game/ui/tutorial/skip_tutorial_dialog.h"
#include "game/ui/tutorial/tutorial_find_the_rest_items_dialog.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"
#include "game/ui/tutorial/tutorial_intro_dialog.h"
#include "game/ui/tutorial/tutorial_new_mastering_dialog.h"

namespace qm {

// Registers the tutorial's dialogs one after another, as the last step of RegisterGameDialogs, so
// they follow the game's other dialogs. The two hint dialogs enter through RegisterShowcase and
// the others through RegisterCreationLink. There is no condition or guard here, so a repeated call
// runs each registration again, and a new tutorial dialog needs its own line.
void RegisterTutorialDialogs() {
  TutorialHintDialog::RegisterShowcase();
  AdviserHintDialog::RegisterShowcase();
  TutorialIntroDialog::RegisterCreationLink();
  TutorialNewMasteringDialog::RegisterCreationLink();
  SkipTutorialDialog::RegisterCreationLink();
  TutorialHoModeDialog::RegisterCreationLink();
  TutorialBlackCatsDialog::RegisterCreationLink();
  TutorialFindTheRestItemsDialog::RegisterCreationLink();
  TutorialPuzzleDialog::RegisterCreationLink();
  TutorialPuzzleHintsDialog::RegisterCreationLink();
}

}  // namespace qm
