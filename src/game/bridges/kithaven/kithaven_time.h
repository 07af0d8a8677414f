// The server-time correction (`KithavenTime`): the offset between the friends service's server
// clock and the device clock, learned from the service's server-time answers, and the corrected
// current time. The offset lives in memory only and starts at 0 with the run.
#pragma once

namespace qm::KithavenTime {

struct State {
  double correction = 0;  // server time minus device time, in whole seconds
  bool request_pending = false;
};

// Device time plus the correction, in seconds.
double Get();
// The correction now in force.
double GetCorrection();
// Takes a server time (seconds on the device clock's scale): above 0 the correction becomes
// server time minus device time; otherwise the correction stays.
void OverseeCorrection(double server_time);
// Called when the game regains focus: asks the friends service for the server time unless a
// request is already pending; the answer is logged and handed to OverseeCorrection.
void OnFocusGainCallback();

// Puts a correction in place directly (tests and support tools).
void SetCorrection(double seconds);

}  // namespace qm::KithavenTime
