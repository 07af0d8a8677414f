// The play-time clock.
#include "game/common/utils/clock.h"

#include "game/common/utils/utils_time.h"

namespace qm {

void Clock::Pause() {
  if (!start_) return;
  total_ += Utils::GetCorrectOsTime() - *start_;
  start_.reset();
}

void Clock::Resume() {
  start_ = Utils::GetCorrectOsTime();
}

double Clock::GetElapseTime() {
  // Folds the open stretch into the total and restarts it at the same reading, so repeated calls
  // or a later Pause never count a second twice.
  if (start_) {
    const double now = Utils::GetCorrectOsTime();
    total_ += now - *start_;
    start_ = now;
  }
  return total_;
}

}  // namespace qm
