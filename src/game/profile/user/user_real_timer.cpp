// The real-timer switch of the save.
#include "game/profile/user/user_real_timer.h"

#include "game/store/user_saves.h"

namespace qm::User {

bool IsSupportRealTimerEnabled() {
  return Truthy(UserSaves::Data()->Get("support_real_timer_enabled"));
}

void SetSupportRealTimerEnabled(bool enabled) {
  UserSaves::Data()->Set("support_real_timer_enabled", enabled);
}

}  // namespace qm::User
