// The back key against the close button, over every dialog the town map, the scene and the
// mini-game open: two games played alike up to a fully open dialog, one closing it with its close
// button and one with the back key, leave the same save, the same dialogs open and waiting and
// the same screen. Over the dialogs whose closing pays or posts, a focus loss (the dialog closed
// at once, or kept open and closed once the game is back) and an instant close leave the same
// save as the close button too.
// Where the dialog's rules give the back key a plain close that differs (the download
// confirmation records no decline), the case names the one difference. Sounds are not compared:
// several dialogs close without their click sound on the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/save_text.h"
#include "engine/clock.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/field_path.h"
#include "engine/input.h"
#include "engine/screen_loader.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/items_data/complect_items.h"
#include "game/data/items_data/locations.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/base/serializable_queue.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/support/support_chest_offer.h"
#include "game/profile/user/user_achievements.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_daily_award.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/profile/user/user_puzzles.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/items_data/complect_item_use.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/store/user_saves.h"
#include "game/top/screens/game_dialogs.h"
#include "game/ui/achievements/achievement_info_dialog.h"
#include "game/ui/achievements/achievement_social_post_dialog.h"
#include "game/ui/amulet/amulet_buy_and_use_dialog.h"
#include "game/ui/amulet/amulet_info_dialog.h"
#include "game/ui/amulet/amulet_use_dialog.h"
#include "game/ui/collections/collection_complete_dialog.h"
#include "game/ui/daily_award/daily_award_dialog.h"
#include "game/ui/daily_award/daily_award_dialog_creation.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/money/chest_offer_dialog.h"
#include "game/ui/money/chest_offer_item_info_dialog.h"
#include "game/ui/money/promo_code_dialog.h"
#include "game/ui/notebook/notebook_dialog.h"
#include "game/ui/quest/quest_complete_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_bonus_buy_dialog.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/screens/results/ho_complete_dialog.h"
#include "game/ui/screens/results/ho_exit_confirm_dialog.h"
#include "game/ui/screens/results/ho_time_up_dialog.h"
#include "game/ui/selectors/event_is_coming_dialog.h"
#include "game/ui/selectors/event_items_exchange_dialog.h"
#include "game/ui/selectors/event_main_dialog.h"
#include "game/ui/selectors/house_notices.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/reputation_level_up_dialog.h"
#include "game/ui/selectors/selector_photo.h"
#include "game/ui/selectors/selector_zq_dialog.h"
#include "game/ui/shop/shop_container.h"
#include "game/ui/shop/shop_main_dialog.h"
#include "game/ui/system/sys_menu_options_dialog.h"
#include "game/ui/totems/totem_info_dialog.h"
#include "game/ui/wheel_of_fortune/buy_token_dialog.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

enum class Where { Map, Scene, Puzzle };

struct BackKeyCase {
  const char* name;
  Where where;
  // The dialog's field on the screen (its dialog id); the house dialog is found by its house.
  const char* dialog_id;
  // The path of its close button from the dialog.
  const char* close_path;
  // Readies the screen and opens the dialog; none: the dialog module's sample opening.
  std::function<void(engine::Screen&)> open = nullptr;
  // A save path the back key leaves as it was where the close button writes it (the dialog's
  // rules make its back key a plain close); empty: the two leave the same save.
  const char* back_key_leaves = "";
};

void PrintTo(const BackKeyCase& c, std::ostream* os) {
  *os << c.name;
}

// What a game shows and keeps once a way of closing has played out.
struct Outcome {
  std::string screen;
  std::vector<std::string> open;   // the dialogs of the screen that are not closed
  std::vector<std::string> queue;  // the ids waiting in its dialog queue, front first
  std::string save;
};

constexpr const char* kHouse = "railway_station";

engine::Dialog* FindDialog(engine::Screen& screen, const BackKeyCase& c) {
  if (std::string_view(c.dialog_id) == QuestCompleteDialog::kDialogId) {
    auto* map = dynamic_cast<SelectorScreen*>(&screen);
    return map && map->quests_cnt() ? map->quests_cnt()->quest_complete_dlg() : nullptr;
  }
  if (std::string_view(c.dialog_id) == "house_dialog") {
    auto* map = dynamic_cast<SelectorScreen*>(&screen);
    return map ? map->town_houses().GetHouseDialog(kHouse) : nullptr;
  }
  if (std::string_view(c.dialog_id) == ShopMainDialog::kId) {
    ShopContainer* shop = ShopContainer::Of(&screen);
    return shop ? shop->shop_main_dlg() : nullptr;
  }
  if (std::string_view(c.dialog_id) == PauseDialog::kId) {
    auto* playing = dynamic_cast<ScriptBaseScreen*>(&screen);
    return playing ? playing->GetPauseDialog() : nullptr;
  }
  return screen.GetField<engine::Dialog>(c.dialog_id);
}

