// The save's switch that puts the wall-clock waits on the server-corrected clock.
#pragma once

namespace qm::User {

// The save's `support_real_timer_enabled` (on in new saves; Truthy, so an absent or false value is
// off).
bool IsSupportRealTimerEnabled();
// Stores the switch (the support menu toggles it).
void SetSupportRealTimerEnabled(bool enabled);

}  // namespace qm::User
