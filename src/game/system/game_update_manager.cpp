// The soft update notice's check.
#include "game/system/game_update_manager.h"

#include "engine/screen.h"
#include "game/balance/balance_switches.h"
#include "game/dialogs/update_notify_dialog.h"
#include "game/user/user_small_records.h"

namespace qm::GameUpdateManager {

// Opens the update notice on the current screen when both the balance and the user's record call
// for it; without a screen nothing happens.
void Initialize() {
  if (!Balance::isGameUpdateNeeded() || !User::isUpdateNotifyDialogShown()) return;
  if (engine::Screen* screen = engine::CurrentScreen()) UpdateNotifyDialog::OpenInstance(screen);
}

}  // namespace qm::GameUpdateManager
