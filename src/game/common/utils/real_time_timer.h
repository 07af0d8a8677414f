// A wall-clock interval timer whose whole state lives in a save section the owner hands in, so it
// keeps counting while the game is closed (energy and strength regeneration, amulet run times).
// Keys of the section: "is_working", "start_time", "time_delta", "stop_time".
#pragma once

#include "core/value.h"

namespace qm {

class RealTimeTimer {
 public:
  // The section is required. A controlled timer runs on the corrected clock, any other on the
  // device clock.
  explicit RealTimeTimer(TableRef save, bool controlled = false);

  // Restarts the timer with no delta unless the section says it is working (a timer that was
  // running when the game closed goes on from its stored start).
  void Initialize();
  // Working from now, carrying `delta` seconds into the interval.
  void Restart(double delta = 0);
  // Stopped now; the start and the delta stay.
  void Stop();
  // The stored flag; absent counts as false.
  bool IsWorking() const;
  // Seconds of the current interval, delta included. With `correct_backward_clock`, a working
  // timer whose clock was set back before its start starts again from now (keeping its delta).
  double GetElapseTime(bool correct_backward_clock = false);
  // Now on the timer's clock, seconds since the epoch.
  double GetCorrectOsTime() const;

  const TableRef& save() const { return save_; }

 private:
  double StoredNumber(const char* key) const;

  TableRef save_;
  bool controlled_;
};

}  // namespace qm
