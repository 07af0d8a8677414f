// The seams of the plain helpers, filled with the modules above them: the corrected clock follows
// the friends service's server time while the save's real-timer switch is on.
#include "game/top/main/seams.h"

#include "core/run.h"
#include "engine/clock.h"
#include "game/bridges/kithaven/kithaven_time.h"
#include "game/common/utils/utils_time.h"
#include "game/profile/user/user_real_timer.h"

namespace qm::Seams {

void ConnectCommon() {
  Utils::CorrectedClock& clock = Run().Get<Utils::CorrectedClock>();
  if (clock.now) return;
  clock.now = [] {
    if (User::IsSupportRealTimerEnabled()) return KithavenTime::Get();
    return engine::DeviceTime();
  };
}

}  // namespace qm::Seams
