// The support mode's automatic run. The run itself is not built yet, so it is never switched on
// and every action is ignored.
#include "game/support/support_autoplay.h"

namespace qm::SupportAutoplay {

bool IsEnabled() {
  return false;
}

void processAction(std::string_view /*action*/) {
  if (!IsEnabled()) return;
}

}  // namespace qm::SupportAutoplay
