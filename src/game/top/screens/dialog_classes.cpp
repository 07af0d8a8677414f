// The game's dialog classes by name.
#include "game/top/screens/dialog_classes.h"

#include "game/top/support/support_dialogs_provider_dialog.h"
#include "game/top/support/support_quests_view_panel_dialog.h"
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
#include "game/ui/collections/collection_info_dialog.h"
#include "game/ui/collections/collection_upgrade_house_dialog.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/collections/item_info_dialog.h"
#include "game/ui/collections/wishlist_notices.h"
#include "game/ui/collections/wishlist_tell_friends_dialog.h"
#include "game/ui/complect/complect_use_dialog.h"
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
#include "game/ui/money/chest_offer_item_info_dialog.h"
#include "game/ui/money/give_gift_dialog.h"
#include "game/ui/money/promo_code_dialog.h"
#include "game/ui/money/welcome_promo_offer_dialog.h"
#include "game/ui/notebook/notebook_dialog.h"
#include "game/ui/progress/experience_level_up_dialog.h"
#include "game/ui/quest/quest_check_mode_dialog.h"
#include "game/ui/screens/credits_exit_confirm_dialog.h"
#include "game/ui/screens/ho/ho_bonus_buy_dialog.h"
#include "game/ui/screens/ho/tutorial_black_cats_dialog.h"
#include "game/ui/screens/ho/tutorial_ho_mode_dialog.h"
#include "game/ui/screens/puzzles/puzzle_complete_dialog.h"
#include "game/ui/screens/puzzles/puzzle_failed_dialog.h"
#include "game/ui/screens/puzzles/pzl_buy_and_use_bonus_dialog.h"
#include "game/ui/screens/puzzles/pzl_buy_bonus_dialog.h"
#include "game/ui/screens/puzzles/pzl_exit_confirm_dialog.h"
#include "game/ui/screens/puzzles/tutorial_puzzle_dialog.h"
#include "game/ui/screens/puzzles/tutorial_puzzle_hints_dialog.h"
#include "game/ui/screens/results/ho_complete_dialog.h"
#include "game/ui/screens/results/ho_exit_confirm_dialog.h"
#include "game/ui/screens/results/ho_time_up_dialog.h"
#include "game/ui/selectors/collection_compiled_notify_dialog.h"
#include "game/ui/selectors/event_is_coming_dialog.h"
#include "game/ui/selectors/event_items_exchange_dialog.h"
#include "game/ui/selectors/event_main_dialog.h"
#include "game/ui/selectors/friend_house_dialog.h"
#include "game/ui/selectors/friend_info_dialog.h"
#include "game/ui/selectors/friends_visit_overview_dialog.h"
#include "game/ui/selectors/house_notices.h"
#include "game/ui/selectors/level_cap_reached_dialog.h"
#include "game/ui/selectors/location_info_dialog.h"
#include "game/ui/selectors/reputation_level_up_dialog.h"
#include "game/ui/selectors/selector_house_not_available_dialog.h"
#include "game/ui/selectors/selector_not_available_dialog.h"
#include "game/ui/selectors/selector_photo.h"
#include "game/ui/selectors/selector_zq_dialog.h"
#include "game/ui/selectors/visit_friends_reward.h"
#include "game/ui/shop/complect_item_info_dialog.h"
#include "game/ui/shop/item_small_shop_dialog.h"
#include "game/ui/shop/small_shop_dialog.h"
#include "game/ui/shop/strength_small_shop_dialog.h"
#include "game/ui/social/twitter_login_dialog.h"
#include "game/ui/system/sys_menu_dialog.h"
#include "game/ui/system/sys_menu_options_dialog.h"
#include "game/ui/totems/totem_info_dialog.h"
#include "game/ui/totems/totem_receive_dialog.h"
#include "game/ui/tutorial/skip_tutorial_dialog.h"
#include "game/ui/tutorial/tutorial_find_the_rest_items_dialog.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"
#include "game/ui/tutorial/tutorial_intro_dialog.h"
#include "game/ui/tutorial/tutorial_new_mastering_dialog.h"
#include "game/ui/wheel_of_fortune/buy_token_dialog.h"
#include "game/ui/wheel_of_fortune/result_spin_dialog.h"
#include "game/ui/wheel_of_fortune/wheel_of_fortune_dialog.h"

