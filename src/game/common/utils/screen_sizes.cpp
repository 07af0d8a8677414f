// The base screen sizes and the wide-screen answer.
#include "game/common/utils/screen_sizes.h"

#include "core/run.h"
#include "engine/device.h"
#include "game/common/utils/utils_platform.h"

namespace qm::UI {

double BaseWidth() {
  return Utils::isIphone() ? GetSmartphoneWidth() : GetTabletWidth();
}

bool IsWidescreen() {
  State& state = Run().Get<State>();
  if (!state.widescreen) state.widescreen = engine::Display().logical_width > BaseWidth();
  return *state.widescreen;
}

}  // namespace qm::UI