HiddenBaseScreen* Scene(engine::Screen& screen) {
  return dynamic_cast<HiddenBaseScreen*>(&screen);
}

PuzzleScreen* Puzzle(engine::Screen& screen) {
  return dynamic_cast<PuzzleScreen*>(&screen);
}

// The seasonal event that runs with the map skin: the circus, whose art needs no content pack,
// for a player of its level on a day within its dates (2015-05-20).
void RunTheCircus() {
  engine::SetDeviceTime(1432123200);
  User::SetUserLevel(10);
  User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);
}

const BackKeyCase kCases[] =
    {
        // ---- the town map
        // A location bought since the last look: the house dialog's close step announces it.
        {"HouseDialog", Where::Map, "house_dialog", "cancel_btn",
         [](engine::Screen& s) {
           User::SetLocationPurchase(LocationsId::RailDepotLocation);
           User::SetLocationMasteringLevel(LocationsId::RailDepotLocation, 1);
           dynamic_cast<SelectorScreen&>(s).town_houses().OpenSelectorLocation(kHouse);
         }},
        {"EventItemsExchange", Where::Map, "event_items_exchange_dlg", "close_btn",
         [](engine::Screen& s) {
           RunTheCircus();
           User::AddItem(KeyItemId::DoorKnob, 9);
           EventItemsExchangeDialog::OpenInstance(&s, SelectorSkins::CIRCUS);
         }},
        {"EventIsComing", Where::Map, "event_coming_dialog", "close_round_btn",
         [](engine::Screen& s) { EventIsComingDialog::OpenInstance(&s, SelectorSkins::CIRCUS); }},
        // Its quest task is complete: confirming the dialog pays the task's reward.
        {"EventMain", Where::Map, "selector_event_main_dlg", "close_btn",
         [](engine::Screen& s) {
           RunTheCircus();
           for (int i = 0; i < 3; ++i)
             User::IncreaseEventQuestsCompletedValue(SelectorSkins::CIRCUS);
           User::AmuletInitialize(*Balance::GetEventAmuletId(SelectorSkins::CIRCUS));
           EventMainDialog::OpenInstanceManually(&s, SelectorSkins::CIRCUS);
         }},
        {"NewLocationUnlocked", Where::Map, "new_location_unlocked_dialog", "close_btn",
         [](engine::Screen& screen) { NewLocationUnlockedDialog::SupportOpenInstance(screen); }},
        {"UpgradeHouseNotify", Where::Map, "upgrade_house_notify_dlg", "close_btn"},
        {"HouseBadgeUpdate", Where::Map, "house_badge_update_dlg", "close_btn",
         [](engine::Screen& s) { HouseBadgeUpdateDialog::OpenInstance(&s, kHouse); }},
        {"NotEnoughItems", Where::Map, "not_enough_items_dlg", "close_btn"},
        {"CollectionCompiled", Where::Map, "collection_compiled_notify_dlg", "close_btn"},
        {"ExperienceLevelUp", Where::Map, "experience_levelup_dlg", "cancel_btn"},
        {"TrophyRoom", Where::Map, "achievements_dialog", "close_btn"},
        // The notebook of a player whose diary is open, with pages of both tabs to read.
        {"Notebook", Where::Map, "notebook_dlg", "close_btn",
         [](engine::Screen& s) { NotebookDialog::ShowcaseOpenInstance(s); }},
        // What a trophy's stars open: a level's reward (OK is its one button) and the re-post of a
        // completed level, which posts nothing when closed.
        {"AchievementAbout", Where::Map, "achievement_about_dlg", "ok_btn"},
        {"AchievementSocialPost", Where::Map, "achievement_social_post_dlg", "close_btn",
         [](engine::Screen& s) { AchievementSocialPostDialog::ShowcaseOpenInstance(s); }},
        // One level waiting: confirming it pays its reward onto the map.
        {"AchievementInfo", Where::Map, "achievement_info_dlg", "cancel_btn",
         [](engine::Screen& s) {
           User::setAchievementCompeleted("achievement_black_cats_01", true);
           AchievementInfoDialog::OpenInstance(&s, std::nullopt);
         }},
        {"TutorialIntro", Where::Map, "tutorial_intro_dlg", "cancel_btn"},
        {"TutorialFindTheRestItems", Where::Scene, "tutorial_find_rest_items_dlg", "ok_btn"},
        {"NotAvailable", Where::Map, "not_available_dlg", "close_btn"},
        {"HouseNotAvailable", Where::Map, "house_not_available_dlg", "close_btn"},
        {"LevelCapReached", Where::Map, "selector_level_cap_reached_dlg", "close_round_btn"},
        {"LocationInfo", Where::Map, "location_info_dlg", "close_round_btn"},
        {"TwitterLogin", Where::Map, "twitter_login_dialog", "close_round_btn"},
        {"FriendsInfo", Where::Map, "friends_dlg", "close_btn"},
        {"PlayerCard", Where::Map, "friend_info_dialog", "close_btn"},
        {"FriendsVisitOverview", Where::Map, "friends_visit_overview_dlg", "close_round_btn"},
        {"ReputationLevelUp", Where::Map, "reputation_level_up_dialog", "cancel_btn",
         [](engine::Screen& s) { ReputationLevelUpDialog::OpenInstance(&s); }},
        {"VisitFriendsReward", Where::Map, "visit_friends_reward_dlg", "cancel_btn"},
        {"PhotoPreview", Where::Map, "photo_preview_dialog", "close_btn"},
        {"PhotoConfirm", Where::Map, "photo_confirm_dialog", "close_btn"},
        {"Inventory", Where::Map, "inventory_dlg", "close_btn"},
        {"ComplectUse", Where::Map, "complect_use_dlg", "close_btn"},
        {"ComplectItemInfo", Where::Map, "complect_item_info_dlg", "close_round_btn"},
        {"MainShop", Where::Map, ShopMainDialog::kId, "close_btn",
         [](engine::Screen& s) { ShopContainer::Of(&s)->OpenMainShopDialog(); }},
        {"EnergyShop", Where::Map, "small_shop_dlg", "close_btn"},
        {"ItemSmallShop", Where::Map, "item_small_shop_dlg", "close_btn"},
        {"ToolSmallShop", Where::Map, "tool_small_shop_dlg", "close_btn"},
        {"StrengthShop", Where::Map, "strength_small_shop_dialog", "close_btn"},
        {"ItemInfo", Where::Map, "item_info_dlg", "close_btn"},
        // The daily award: the close button and the back key both take the award in normal mode and
        // both refuse the restore in fail mode.
        {"DailyAward", Where::Map, "daily_award_dlg", "close_btn"},
        {"DailyAwardFailMode", Where::Map, "daily_award_dlg", "close_btn",
         [](engine::Screen& s) {
           User::DailyAwardRestartDaysPlayed();
           for (int i = 1; i < 8; ++i) User::DailyAwardUpdateDaysPlayedCounter();
           User::SetDailyAwardFailMode(true);
           DailyAwardManager::createDailyAwardDialog(&s)->Open();
         }},
        {"DailyAwardInfo", Where::Map, "daily_award_info_dlg", "close_btn"},
        {"AmuletInfo", Where::Map, "amulet_info_dialog", "close_btn",
         [](engine::Screen& s) { AmuletInfoDialog::SupportOpenInstance(s); }},
        {"AmuletBuyAndUse", Where::Map, "amulet_buy_and_use_dlg", "close_btn",
         [](engine::Screen& s) { AmuletBuyAndUseDialog::SupportOpenInstance(s); }},
        {"AmuletUse", Where::Map, "amulet_use_dlg", "close_btn",
         [](engine::Screen& s) { AmuletUseDialog::SupportOpenInstance(s); }},
        {"CollectionComplete", Where::Map, "collection_complete_dlg", "close_btn",
         [](engine::Screen& s) {
           CollectionCompleteDialog::TutorialOpenInstance(&s, "collection_home_return_camera");
         }},
        {"BuyCollectionItem", Where::Map, "collection_item_buy_dlg", "close_btn"},
        {"Collections", Where::Map, "collections_dlg", "close_btn"},
        {"CollectionUpgradeHouse", Where::Map, "collection_upgrade_house_dlg", "close_btn"},
        {"DeleteItemFromWishlist", Where::Map, "delete_item_from_wishlist_dlg", "close_round_btn"},
        {"EmptyWishlist", Where::Map, "empty_wishlist_info_dlg", "close_round_btn"},
        {"WishlistTellFriends", Where::Map, "wishlist_tell_friends_dlg", "close_btn"},
        {"FriendsDisabled", Where::Map, "friends_disabled_info_dlg", "close_round_btn"},
        {"Options", Where::Map, "sys_options_dlg", "close_btn",
         [](engine::Screen& s) {
           SysMenuOptionsDialog::OpenInstance(&s, SysMenuOptionsDialog::Modes::FourButtons);
         }},
        {"ExitGame", Where::Map, "exit_game_dlg", "close_round_btn"},
        {"ConnectionError", Where::Map, "connection_error_dlg", "close_btn"},
        {"UpdateNotify", Where::Map, "update_notify_dlg", "close_round_btn"},
        {"DownloadContent", Where::Map, "download_content_dlg", "close_btn"},
        {"DownloadConfirmation", Where::Map, "download_need_content_download_dlg", "close_btn",
         nullptr, "download_data.last_download_request_date"},
        {"DownloadNoSpace", Where::Map, "download_no_space_dlg", "close_btn"},
        {"DownloadLowSpeed", Where::Map, "download_low_speed_dlg", "close_btn"},
        {"NoRegistrationNotice", Where::Map, "khvl_noregistration_dlg", "close_round_btn"},
        {"RegistrationNotice", Where::Map, "khvl_registration_dlg", "close_round_btn"},
        {"CloudDataNotice", Where::Map, "khvl_cloud_data_registration_dlg", "close_round_btn"},
        {"NoInternetNotice", Where::Map, "khvl_nointernet_notification_dlg", "close_round_btn"},
        // The bank's offers: the gift and the promo code pay as they open, the chest's contents
        // grant an unpacked chest as they close.
        {"GiveGift", Where::Map, "give_gift_dialog", "close_round_btn"},
        {"PromoCode", Where::Map, "promo_code_dlg", "close_round_btn",
         [](engine::Screen& s) {
           User::addRedeemedPromoCode(PromoCodeDialog::kSupportCode);
           PromoCodeDialog::OpenInstance(&s, std::string(PromoCodeDialog::kSupportCode));
         }},
        {"WelcomePromo", Where::Map, "welcome_promo_dialog", "close_round_btn"},
        // The wheel's token shop (a player a token short of a spin), its result, the bank action
        // notice.
        {"BuyToken", Where::Map, "buy_token_dlg", "close_btn",
         [](engine::Screen& s) { BuyTokenDialog::ShowcaseOpenInstance(s); }},
        {"ResultSpin", Where::Map, "result_spin_dlg", "close_btn"},
        {"BankAction", Where::Map, "bank_action_dlg", "close_round_btn"},
        {"TotemInfo", Where::Map, "totem_info_dlg", "close_btn",
         [](engine::Screen& s) { TotemInfoDialog::ShowcaseOpenInstance(s); }},
        {"TotemReceive", Where::Map, "totem_receive_dlg", "close_btn"},
        {"ChestOffer", Where::Map, "chest_offer_dlg", "close_round_btn"},
        {"ChestOfferPreview", Where::Map, "chest_offer_item_info_dlg", "close_round_btn",
         [](engine::Screen& s) { ChestOfferItemInfoDialog::ShowcaseOpenInstance(s); }},
        {"ChestOfferAward", Where::Map, "chest_offer_item_info_dlg", "close_round_btn",
         [](engine::Screen& s) {
           // The support mode's test chest offer, stored as the profile keeps it.
           User::SetChestOfferData(SupportChestOffer::Deal(SupportChestOffer::ReadText()));
           const TableRef chests = User::GetChestOfferChests();
           ASSERT_TRUE(chests && chests->RawGet(1).IsTable());
           const Value id = chests->RawGet(1).AsTable()->RawGet("id");
           ASSERT_TRUE(id.IsString());
           ComplectItemsFunctions::UseChestOfferComplect(id.AsString());
           dynamic_cast<SelectorScreen&>(s).ManageUnpackedChestOffers();
         }},
        // ---- the hidden-object scene
        {"ScenePause", Where::Scene, PauseDialog::kId, "resume_btn",
         [](engine::Screen& s) { Scene(s)->onPauseBtnClick(); }},
        {"SceneExitConfirm", Where::Scene, "ho_exit_confirm_dlg", "close_btn",
         [](engine::Screen& s) { HOExitConfirmDialog::OpenInstance(&s, false); }},
        {"SceneBonusBuy", Where::Scene, "bonus_buy_dlg", "buy_bonus_cancel_btn",
         [](engine::Screen& s) { Scene(s)->onNeedBonusPurchase(std::string(GameBonusId::HINT)); }},
        {"SceneTimeUp", Where::Scene, "ho_time_up_dlg", "buy_time_cancel_btn",
         [](engine::Screen& s) { HOTimeUpDialog::OpenInstance(&s, false); }},
        {"SceneResult", Where::Scene, "ho_complete_dlg", "cancel_btn",
         [](engine::Screen& s) { HOCompleteDialog::OpenInstanceManually(&s); }},
        // Its OK reads the black-cat and final combo marks, which makes their empty table.
        {"SceneModeExplanation", Where::Scene, "tutorial_ho_mode_dlg", "ok_btn", nullptr,
         "tutorial.dialogs"},
        // ---- the card-pairs mini-game
        {"PuzzlePause", Where::Puzzle, PauseDialog::kId, "resume_btn",
         [](engine::Screen& s) { Puzzle(s)->onPauseBtnClick(); }},
        {"PuzzleExplanation", Where::Puzzle, "tutorial_puzzle_dlg", "ok_btn"},
        {"PuzzleTour", Where::Puzzle, "tutorial_puzzle_hints_dlg", "ok_btn"},
        {"PuzzleExitConfirm", Where::Puzzle, "pzl_exit_confirm_dlg", "close_btn",
         [](engine::Screen& s) { Puzzle(s)->onBackBtnClick(); }},
        // Closed with no moves left: the game fails and the failure dialog follows.
        {"PuzzleOutOfMoves", Where::Puzzle, "pzl_buy_and_use_bonus_dlg", "close_btn",
         [](engine::Screen& s) {
           Puzzle(s)->decreasePuzzleNumberOfMoves(Puzzle(s)->Game().MovesLeft());
         }},
        {"PuzzleBonusShop", Where::Puzzle, "pzl_buy_bonus_dlg", "buy_moves_cancel_btn",
         [](engine::Screen& s) { Puzzle(s)->OpenBuyMovesDialog(); }},
        {"PuzzleResult", Where::Puzzle, "pzl_complete_dlg", "cancel_btn",
         [](engine::Screen& s) { Puzzle(s)->SupportInstantSolve(); }},
        {"PuzzleFailed", Where::Puzzle, "puzzle_failed_dialog", "cancel_btn",
         [](engine::Screen& s) {
           Puzzle(s)->setPuzzleFailed();
           Puzzle(s)->CheckFailed();
         }},
};

