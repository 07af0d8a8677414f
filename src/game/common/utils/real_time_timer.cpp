// The save-backed wall-clock timer.
#include "game/common/utils/real_time_timer.h"

#include <string>
#include <utility>

#include "core/error.h"
#include "engine/clock.h"
#include "game/common/utils/utils_time.h"

namespace qm {

// Measures an interval from times stored in the save section, so nothing has to tick: the elapsed
// time is worked out on request as end minus start plus delta. The object itself holds only the
// section and the choice of clock. The section must already hold a start and a delta, as Restart
// writes them, before GetElapseTime is called.
RealTimeTimer::RealTimeTimer(TableRef save, bool controlled)
    : save_(std::move(save)), controlled_(controlled) {
  Assert(save_ != nullptr);
}

void RealTimeTimer::Initialize() {
  if (!IsWorking()) Restart(0);
}

void RealTimeTimer::Restart(double delta) {
  save_->Set("is_working", true);
  save_->Set("start_time", GetCorrectOsTime());
  save_->Set("time_delta", delta);
  save_->Set("stop_time", Value());
}

void RealTimeTimer::Stop() {
  save_->Set("is_working", false);
  save_->Set("stop_time", GetCorrectOsTime());
}

bool RealTimeTimer::IsWorking() const {
  return Truthy(save_->Get("is_working"));
}

double RealTimeTimer::StoredNumber(const char* key) const {
  const Value v = save_->Get(key);
  Assert(v.IsNumber(), std::string("RealTimeTimer: \"") + key + "\" is not a number");
  return v.AsNumber();
}

double RealTimeTimer::GetElapseTime(bool correct_backward_clock) {
  double start = StoredNumber("start_time");
  const double delta = StoredNumber("time_delta");
  const bool working = IsWorking();
  const double now = GetCorrectOsTime();
  // Read only when stopped: Restart leaves nil here, on which StoredNumber would assert.
  const double end = working ? now : StoredNumber("stop_time");
  // Only a running interval ends now; a stopped one keeps its value whatever the clock does.
  if (correct_backward_clock && working && now < start) {
    start = now;
    save_->Set("start_time", now);
  }
  // Start 100, delta 20 and now 160 give 80. With now at 90 the correction gives 20, without it
  // 10.
  return end - start + delta;
}

double RealTimeTimer::GetCorrectOsTime() const {
  return controlled_ ? Utils::GetCorrectOsTime() : engine::DeviceTime();
}

}  // namespace qm
