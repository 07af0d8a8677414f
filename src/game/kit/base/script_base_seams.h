// What the playing screens' base takes from the screens floor: the pause dialog every playing
// screen carries. Start-up fills the seam; left empty, a screen has no pause dialog.
#pragma once

#include <functional>
#include <memory>

#include "engine/dialog.h"

namespace qm::ScriptBaseSeams {

struct State {
  std::function<std::shared_ptr<engine::Dialog>()> make_pause_dialog;
};

State& Get();

// A new pause dialog, or none while the seam is empty.
std::shared_ptr<engine::Dialog> MakePauseDialog();

}  // namespace qm::ScriptBaseSeams
