// The stage machine's saved state.
#include "game/tutorial/tutorial_stage_state.h"

#include "game/user/user_tutorial.h"

namespace qm::Tutorial {

// An unset active flag counts as not running. Stage 0 does count as a stage, since has_value tests
// presence and not the number.
bool isAnyStageActive() {
  return User::isTutorialSkip() == false && getActiveStage().has_value() &&
         User::isTutorialActive() == true;
}

std::optional<int64_t> getActiveStage() {
  return User::GetCurrentTutorialStage();
}

}  // namespace qm::Tutorial
