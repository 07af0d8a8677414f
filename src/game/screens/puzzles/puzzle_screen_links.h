// What the mini-game screen and its dialogs ask through links of the modules around them: the
// tutorial's mini-game dialogs. Each link is connected by its module at
// start-up; an empty one does nothing and the call is logged once.
#pragma once

#include "game/base/link.h"

namespace qm {

class PuzzleScreen;

namespace PuzzleScreenLinks {

struct Links {
  // ---- the tutorial's mini-game dialogs
  // The first-time explanation of the mini-game (its name, rules and hint).
  Link<void(PuzzleScreen* screen)> OpenTutorialPuzzleDialog{"TutorialPuzzleDialog::OpenInstance"};
  // The tour of the controls (the limit panel, the extra item, the skip), which decides itself
  // whether to show.
  Link<void(PuzzleScreen* screen)> OpenTutorialPuzzleHintsDialog{
      "TutorialPuzzleHintsDialog::OpenInstance"};
};

// The links of the current run.
Links& Get();
// Connects every link that is still empty to its stand-in (tests of the mini-games alone).
void ConnectStandIns();

}  // namespace PuzzleScreenLinks
}  // namespace qm