// The dialog modules with a sample opening that neither the map nor the scene opens.
const std::set<std::string> kElsewhere = {
    "credits_exit_confirm_dlg",      // the credits screen's
    "sys_menu_dlg",                  // the support mode's
    "khvl_sync_ingame_data_dialog",  // the Windows store's throbber: nothing to close by hand
    "message_dlg",                   // the support mode's debug message box
    "tutorial_new_mastering_dlg",    // the tutorial's: the back key never closes it
    "skip_tutorial_dlg",  // the tester's prompt: the back key leaves it unanswered, as no button
                          // does
    // the scene's black cats: the back key first closes the text box, as its OK does, and the
    // tap on the cat stands only once the zoom has ended (the tutorial's own tests)
    "tutorial_black_cat_dlg",
};

// The ways a fully open dialog goes. A focus loss (after which the game comes back, a dialog
// still open is closed with its close button and the game loses the focus once more) is set
// against the close button followed by a focus loss, so that both saves hold what a focus loss
// writes and flushes whatever is open: the game the close button closed goes on to lose the
// focus once it has settled.
enum class Way { CloseButton, BackKey, FocusLoss, InstantClose };

const char* WayName(Way way) {
  switch (way) {
    case Way::CloseButton:
      return "the close button";
    case Way::BackKey:
      return "the back key";
    case Way::FocusLoss:
      return "a focus loss";
    case Way::InstantClose:
      return "an instant close";
  }
  return "";
}

