// The game's dialog modules.
#include "game/top/screens/game_dialogs.h"

#include <string>
#include <utility>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/screen.h"
#include "game/profile/user/user_delegates.h"
#include "game/top/screens/tutorial_dialogs.h"
#include "game/ui/achievements/achievement_about_dialog.h"
#include "game/ui/achievements/achievement_info_dialog.h"
#include "game/ui/achievements/achievement_notify_dialog.h"
#include "game/ui/achievements/achievement_social_post_dialog.h"
#include "game/ui/achievements/achievements_dialog.h"
#include "game/ui/amulet/amulet_buy_and_use_dialog.h"
#include "game/ui/amulet/amulet_info_dialog.h"
#include "game/ui/amulet/amulet_use_dialog.h"
#include "game/ui/amulet/bank_action_dialog.h"
#include "game/ui/collections/buy_collection_item_dialog.h"
#include "game/ui/collections/collection_complete_dialog.h"
#include "game/ui/collections/collection_upgrade_house_dialog.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/collections/item_info_dialog.h"
#include "game/ui/collections/wishlist_notices.h"
#include "game/ui/collections/wishlist_tell_friends_dialog.h"
#include "game/ui/complect/complect_use_dialog.h"
#include "game/ui/daily_award/daily_award_dialog_creation.h"
#include "game/ui/daily_award/daily_award_info_dialog.h"
#include "game/ui/dialogs/connection_error_dialog.h"
#include "game/ui/dialogs/exit_game_dialog.h"
#include "game/ui/dialogs/khvl_notification_dialogs.h"
#include "game/ui/dialogs/message_dialog.h"
#include "game/ui/dialogs/update_notify_dialog.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/inventory/inventory_dialog.h"
#include "game/ui/kithaven/friends_dialog.h"
#include "game/ui/money/chest_offer_dialog.h"
#include "game/ui/money/money_dialogs.h"
#include "game/ui/notebook/notebook_dialog.h"
#include "game/ui/progress/experience_level_up_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/screens/credits_exit_confirm_dialog.h"
#include "game/ui/screens/ho/ho_bonus_buy_dialog.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/screens/results/ho_complete_dialog.h"
#include "game/ui/screens/results/ho_exit_confirm_dialog.h"
#include "game/ui/screens/results/ho_time_up_dialog.h"
#include "game/ui/selectors/collection_compiled_notify_dialog.h"
#include "game/ui/selectors/event_is_coming_dialog.h"
#include "game/ui/selectors/event_items_exchange_dialog.h"
#include "game/ui/selectors/event_main_dialog.h"
#include "game/ui/selectors/friend_info_dialog.h"
#include "game/ui/selectors/friends_visit_overview_dialog.h"
#include "game/ui/selectors/house_notices.h"
#include "game/ui/selectors/level_cap_reached_dialog.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/location_info_dialog.h"
#include "game/ui/selectors/reputation_level_up_dialog.h"
#include "game/ui/selectors/selector_house_not_available_dialog.h"
#include "game/ui/selectors/selector_not_available_dialog.h"
#include "game/ui/selectors/visit_friends_reward.h"
#include "game/ui/shop/complect_item_info_dialog.h"
#include "game/ui/shop/item_small_shop_dialog.h"
#include "game/ui/shop/shop_container.h"
#include "game/ui/shop/small_shop_dialog.h"
#include "game/ui/shop/strength_small_shop_dialog.h"
#include "game/ui/social/twitter_login_dialog.h"
#include "game/ui/system/sys_menu_dialog.h"
#include "game/ui/system/sys_menu_options_dialog.h"
#include "game/ui/wheel_of_fortune/buy_token_dialog.h"
#include "game/ui/wheel_of_fortune/result_spin_dialog.h"
#include "game/ui/wheel_of_fortune/wheel_of_fortune_dialog.h"

