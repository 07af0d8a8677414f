// The soft update notice's check.
#include "game/ui/system/game_update_manager.h"

#include "engine/screen.h"
#include "game/data/balance/balance_switches.h"
#include "game/profile/user/user_small_records.h"
#include "game/ui/dialogs/update_notify_dialog.h"

namespace qm::GameUpdateManager {

// Opens the notice on the given map only when the balance check and the profile check both return
// true; otherwise it does nothing.
void Initialize(engine::Screen& map) {
  if (!Balance::isGameUpdateNeeded() || !User::isUpdateNotifyDialogShown()) return;
  UpdateNotifyDialog::OpenInstance(&map);
}

}  // namespace qm::GameUpdateManager
