// The steps features take on one another's dialogs.
#include "game/kit/base/dialog_steps.h"

namespace qm::DialogSteps {

bool Has(std::string_view name) {
  const State& state = Run().Get<State>();
  return state.doers.find(name) != state.doers.end();
}

}  // namespace qm::DialogSteps
