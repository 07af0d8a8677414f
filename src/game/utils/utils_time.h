// The corrected current time: device time plus the correction learned from the server's time, so
// that wall-clock waits follow the server once it is known.
#pragma once

namespace qm::Utils {

struct CorrectTimeState {
  double server_time_correction = 0;  // seconds to add to the device time; 0 until known
};

// Now, in seconds since the epoch, on the corrected clock.
double GetCorrectOsTime();
// Sets the correction (server time minus device time, in seconds).
void SetServerTimeCorrection(double seconds);

}  // namespace qm::Utils