void FramesFor(double ms) {
  for (double t = 0; t < ms; t += 16) engine::Frame(16);
}

void LoseAndRegainFocus() {
  engine::LoseFocus();
  FramesFor(1000);
  engine::GainFocus();
  FramesFor(1000);
}

class DialogCloseTest : public MapTest {
 protected:
  // A fresh game on the town map of a player past the tutorial (in a scene for the scene's
  // cases), the case's dialog opened and fully open, then closed one way or another. After a
  // focus loss the game comes back, and a dialog that stayed open is closed with its close
  // button. With `then_focus_loss`, the game the close button closed loses the focus once its
  // outcome is taken and comes back, and what it shows then goes there.
  Outcome Play(const BackKeyCase& c, Way way, Outcome* then_focus_loss = nullptr) {
    TestRun run;
    std::filesystem::remove_all(install_.users());
    SelectorScreen* map = StartOnMap();
    EXPECT_NE(map, nullptr);
    if (!map) return {};
    User::setTutorialActive(std::optional<bool>(false));
    Frames(1000);
    engine::Screen* screen = map;
    if (c.where != Where::Map) {
      const std::string_view id =
          c.where == Where::Scene ? LocationsId::PlatformLocation : PuzzlesId::MatchCardPuzzle;
      User::SetLocationMasteringLevel(id, 1);
      // The mini-game's explanation and tour were seen.
      User::setPuzzleBuyMovesTutorialDialogStatus();
      if (c.where == Where::Puzzle) User::setPuzzleTutorialDialogStatus(id, true);
      ScreenManager::Fade(std::string(id));
      screen = SettleOn(id);
      EXPECT_NE(screen, nullptr);
      if (!screen) return {};
    }
    if (c.open) {
      c.open(*screen);
    } else {
      DialogCreationLinks::SampleOpening sample =
          DialogCreationLinks::GetSampleOpening(c.dialog_id);
      EXPECT_TRUE(sample) << "no sample opening of " << c.dialog_id;
      if (sample) sample(*screen);
    }
    Frames(1500);
    engine::Dialog* dialog = FindDialog(*screen, c);
    EXPECT_TRUE(dialog && dialog->IsOpened()) << c.dialog_id << " did not open";
    if (!dialog || !dialog->IsOpened()) return {};
    auto tap_close = [&] {
      engine::Widget* button = engine::ResolveFieldPath(dialog, c.close_path);
      EXPECT_NE(button, nullptr) << c.close_path;
      if (!button) return;
      const engine::Rect r = button->rect();
      engine::TapAt(r.x + r.w / 2, r.y + r.h / 2);
    };
    switch (way) {
      case Way::CloseButton:
        tap_close();
        break;
      case Way::BackKey:
        engine::PressKey(engine::Key::Back);
        break;
      case Way::FocusLoss:
        LoseAndRegainFocus();
        if (dialog->IsOpened()) tap_close();
        Frames(2500);
        LoseAndRegainFocus();
        break;
      case Way::InstantClose:
        dialog->InstantClose();
        break;
    }
    Settled();
    const Outcome outcome = Observe();
    if (then_focus_loss) {
      EXPECT_EQ(way, Way::CloseButton);
      LoseAndRegainFocus();
      Settled();
      *then_focus_loss = Observe();
    }
    return outcome;
  }

