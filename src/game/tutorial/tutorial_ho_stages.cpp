// A hidden-object scene's tutorial presenter.
#include "game/tutorial/tutorial_ho_stages.h"

#include "core/error.h"
#include "game/screens/ho/hidden_base_screen.h"

namespace qm {

// Ties a tutorial presenter to one hidden-object scene, which it holds as a bare pointer and does
// not own. Make refuses a null scene and builds the widget; the constructor then adds two timers
// and routes each to its own handler method. LockScreen passes straight through to the scene, so
// the scene has to outlive its presenter. The object is created with plain new because the
// constructor is protected and std::make_shared could not reach it.
std::shared_ptr<TutorialHOStages> TutorialHOStages::Make(HiddenBaseScreen* scene) {
  if (!scene) throw GameError("No screen given");
  return std::shared_ptr<TutorialHOStages>(new TutorialHOStages(scene));
}

TutorialHOStages::TutorialHOStages(HiddenBaseScreen* scene) : engine::Widget(kId), scene_(scene) {
  // Checked again here because a derived class can reach this constructor without going through
  // Make.
  if (!scene_) throw GameError("No screen given");
  tutorial_timer_ = &AddTimer("tutorial_timer");
  // Both handlers capture a bare this, so neither timer may fire once the presenter is gone. The
  // pointers are kept for the accessors, which dereference them without a check.
  tutorial_timer_->SetHandler([this](engine::Timer&) { onEnterFinishedTutorial(); });
  wait_timer_ = &AddTimer("wait_timer");
  wait_timer_->SetHandler([this](engine::Timer&) { onWaitTimerElapsed(); });
}

// ---------------------------------------------------------------- the first guided visit

void TutorialHOStages::onFirstHoItemTutorial() {}
void TutorialHOStages::onEnterFinishedTutorial() {}
void TutorialHOStages::onFirstHOBonusHintTutorial() {}
void TutorialHOStages::onWaitForFirstItemFoundTutorial() {}
void TutorialHOStages::onWaitForFirstItemFoundTutorial_Click() {}
void TutorialHOStages::onFirstItemFoundDialogTutorial() {}
void TutorialHOStages::onWaitForFirstAllItemFoundTutorial() {}
void TutorialHOStages::onWaitTimerElapsed() {}

// ---------------------------------------------------------------- the second guided visit

void TutorialHOStages::SecondHOOnComboTutorialStart() {}
void TutorialHOStages::SecondHOComboHint() {}
void TutorialHOStages::SecondHOComboUnzoomScreen() {}
void TutorialHOStages::SecondHOComboPieceHint() {}
void TutorialHOStages::SecondHOComboInfoHint() {}
void TutorialHOStages::SecondHOStartWaitForAllItemFound() {}
void TutorialHOStages::onFirstAllItimesFoundDlgHintTutorial() {}

// ---------------------------------------------------------------- the stamp and the scene clock

void TutorialHOStages::SecondHOOnStampShowHint() {}
void TutorialHOStages::ShowHOTimerHint() {}

// ---------------------------------------------------------------- over the result dialog

void TutorialHOStages::StartComboPointsFlyEffect() {}
void TutorialHOStages::ShowMasteringMedalTutorial() {}
void TutorialHOStages::FinishHOCompleteTutorial() {}

// ---------------------------------------------------------------- the scene

void TutorialHOStages::LockScreen(bool lock) { scene_->LockScreen(lock); }
void TutorialHOStages::PrepareScreenForTutorial(bool /*b_lock_screen*/) {}
void TutorialHOStages::SetEnableBonusInTutorial() {}

}  // namespace qm
