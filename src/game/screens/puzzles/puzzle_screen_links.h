// What the mini-game screen and its dialogs ask through links of the modules around them: the
// tutorial's mini-game dialogs and the bank's dialogs. Each link is connected by its module at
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

  // ---- the bank (MoneyDialogContainer of the screen)
  // The coin or stamp replenish dialog for the lacking amount, from which the bank opens.
  Link<void(PuzzleScreen* screen, double lack)> OnNotEnoughMoney{
      "MoneyDialogContainer::onNotEnoughMoney"};
  Link<void(PuzzleScreen* screen, double lack)> OnNotEnoughPremiumMoney{
      "MoneyDialogContainer::onNotEnoughPremiumMoney"};
  // The bank, from a money panel's buy button.
  Link<void(PuzzleScreen* screen)> OnUserWantsBuySomething{
      "MoneyDialogContainer::onUserWantsBuySomething"};
};

// The links of the current run.
Links& Get();
// Connects every link that is still empty to its stand-in (tests of the mini-games alone).
void ConnectStandIns();

}  // namespace PuzzleScreenLinks
}  // namespace qm