  // Frames until what a way of closing started has played out.
  static void Settled() {
    Frames(2500);
    for (int i = 0; i < 500 && engine::IsLoading(); ++i) engine::Frame(16);
    Frames(1000);
  }

  static engine::Screen* SettleOn(std::string_view screen_id) {
    for (int i = 0; i < 2000 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                 engine::CurrentScreen()->GetId() != screen_id ||
                                 !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    engine::Screen* screen = engine::CurrentScreen();
    return screen && screen->GetId() == screen_id ? screen : nullptr;
  }

  static Outcome Observe() {
    Outcome o;
    engine::Screen* screen = engine::CurrentScreen();
    if (!screen) return o;
    o.screen = screen->GetId();
    for (engine::Dialog* d : screen->OpenDialogs()) o.open.push_back(d->id());
    std::sort(o.open.begin(), o.open.end());
    if (auto* playing = dynamic_cast<ScriptBaseScreen*>(screen))
      for (const DialogPtr& d : playing->GetDialogQueue().Items())
        o.queue.push_back(d ? d->GetId() : "(none)");
    o.save = WriteSaveText(UserSaves::Data());
    return o;
  }
};

std::string Shown(const Value& v) {
  if (v.IsString()) return "\"" + v.AsString() + "\"";
  if (v.IsNumber()) return FormatNumber14(v.AsNumber());
  if (v.IsNil()) return "nil";
  if (v.IsTable()) return "{...}";
  return Truthy(v) ? "true" : "false";
}

// The paths at which two save trees differ, with the value of each.
void TreeDiff(const Value& a, const Value& b, const std::string& path, std::string& out,
              std::set<std::pair<const Table*, const Table*>>& seen, const char* way) {
  if (a.IsTable() && b.IsTable()) {
    if (!seen.insert({a.TablePtr(), b.TablePtr()}).second) return;
    std::vector<Value> keys;
    for (const auto& [k, v] : a.TablePtr()->Entries()) keys.push_back(k);
    for (const auto& [k, v] : b.TablePtr()->Entries())
      if (a.TablePtr()->RawGet(k).IsNil()) keys.push_back(k);
    for (const Value& k : keys)
      TreeDiff(a.TablePtr()->RawGet(k), b.TablePtr()->RawGet(k),
               path + "." + (k.IsString() ? k.AsString() : Shown(k)), out, seen, way);
    return;
  }
  if (a != b) out += "\n  " + path + ": " + way + " " + Shown(a) + ", the close button " + Shown(b);
}

std::string SaveDiff(const std::string& other_save, const std::string& button_save,
                     Way way = Way::BackKey) {
  std::string out;
  std::set<std::pair<const Table*, const Table*>> seen;
  TreeDiff(Value(ReadSaveText(other_save, "save").root),
           Value(ReadSaveText(button_save, "save").root), "save", out, seen, WayName(way));
  return out;
}

// The save text with the value at a dotted path taken out.
std::string Without(const std::string& save, const char* path) {
  TableRef data = ReadSaveText(save, "save").root;
  if (!data) return save;
  std::string p = path;
  Table* table = data.get();
  for (std::size_t dot; table && (dot = p.find('.')) != std::string::npos; p = p.substr(dot + 1))
    table = table->Get(p.substr(0, dot)).TablePtr();
  if (table) table->Set(p, Value());
  return WriteSaveText(data);
}

// The back key leaves what the close button leaves: the same screen, dialogs open and waiting,
// and save, but for the one path the case names.
void ExpectTheBackKeyDoesWhatTheCloseButtonDoes(const BackKeyCase& c, const Outcome& by_key,
                                                const Outcome& by_button) {
  EXPECT_EQ(by_key.screen, by_button.screen);
  EXPECT_EQ(by_key.open, by_button.open);
  EXPECT_EQ(by_key.queue, by_button.queue);
  // The closed dialog is gone either way.
  EXPECT_EQ(std::count(by_key.open.begin(), by_key.open.end(), c.dialog_id), 0);
  if (*c.back_key_leaves) {
    EXPECT_NE(by_key.save, by_button.save) << "the close button writes " << c.back_key_leaves;
    const std::string key_save = Without(by_key.save, c.back_key_leaves);
    const std::string button_save = Without(by_button.save, c.back_key_leaves);
    EXPECT_TRUE(key_save == button_save) << SaveDiff(key_save, button_save);
  } else {
    EXPECT_TRUE(by_key.save == by_button.save) << SaveDiff(by_key.save, by_button.save);
  }
}

// The dialogs whose closing pays, grants or posts: awards, results, level-ups, the quest's and
// the collection's completion, chests, gifts and the notices that post. PayingDialogTest holds
// their back key against their close button, beside the other ways of closing, over the same
// games.
const char* const kPaying[] = {
    "HouseDialog",        "EventMain",          "UpgradeHouseNotify",  "HouseBadgeUpdate",
    "CollectionCompiled", "ExperienceLevelUp",  "AchievementAbout",    "AchievementInfo",
    "ReputationLevelUp",  "VisitFriendsReward", "DailyAward",          "DailyAwardFailMode",
    "DailyAwardInfo",     "CollectionComplete", "NewLocationUnlocked", "GiveGift",
    "PromoCode",          "WelcomePromo",       "ResultSpin",          "TotemReceive",
    "ChestOfferAward",    "SceneResult",        "PuzzleResult",        "PuzzleFailed",
};

bool Pays(const BackKeyCase& c) {
  return std::any_of(std::begin(kPaying), std::end(kPaying),
                     [&c](const char* name) { return std::string_view(c.name) == name; });
}

std::vector<BackKeyCase> NonPayingCases() {
  std::vector<BackKeyCase> cases;
  std::copy_if(std::begin(kCases), std::end(kCases), std::back_inserter(cases),
               [](const BackKeyCase& c) { return !Pays(c); });
  return cases;
}

class BackKeyTest : public DialogCloseTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, TheBackKeyDoesWhatTheCloseButtonDoes) {
  const BackKeyCase& c = GetParam();
  const Outcome by_button = Play(c, Way::CloseButton);
  const Outcome by_key = Play(c, Way::BackKey);
  ASSERT_FALSE(by_button.screen.empty());
  ExpectTheBackKeyDoesWhatTheCloseButtonDoes(c, by_key, by_button);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, BackKeyTest, ::testing::ValuesIn(NonPayingCases()), ByName());

