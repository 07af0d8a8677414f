// The game's dialog modules.
#include "game/dialogs/game_dialogs.h"

#include "game/complect/complect_use_dialog.h"
#include "game/dialogs/connection_error_dialog.h"
#include "game/dialogs/exit_game_dialog.h"
#include "game/dialogs/khvl_notification_dialogs.h"
#include "game/dialogs/message_dialog.h"
#include "game/dialogs/update_notify_dialog.h"
#include "game/downloads/download_dialogs.h"
#include "game/inventory/inventory_dialog.h"
#include "game/kithaven/friends_dialog.h"
#include "game/progress/experience_level_up_dialog.h"
#include "game/screens/credits_exit_confirm_dialog.h"
#include "game/screens/ho/ho_bonus_buy_dialog.h"
#include "game/screens/puzzles/puzzle_kinds.h"
#include "game/screens/results/ho_exit_confirm_dialog.h"
#include "game/selectors/collection_compiled_notify_dialog.h"
#include "game/selectors/event_is_coming_dialog.h"
#include "game/selectors/event_items_exchange_dialog.h"
#include "game/selectors/event_main_dialog.h"
#include "game/selectors/house_notices.h"
#include "game/selectors/info_dialogs/twitter_login_dialog.h"
#include "game/selectors/level_cap_reached_dialog.h"
#include "game/selectors/location_info_dialog.h"
#include "game/selectors/selector_house_not_available_dialog.h"
#include "game/selectors/selector_not_available_dialog.h"
#include "game/shop/complect_item_info_dialog.h"
#include "game/system/sys_menu_dialog.h"
#include "game/system/sys_menu_options_dialog.h"

namespace qm {

// Registers the creation links of the game's dialogs in one pass, by a static call on each class
// and a last call that hands over to PuzzleKinds for the puzzle dialogs. Nothing is returned and
// no value passes from one call to the next within this function. A dialog class that is to be
// registered here needs both its header among the includes and its own call in the list.
// PauseDialog is not in this list.
void RegisterGameDialogs() {
  SysMenuOptionsDialog::RegisterCreationLink();
  ExitGameDialog::RegisterCreationLink();
  ConnectionErrorDialog::RegisterCreationLink();
  MessageDialog::RegisterCreationLink();
  UpdateNotifyDialog::RegisterCreationLink();
  SysMenuDialog::RegisterCreationLink();
  CreditsExitConfirmDialog::RegisterCreationLink();
  DownloadContentDialog::RegisterCreationLink();
  DownloadNeedContentDownloadDialog::RegisterCreationLink();
  DownloadNoSpaceDialog::RegisterCreationLink();
  DownloadLowSpeedDialog::RegisterCreationLink();
  KHVLNoRegistrationDialog::RegisterCreationLink();
  KHVLRegistrationDialog::RegisterCreationLink();
  KHVLCloudDataRegistrationDialog::RegisterCreationLink();
  KHVLNoInternetNotificationDialog::RegisterCreationLink();
  KHVLSyncIngameDataDialog::RegisterCreationLink();
  InventoryDialog::RegisterCreationLink();
  ComplectUseDialog::RegisterCreationLink();
  ComplectItemInfoDialog::RegisterCreationLink();
  ExperienceLevelUpDialog::RegisterCreationLink();
  HOExitConfirmDialog::RegisterCreationLink();
  NotEnoughItemsDialog::RegisterCreationLink();
  HouseBadgeUpdateDialog::RegisterCreationLink();
  UpgradeHouseNotifyDialog::RegisterCreationLink();
  HOBonusBuyDialog::RegisterCreationLink();
  EventIsComingDialog::RegisterCreationLink();
  EventMainDialog::RegisterCreationLink();
  EventItemsExchangeDialog::RegisterCreationLink();
  FriendsInfoDialog::RegisterCreationLink();
  SelectorNotAvailableDialog::RegisterCreationLink();
  SelectorHouseNotAvailableDialog::RegisterCreationLink();
  LevelCapReachedDialog::RegisterCreationLink();
  LocationInfoDialog::RegisterCreationLink();
  TwitterLoginDialog::RegisterCreationLink();
  CollectionCompiledNotifyDialog::RegisterCreationLink();
  // The puzzle dialogs are registered behind this one call, so a change to their set belongs in
  // PuzzleKinds and not in the list above.
  PuzzleKinds::RegisterDialogs();
}

}  // namespace qm
