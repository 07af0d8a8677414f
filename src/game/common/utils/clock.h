// A pausable count of elapsed seconds on the corrected clock; scenes and mini-games measure the
// play time of a visit with it. A new clock is paused at 0; there is no reset.
#pragma once

#include <optional>

namespace qm {

class Clock {
 public:
  // Starts a running stretch now; the same as `Resume`. The total is kept.
  void Start() { Resume(); }
  // Adds the running stretch to the total and pauses; nothing when paused.
  void Pause();
  // Starts a running stretch now; a stretch that was running is dropped, not counted.
  void Resume();
  // The seconds counted so far; a running clock counts its stretch up to now and keeps running.
  double GetElapseTime();

  bool IsRunning() const { return start_.has_value(); }

 private:
  double total_ = 0;
  std::optional<double> start_;  // absent while paused
};

}  // namespace qm