// A completed quest's dialog on the map: a quest given through the column, every task counted
// to its amount.
const BackKeyCase kQuestComplete = {
    "QuestComplete", Where::Map, QuestCompleteDialog::kDialogId, "ok_btn", [](engine::Screen& s) {
      auto& map = dynamic_cast<SelectorScreen&>(s);
      for (const std::string& id : QuestManager::GetState().order) {
        if (User::IsQuestAssigned(id) || !QuestManager::IsQuestAllowed(id)) continue;
        const QuestRecord* record = QuestsAccess::GetQuestData(id);
        if (!record || record->Tasks.empty()) continue;
        map.quests_cnt()->AssignQuest(id);
        FramesFor(3000);
        for (const QuestTaskRecord& task : record->Tasks) {
          const double amount = Balance::GetQuestTaskAmount(id, task.id).value_or(1);
          for (double n = 0; n < amount; ++n) QuestManager::IncreaseTaskCounter(id, task.id);
        }
        if (User::IsQuestCompleted(id)) return;
      }
      ADD_FAILURE() << "no quest completes by its counters";
    }};

std::vector<BackKeyCase> PayingCases() {
  std::vector<BackKeyCase> cases;
  for (const char* name : kPaying) {
    const BackKeyCase* found =
        std::find_if(std::begin(kCases), std::end(kCases),
                     [name](const BackKeyCase& c) { return std::string_view(c.name) == name; });
    if (found != std::end(kCases))
      cases.push_back(*found);
    else
      ADD_FAILURE() << "no case " << name;
  }
  cases.push_back(kQuestComplete);
  return cases;
}

