// The seams of the playing screens' base.
#include "game/kit/base/script_base_seams.h"

#include "core/run.h"

namespace qm::ScriptBaseSeams {

State& Get() {
  return Run().Get<State>();
}

std::shared_ptr<engine::Dialog> MakePauseDialog() {
  const auto& seam = Get().make_pause_dialog;
  return seam ? seam() : nullptr;
}

}  // namespace qm::ScriptBaseSeams