namespace qm {

namespace {

// The listener of the show notices: one owner, so that a second registration replaces the first.
constexpr char kShowNotices = 0;

// Args is deduced from the delegate and F from the handler, so a handler must accept the screen
// first and then the delegate's arguments in their order; a mismatch fails to compile. The handler
// is kept inside a lambda that is not mutable, so it must be callable as const, as the plain
// lambdas below are.
template <class... Args, class F>
void Listen(Delegate<Args...>& notice, F on_notice) {
  // The address of kShowNotices is the key, and its value plays no part. Removing before adding
  // keeps one listener per delegate when registration runs again. It also means that a second
  // Listen on the same delegate would displace the first, so two reactions to one notice belong in
  // one handler.
  notice.Remove(&kShowNotices);
  // The handler is moved into the stored lambda because it must outlive this call. The screen is
  // looked up when the notice fires, not when the listener is added, so no pointer to an earlier
  // screen is held. With no current screen the notice is dropped: nothing queues it for the next
  // one.
  notice.Add(&kShowNotices, [on_notice = std::move(on_notice)](Args... args) {
    // A lower floor's notice opens its dialog on whichever screen shows.
    if (engine::Screen* screen = engine::CurrentScreen()) on_notice(*screen, args...);
  });
}

// What the profile's and the item catalogue's show notices open, on the screen that shows.
void ListenToShowNotices() {
  // Held by reference so that the listeners land in the profile's own delegates; a copy would take
  // them and be lost when this function returns.
  User::Delegates& d = User::GetDelegates();
  Listen(d.onCollectionCompiled, [](engine::Screen& screen, const std::string& id, bool complete) {
    CollectionCompiledNotifyDialog::OpenForCompiledItem(&screen, id, complete);
  });
  // Two notice arguments travel in one parameter table. For the id "a" and a table t, the dialog
  // receives complect_id = "a" and found_items = t, so these key names must stay in step with what
  // the dialog reads.
  Listen(d.onComplectOpened,
         [](engine::Screen& screen, const std::string& id, const TableRef& found_items) {
           ComplectItemInfoDialog::OpenInstance(
               &screen, Table::Map({{"complect_id", Value(id)}, {"found_items", found_items}}));
         });
  // The general message dialog serves here, with its Amulet mode choosing the kind of message and
  // the id passed along as its argument.
  Listen(d.onAmuletAlreadyWorking, [](engine::Screen& screen, const std::string& id) {
    MessageDialog::OpenInstance(&screen, MessageDialog::Modes::Amulet, id);
  });
  // This notice closes a dialog where the others open one. The id is not needed, yet the unnamed
  // parameter has to stay, because Listen passes on each argument of the delegate.
  Listen(d.onAmuletUsed, [](engine::Screen& screen, const std::string&) {
    InventoryDialog::CloseInstance(&screen);
  });
  // Which of the two event dialogs opens depends only on which delegate fires, this one or the
  // next; the handlers do not check the state of the event themselves.
  Listen(d.onEventAmuletTapped, [](engine::Screen& screen, SelectorSkins event) {
    EventMainDialog::OpenInstanceManually(&screen, event);
  });
  Listen(d.onEventComingAmuletTapped, [](engine::Screen& screen, SelectorSkins event) {
    EventIsComingDialog::OpenInstance(&screen, event);
  });
  // The delegate has no arguments, so Args is empty and the handler receives the screen alone.
  Listen(d.onChestOfferAmuletTapped,
         [](engine::Screen& screen) { ChestOfferDialog::OpenInstance(&screen, false); });
  Listen(d.onBankAmuletTapped, [](engine::Screen& screen, const TableRef& notice) {
    BankActionDialog::OpenInstance(&screen, notice);
  });
}

}  // namespace

// Runs from top to bottom with no guard against a second call: the notice listeners are then
// replaced, and for the remaining lines the effect of repeating rests on the register functions
// called. The notices only connect handlers here; no dialog opens until a delegate fires.
void RegisterGameDialogs() {
  ListenToShowNotices();
  // This list is separate from the by-name table of dialog classes, so a new dialog that should be
  // both creatable and found by name needs an entry in each.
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
  AchievementInfoDialog::RegisterCreationLink();
  // Some classes enter through RegisterShowcase instead of RegisterCreationLink. A new line must
  // call the one its class offers, not simply copy its neighbour.
  AchievementNotifyDialog::RegisterShowcase();
  AchievementsDialog::RegisterCreationLink();
  NotebookDialog::RegisterCreationLink();
  AchievementAboutDialog::RegisterCreationLink();
  AchievementSocialPostDialog::RegisterShowcase();
  HOExitConfirmDialog::RegisterCreationLink();
  HOTimeUpDialog::RegisterShowcase();
  HOCompleteDialog::RegisterShowcase();
  NotEnoughItemsDialog::RegisterCreationLink();
  HouseBadgeUpdateDialog::RegisterCreationLink();
  UpgradeHouseNotifyDialog::RegisterCreationLink();
  HOBonusBuyDialog::RegisterCreationLink();
  EventIsComingDialog::RegisterCreationLink();
  EventMainDialog::RegisterCreationLink();
  EventItemsExchangeDialog::RegisterCreationLink();
  FriendsInfoDialog::RegisterCreationLink();
  FriendInfoDialog::RegisterCreationLink();
  FriendsVisitOverviewDialog::RegisterCreationLink();
  ReputationLevelUpDialog::RegisterCreationLink();
  VisitFriendsRewardDialog::RegisterCreationLink();
  SelectorNotAvailableDialog::RegisterCreationLink();
  SelectorHouseNotAvailableDialog::RegisterCreationLink();
  LevelCapReachedDialog::RegisterCreationLink();
  LocationInfoDialog::RegisterCreationLink();
  LocationDialog::RegisterShowcase();
  NewLocationUnlockedDialog::RegisterShowcase();
  TwitterLoginDialog::RegisterCreationLink();
  CollectionCompiledNotifyDialog::RegisterCreationLink();
  // The main shop's dialog is registered by its container, so it has no dialog class of its own in
  // this list.
  ShopContainer::RegisterMainShopDialog();
  SmallShopDialog::RegisterCreationLink();
  ItemSmallShopDialog::RegisterCreationLink();
  ToolSmallShopDialog::RegisterCreationLink();
  StrengthSmallShopDialog::RegisterCreationLink();
  ItemInfoDialog::RegisterCreationLink();
  CollectionsDialog::RegisterCreationLink();
  CollectionUpgradeHouseDialog::RegisterCreationLink();
  CollectionCompleteDialog::RegisterCreationLink();
  BuyCollectionItemDialog::RegisterCreationLink();
  DeleteItemFromWishlistDialog::RegisterCreationLink();
  EmptyWishlistInfoDialog::RegisterCreationLink();
  FriendsDisabledInfoDialog::RegisterCreationLink();
  WishlistTellFriendsDialog::RegisterCreationLink();
  // The money dialogs go in as a group, so a change to that set belongs in their own module and
  // leaves this list alone.
  MoneyDialogs::Register();
  WheelOfFortuneDialog::RegisterShowcase();
  BuyTokenDialog::RegisterCreationLink();
  ResultSpinDialog::RegisterCreationLink();
  BankActionDialog::RegisterCreationLink();
  AmuletInfoDialog::RegisterCreationLink();
  AmuletBuyAndUseDialog::RegisterCreationLink();
  AmuletUseDialog::RegisterCreationLink();
  // The daily award is registered through its manager, while its info dialog needs the separate
  // line below.
  DailyAwardManager::RegisterCreationLink();
  DailyAwardInfoDialog::RegisterCreationLink();
  QuestContainer::RegisterShowcases();
  // PuzzleKinds takes part in start-up twice: its dialogs are registered here, and its Define call
  // is made with the screen classes.
  PuzzleKinds::RegisterDialogs();
  RegisterTutorialDialogs();
}

}  // namespace qm