namespace qm::DialogClasses {

namespace {

// Turns a list of dialog types into plain records that can be searched by class name at run time.
// The table passes a type and its spelling to this template, which asks the type for its key and
// opener and packs them into one record, so callers can open a dialog without naming its type. The
// full table is built first, and a lookup then walks it from the top. No state is kept between
// calls: a lookup builds a fresh table and hands back a copy of the matching record.
template <class D>
DialogClass Of(std::string_view name) {
  // The braces fill the fields by position: name, dialog_id, support_open, has_own_opener. The
  // first two are both string views, so swapping them in the struct would still compile and mix up
  // names and ids. Both views own nothing: the name points at a literal, which lives as long as
  // the program, and the id needs characters that outlive the record. The lambda captures nothing
  // because D is fixed at compile time, and calling through D picks a SupportOpenInstance that D
  // declares itself over an inherited one. The last field compares two function addresses: equal
  // means the default opener, hence false.
  return DialogClass{name, D::Key(), [](engine::Screen& screen) { D::SupportOpenInstance(screen); },
                     DialogInstance<D>::SampleOpener() != &DialogInstance<D>::SupportOpenInstance};
}

// The class's own name goes with it, written once.
#define QM_DIALOG_CLASS(C) Of<C>(#C)

}  // namespace

// Builds the vector anew on each call and returns it by value, so a caller may sort or change its
// copy without touching anyone else's. A call also runs Key() and SampleOpener() for each row, so
// code that needs several entries does better to keep one result than to call again. A class is
// present only if it has a row here: registering it for creation elsewhere does not add it, and
// LocationDialog, for one, is registered but has no row, so it cannot be found by name.
std::vector<DialogClass> All() {
  // Rows stand in byte order of the class name, where capitals sort before small letters:
  // AchievementSocialPostDialog comes before AchievementsDialog because 'S' is less than 's'. The
  // lookup does not depend on this order, but whoever lists the table sees it. A row such as
  // QM_DIALOG_CLASS(HouseDialog) becomes Of<HouseDialog>("HouseDialog"), so renaming a class also
  // changes the name it is found under. The template calls static members of the class, so a new
  // row needs the class's header included above.
  return {
      QM_DIALOG_CLASS(AchievementAboutDialog),
      QM_DIALOG_CLASS(AchievementInfoDialog),
      QM_DIALOG_CLASS(AchievementNotifyDialog),
      QM_DIALOG_CLASS(AchievementSocialPostDialog),
      QM_DIALOG_CLASS(AchievementsDialog),
      QM_DIALOG_CLASS(AmuletBuyAndUseDialog),
      QM_DIALOG_CLASS(AmuletInfoDialog),
      QM_DIALOG_CLASS(AmuletUseDialog),
      QM_DIALOG_CLASS(BankActionDialog),
      QM_DIALOG_CLASS(BuyCollectionItemDialog),
      QM_DIALOG_CLASS(BuyTokenDialog),
      QM_DIALOG_CLASS(ChestOfferDialog),
      QM_DIALOG_CLASS(ChestOfferItemInfoDialog),
      QM_DIALOG_CLASS(CollectionCompiledNotifyDialog),
      QM_DIALOG_CLASS(CollectionCompleteDialog),
      QM_DIALOG_CLASS(CollectionInfoDialog),
      QM_DIALOG_CLASS(CollectionUpgradeHouseDialog),
      QM_DIALOG_CLASS(CollectionsDialog),
      QM_DIALOG_CLASS(ComplectItemInfoDialog),
      QM_DIALOG_CLASS(ComplectUseDialog),
      QM_DIALOG_CLASS(ConnectionErrorDialog),
      QM_DIALOG_CLASS(CreditsExitConfirmDialog),
      QM_DIALOG_CLASS(DailyAwardInfoDialog),
      QM_DIALOG_CLASS(DeleteItemFromWishlistDialog),
      QM_DIALOG_CLASS(DownloadContentDialog),
      QM_DIALOG_CLASS(DownloadLowSpeedDialog),
      QM_DIALOG_CLASS(DownloadNeedContentDownloadDialog),
      QM_DIALOG_CLASS(DownloadNoSpaceDialog),
      QM_DIALOG_CLASS(EmptyWishlistInfoDialog),
      QM_DIALOG_CLASS(EventIsComingDialog),
      QM_DIALOG_CLASS(EventItemsExchangeDialog),
      QM_DIALOG_CLASS(EventMainDialog),
      QM_DIALOG_CLASS(ExitGameDialog),
      QM_DIALOG_CLASS(ExperienceLevelUpDialog),
      QM_DIALOG_CLASS(FriendInfoDialog),
      QM_DIALOG_CLASS(FriendsDisabledInfoDialog),
      QM_DIALOG_CLASS(FriendsInfoDialog),
      QM_DIALOG_CLASS(FriendsVisitOverviewDialog),
      QM_DIALOG_CLASS(GiveGiftDialog),
      QM_DIALOG_CLASS(HOBonusBuyDialog),
      QM_DIALOG_CLASS(HOCompleteDialog),
      QM_DIALOG_CLASS(HOExitConfirmDialog),
      QM_DIALOG_CLASS(HOTimeUpDialog),
      QM_DIALOG_CLASS(HouseBadgeUpdateDialog),
      QM_DIALOG_CLASS(HouseDialog),
      QM_DIALOG_CLASS(InventoryDialog),
      QM_DIALOG_CLASS(ItemInfoDialog),
      QM_DIALOG_CLASS(ItemSmallShopDialog),
      QM_DIALOG_CLASS(KHVLCloudDataRegistrationDialog),
      QM_DIALOG_CLASS(KHVLNoInternetNotificationDialog),
      QM_DIALOG_CLASS(KHVLNoRegistrationDialog),
      QM_DIALOG_CLASS(KHVLRegistrationDialog),
      QM_DIALOG_CLASS(KHVLSyncIngameDataDialog),
      QM_DIALOG_CLASS(LevelCapReachedDialog),
      QM_DIALOG_CLASS(LocationInfoDialog),
      QM_DIALOG_CLASS(MessageDialog),
      QM_DIALOG_CLASS(NewLocationUnlockedDialog),
      QM_DIALOG_CLASS(NotEnoughItemsDialog),
      QM_DIALOG_CLASS(NotebookDialog),
      QM_DIALOG_CLASS(PhotoConfirmDialog),
      QM_DIALOG_CLASS(PromoCodeDialog),
      QM_DIALOG_CLASS(PuzzleCompleteDialog),
      QM_DIALOG_CLASS(PuzzleFailedDialog),
      QM_DIALOG_CLASS(PzlBuyAndUseBonusDialog),
      QM_DIALOG_CLASS(PzlBuyBonusDialog),
      QM_DIALOG_CLASS(PzlExitConfirmDialog),
      QM_DIALOG_CLASS(QuestCheckModeDialog),
      QM_DIALOG_CLASS(ReputationLevelUpDialog),
      QM_DIALOG_CLASS(ResultSpinDialog),
      QM_DIALOG_CLASS(SelectorHouseNotAvailableDialog),
      QM_DIALOG_CLASS(SelectorNotAvailableDialog),
      QM_DIALOG_CLASS(SelectorPhotoPreviewDialog),
      QM_DIALOG_CLASS(SelectorZqDialog),
      QM_DIALOG_CLASS(SkipTutorialDialog),
      QM_DIALOG_CLASS(SmallShopDialog),
      QM_DIALOG_CLASS(StrengthSmallShopDialog),
      QM_DIALOG_CLASS(SupportDialogsProviderDialog),
      QM_DIALOG_CLASS(SupportQuestsViewPanelDialog),
      QM_DIALOG_CLASS(SysMenuDialog),
      QM_DIALOG_CLASS(SysMenuOptionsDialog),
      QM_DIALOG_CLASS(ToolSmallShopDialog),
      QM_DIALOG_CLASS(TotemInfoDialog),
      QM_DIALOG_CLASS(TotemReceiveDialog),
      QM_DIALOG_CLASS(TutorialBlackCatsDialog),
      QM_DIALOG_CLASS(TutorialFindTheRestItemsDialog),
      QM_DIALOG_CLASS(TutorialHintDialog),
      QM_DIALOG_CLASS(TutorialHoModeDialog),
      QM_DIALOG_CLASS(TutorialIntroDialog),
      QM_DIALOG_CLASS(TutorialNewMasteringDialog),
      QM_DIALOG_CLASS(TutorialPuzzleDialog),
      QM_DIALOG_CLASS(TutorialPuzzleHintsDialog),
      QM_DIALOG_CLASS(TwitterLoginDialog),
      QM_DIALOG_CLASS(UpdateNotifyDialog),
      QM_DIALOG_CLASS(UpgradeHouseNotifyDialog),
      QM_DIALOG_CLASS(VisitFriendsRewardDialog),
      QM_DIALOG_CLASS(WelcomePromoOfferDialog),
      QM_DIALOG_CLASS(WheelOfFortuneDialog),
      QM_DIALOG_CLASS(WishlistTellFriendsDialog),
  };
}

#undef QM_DIALOG_CLASS

// Compares whole names, with case: "SmallShopDialog" matches its row, while "SmallShop" and
// "smallshopdialog" match nothing. An empty name also gives no result, since each row's name is
// the text of a class. The caller must check the optional before using the opener. The search is
// linear and builds the table first, which suits a tester's request better than work done on each
// frame.
std::optional<DialogClass> Find(std::string_view name) {
  // The vector returned by All() is a temporary, which the range-based for keeps alive until the
  // loop ends. Returning the entry copies it into the optional before the vector is destroyed, so
  // the result does not dangle, whereas a pointer or reference to the entry would. Should a name
  // ever stand in two rows, the earlier one wins, as the loop stops at the first match.
  for (DialogClass& entry : All())
    if (entry.name == name) return entry;
  // Reached only after each row has been compared, so an unknown name is an ordinary result for
  // the caller to handle and not an error raised here.
  return std::nullopt;
}

}  // namespace qm::DialogClasses
