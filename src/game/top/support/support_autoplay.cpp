// The support mode's automatic run: its switch and actions. No run is made, so it is never switched
// on and every action is ignored.
#include "game/top/support/support_autoplay.h"

namespace qm::SupportAutoplay {

bool IsEnabled() {
  return false;
}

void processAction(std::string_view /*action*/) {
  if (!IsEnabled()) return;
}

}  // namespace qm::SupportAutoplay
