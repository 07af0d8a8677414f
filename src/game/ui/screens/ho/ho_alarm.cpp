// The low-time alarm.
#include "game/ui/screens/ho/ho_alarm.h"

#include <cmath>

#include "engine/audio.h"
#include "engine/timer.h"
#include "game/data/balance/balance_scene.h"

namespace qm {

namespace {

constexpr const char* kTimerId = "ho_alarm_timer";
constexpr const char* kTickSound = "clock_tick_snd";

}  // namespace

HOAlarm::HOAlarm() : Widget("ho_alarm"), start_time_(Balance::getHOAlarmStartTime()) {
  // Start runs this timer again each time it fires, so the tick sound repeats until Stop.
  AddTimer(kTimerId).SetHandler([this](engine::Timer&) { Start(); });
}

// Returns true only on the call that starts the alarm, so the caller's panel effect starts once
// per alarm.
bool HOAlarm::Initialize() {
  const double t = getter_ ? getter_() : 0;
  const double minutes = std::floor(t / 60);
  // A time of 75 gives 1 minute and 15 seconds, which is not low whatever the threshold.
  const double seconds = t - 60 * minutes;  // the divisor's sign, as the game's modulo
  const bool low = minutes <= 0 && seconds <= start_time_;
  if (!enabled_ && low) {
    Start();
    return true;
  }
  if (enabled_ && !low) Stop();
  return false;
}

void HOAlarm::Start() {
  enabled_ = true;
  channel_ = engine::PlaySound(kTickSound);
  GetTimer(kTimerId)->Run(kPlayTimeMs);
}

void HOAlarm::Stop() {
  // Clearing the flag lets a later Initialize start the alarm anew if time is still low.
  enabled_ = false;
  GetTimer(kTimerId)->Stop();
  if (channel_ != 0) engine::StopSound(channel_);
  channel_ = 0;
}

}  // namespace qm
