// `HOAlarm`: the low-time alarm of a scene. Asked at every tick of the scene's clock, it starts
// when the search time has no whole minute left and at most the balance's alarm start time in
// seconds (so 70 s is never low), ticking "clock_tick_snd" every 1.2 s, and stops as soon as the
// time is no longer low; a penalty, a dialog or a purchase of time stops it too.
#pragma once

#include <functional>
#include <string>

#include "engine/widget.h"

namespace qm {

class HOAlarm : public engine::Widget {
 public:
  static constexpr double kPlayTimeMs = 1200;

  HOAlarm();
  const char* Kind() const override { return "ho_alarm"; }

  // The getter of the remaining search time (none: 0, the time counts as low).
  void SetHOSearchTimeCallback(std::function<double()> callback) { getter_ = std::move(callback); }
  // Called on every tick of the clock: true when the alarm has just started.
  bool Initialize();
  void Start();
  void Stop();
  bool isEnabled() const { return enabled_; }
  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  double start_time() const { return start_time_; }

 private:
  double start_time_;
  bool enabled_ = false;
  std::function<double()> getter_;
  int channel_ = 0;
};

}  // namespace qm
