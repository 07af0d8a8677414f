// The corrected current time.
#include "game/utils/utils_time.h"

#include "core/run.h"
#include "engine/clock.h"

namespace qm::Utils {

// Both functions share one CorrectTimeState: setting replaces the earlier correction, so device
// time 1000 with correction 5 reads 1005.
double GetCorrectOsTime() {
  return engine::DeviceTime() + Run().Get<CorrectTimeState>().server_time_correction;
}

void SetServerTimeCorrection(double seconds) {
  Run().Get<CorrectTimeState>().server_time_correction = seconds;
}

}  // namespace qm::Utils
