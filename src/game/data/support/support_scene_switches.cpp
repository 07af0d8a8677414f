// The support mode's location and scene-mode switches.
#include "game/data/support/support_scene_switches.h"

#include "core/error.h"
#include "core/run.h"

namespace qm::Support {

namespace {

SceneSwitchesState& S() {
  return Run().Get<SceneSwitchesState>();
}

}  // namespace

bool AllHousesEnabled() {
  return S().all_houses_enabled;
}

void SetAllHousesEnabled(bool enabled) {
  S().all_houses_enabled = enabled;
}

HOModesState& HOModes() {
  return S().ho_modes;
}

HORegimeAndMode GetHOOverrideRegimeAndMode() {
  const HOModesState& modes = S().ho_modes;
  const int index = modes.current_ho_mode_index;
  Assert(index >= 1 && static_cast<std::size_t>(index) <= modes.pairs.size(),
         "Wrong function usage");
  return modes.pairs[static_cast<std::size_t>(index) - 1];
}

}  // namespace qm::Support
