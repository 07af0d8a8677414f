// The support mode's records of the player profile.
#include "game/profile/user/user_support.h"

#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/units/startup_values.h"
#include "game/store/user_saves.h"
#include "services/friends.h"
#include "services/services.h"

namespace qm::User {

bool isSuperUser() {
  // The balance gate decides first: without it nothing else is asked.
  if (!Balance::DoAllowSupport()) return false;
  if (SupportEnabled()) return true;
  if (services::Friends().IsCurrentPlayerTester()) return true;
  // Downloaded data alone never opens it: the balance's cheats count on the Windows desktop store
  // variant only.
  return Balance::IsCheatsOnPCEnabled() && Utils::isWinAppstore();
}

bool getShowFps() {
  return IsTrue(UserSaves::Data()->Get("show_fps"));
}

void setShowFps() {
  UserSaves::Data()->Set("show_fps", !Truthy(UserSaves::Data()->Get("show_fps")));
}

bool IsSupportEnabled() {
  return Truthy(UserSaves::Data()->Get("support"));
}

void EnableSupport(bool enabled) {
  UserSaves::Data()->Set("support", enabled);
}

}  // namespace qm::User