class PayingDialogTest : public DialogCloseTest,
                         public ::testing::WithParamInterface<BackKeyCase> {};

// The clock readings of the save, which differ by when it was written, the focus lost or the
// energy's timer stopped; a way that closes without the close transform writes earlier.
const char* const kClockReadings[] = {"save_time", "__game_play_time", "__first_session_time",
                                      "__session_start_time", "energy.timer"};

TEST_P(PayingDialogTest, EveryWayOfClosingLeavesTheSaveTheCloseButtonLeaves) {
  const BackKeyCase& c = GetParam();
  Outcome by_button_then_focus;
  const Outcome by_button = Play(c, Way::CloseButton, &by_button_then_focus);
  ASSERT_FALSE(by_button.screen.empty());
  {
    SCOPED_TRACE(WayName(Way::BackKey));
    ExpectTheBackKeyDoesWhatTheCloseButtonDoes(c, Play(c, Way::BackKey), by_button);
  }
  for (Way way : {Way::FocusLoss, Way::InstantClose}) {
    SCOPED_TRACE(WayName(way));
    const Outcome other = Play(c, way);
    const Outcome& reference = way == Way::FocusLoss ? by_button_then_focus : by_button;
    EXPECT_EQ(other.screen, reference.screen);
    EXPECT_EQ(std::count(other.open.begin(), other.open.end(), c.dialog_id), 0);
    EXPECT_EQ(other.queue, reference.queue);
    std::string button_save = reference.save;
    std::string other_save = other.save;
    if (*c.back_key_leaves) {
      button_save = Without(button_save, c.back_key_leaves);
      other_save = Without(other_save, c.back_key_leaves);
    }
    for (const char* path : kClockReadings) {
      button_save = Without(button_save, path);
      other_save = Without(other_save, path);
    }
    EXPECT_TRUE(other_save == button_save) << SaveDiff(other_save, button_save, way);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, PayingDialogTest, ::testing::ValuesIn(PayingCases()), ByName());

// Every dialog module with a sample opening has its case, or is opened by neither screen.
TEST(BackKeyCases, CoverEveryDialogModule) {
  TestRun run;
  RegisterGameDialogs();
  std::set<std::string> covered(kElsewhere);
  for (const BackKeyCase& c : kCases) covered.insert(c.dialog_id);
  for (const std::string& id : DialogCreationLinks::LinkedIds()) {
    if (DialogCreationLinks::GetSampleOpening(id)) {
      EXPECT_TRUE(covered.count(id)) << id;
    }
  }
}

}  // namespace
}  // namespace qm::testing
