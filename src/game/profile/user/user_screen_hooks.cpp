// The current screen as the player profile addresses it.
#include "game/profile/user/user_screen_hooks.h"

#include "game/common/utils/utils_log.h"

namespace qm::User {

std::string CurrentScreenIdText() {
  // Which screen shows, for the log.
  engine::Screen* screen = engine::CurrentScreen();
  return screen ? screen->GetId() : std::string("nil");
}

void LogMissingScreenHook(std::string_view hook_name) {
  Utils::EngineLog("screen '" + CurrentScreenIdText() + "' does not have " +
                   std::string(hook_name));
}

}  // namespace qm::User
