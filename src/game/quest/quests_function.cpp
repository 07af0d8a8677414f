// The task button actions and the quest checks of other parts.
#include "game/quest/quests_function.h"

#include "core/error.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "engine/link_opener.h"
#include "engine/screen.h"
#include "engine/settings_file.h"
#include "game/balance/balance_quests.h"
#include "game/constants/game_constants.h"
#include "game/constants/store_info.h"
#include "game/dialogs/connection_error_dialog.h"
#include "game/kithaven/kithaven.h"
#include "game/managers/quest_callables.h"
#include "game/managers/quest_host.h"
#include "game/managers/quest_manager.h"
#include "game/quest/quest_condition_dialog.h"
#include "game/quest/quest_container.h"
#include "game/quest/quest_links.h"
#include "game/quest/quests_panel.h"
#include "game/selectors/info_dialogs/twitter_login_dialog.h"
#include "game/selectors/selector_screen.h"
#include "game/user/user_energy.h"
#include "game/user/user_experience.h"
#include "game/user/user_quests.h"
#include "game/utils/strings.h"
#include "services/services.h"

namespace qm::QuestsFunction {

namespace {

void Advance(const char* quest_id, const char* task_id) {
  QuestManager::IncreaseTaskCounter(quest_id, task_id);
}

// Opens the link; false (opening nothing) when this store variant has none.
bool OpenOrNothing(const std::optional<std::string>& link, const char* what) {
  // A missing link and an empty one are treated alike. The what text serves only the log.
  if (!link || link->empty()) {
    engine::WriteLog(std::string("[quest] ") + what + " has no link on this store variant");
    return false;
  }
  // Passes on whether the link really opened, since callers advance their quests only on true.
  return engine::OpenLink(*link);
}

bool OpenStoreReview() {
  // When the store is not installed the address is not asked for, and the empty optional takes the
  // logged "no link" path above.
  return OpenOrNothing(StoreInfo::IsInstalled() ? StoreInfo::StoreUrl() : std::nullopt,
                       "the store's review page");
}

SelectorScreen* Map() {
  // Gives null both when there is no screen and when the current one is not the map, so each
  // helper built on it also yields null away from the map.
  return dynamic_cast<SelectorScreen*>(engine::CurrentScreen());
}

QuestContainer* Container() {
  SelectorScreen* map = Map();
  return map ? map->quests_cnt() : nullptr;
}

// The container's condition dialog, made when missing.
QuestConditionDialog* ConditionDialog() {
  QuestContainer* container = Container();
  return container ? container->createQuestConditionDialog() : nullptr;
}

void CloseConditionDialog() {
  if (QuestConditionDialog* dialog = ConditionDialog()) dialog->Close();
}

// The container's condition dialog when it exists.
QuestConditionDialog* ExistingConditionDialog() {
  // Creates nothing, so an action can tell whether the dialog is there. Null means either no map
  // or no dialog yet.
  QuestContainer* container = Container();
  return container ? container->quest_condition_dlg() : nullptr;
}

}  // namespace

void RegisterActions() {
  // The strings are the keys under which the actions are registered, separate from the function
  // names. Renaming a function is harmless, but changing a string breaks lookups by the old one.
  const std::pair<const char*, void (*)()> actions[] = {
      {"LikeToFacebook", LikeToFacebook},
      {"FollowonTwitter", FollowonTwitter},
      {"SubscribeToZq", SubscribeToZq},
      {"GooglePlus", GooglePlus},
      {"TellFriends", TellFriends},
      {"LeaveStoreFeedback", LeaveStoreFeedback},
      {"LeaveFeedback", LeaveFeedback},
      {"GooglePlay", GooglePlay},
      {"NookMarket", NookMarket},
      {"AmazonAppstore", AmazonAppstore},
      {"MacStore", MacStore},
      {"WinStore", WinStore},
      {"PostScreenshotFacebook", PostScreenshotFacebook},
      {"OpenNotebook", OpenNotebook},
      {"KhvlSendGifts", KhvlSendGifts},
      {"KhvlRequestHelp", KhvlRequestHelp},
      {"KhvlGetFriends", KhvlGetFriends},
      {"MaxZoomOutSelector", MaxZoomOutSelector},
      {"ActivateAdviceForPorchLocation", ActivateAdviceForPorchLocation},
  };
  for (const auto& [name, action] : actions) QuestCallables::RegisterAction(name, action);
}

void LikeToFacebook() {
  // Progress depends on the page having opened. What the player does there is not reported back.
  if (OpenOrNothing(GetString("social_fb_zq_url"), "the maker's page"))
    Advance("StoryLineQuest_LikeToFacebook", "LikeToFacebook");
}

void FollowonTwitter() {
  engine::Screen* screen = engine::CurrentScreen();
  // Without a network the service is not called and the quest stays where it is. The player sees
  // the connection dialog if there is a screen to hold it.
  if (!engine::Device().network_reachable) {
    if (screen) ConnectionErrorDialog::OpenInstance(screen);
    return;
  }
  services::Twitter().Follow(GetString("social_twitter_zq_id"), [](bool followed) {
    engine::WriteLog("[twitter] follow start callback");
    if (followed) {
      engine::WriteLog("[twitter] follow success");
      // The quest and task ids are spelled "FollowOnTwitter", while the registered action is
      // "FollowonTwitter". They are separate strings and must keep their own spelling.
      Advance("StoryLineQuest_FollowOnTwitter", "FollowOnTwitter");
    } else {
      engine::WriteLog("[twitter] follow failed");
      // The answer arrives through a callback, so the screen is fetched again here; the one read
      // at the start may no longer be current. A failed follow offers the login and leaves the
      // counter alone.
      if (engine::Screen* current = engine::CurrentScreen())
        TwitterLoginDialog::OpenInstance(current);
    }
    engine::WriteLog("[twitter] follow end callback");
  });
}

void SubscribeToZq() {
  services::Analytics().ShowSignUp();
  // The counter moves as soon as the sign-up has been requested, with no result awaited.
  // TellFriends works the same way.
  Advance("StoryLineQuest_SubscribeToZq", "SubscribeToZq");
}

void GooglePlus() {
  // This address comes from the settings file's "game" section, not from the string tables. If it
  // is absent, nothing opens and the quest does not advance.
  if (OpenOrNothing(engine::Settings().Get("game", "google_plus_url"), "the Google+ page"))
    Advance("StoryLineQuest_GooglePlus", "GooglePlus");
}

void TellFriends() {
  services::Analytics().ShowTellAFriend();
  Advance("StoryLineQuest_TellFriends", "TellFriends");
}

// Opens the same page as LeaveFeedback but touches no quest, so its result is ignored.
void LeaveStoreFeedback() {
  OpenStoreReview();
}

void LeaveFeedback() {
  // This and the five store actions below share one page and differ only in the quest they
  // advance. On a variant without a store link none of them makes progress.
  if (OpenStoreReview()) Advance("StoryLineQuest_LeaveFeedback", "LeaveFeedback");
}

void GooglePlay() {
  if (OpenStoreReview()) Advance("StoryLineQuest_GooglePlay", "GooglePlay");
}

void NookMarket() {
  if (OpenStoreReview()) Advance("StoryLineQuest_NookMarket", "NookMarket");
}

void AmazonAppstore() {
  if (OpenStoreReview()) Advance("StoryLineQuest_AmazonAppstore", "AmazonAppstore");
}

void MacStore() {
  if (OpenStoreReview()) Advance("StoryLineQuest_MacStore", "MacStore");
}

void WinStore() {
  if (OpenStoreReview()) Advance("StoryLineQuest_WinStore", "WinStore");
}

void PostScreenshotFacebook() {
  CloseConditionDialog();
}

void OpenNotebook() {
  QuestLinks::Get().ActivateOpenNotebookAdvice();
  CloseConditionDialog();
}

void KhvlSendGifts() {
  QuestConditionDialog* dialog = ExistingConditionDialog();
  // Without an existing dialog the whole action is dropped: no advice is activated and the active
  // tab stays unchanged. KhvlRequestHelp, KhvlGetFriends and MaxZoomOutSelector follow the same
  // rule.
  if (!dialog) return;
  dialog->Close();
  QuestLinks::Get().ActivateOpenKithavenAdvice();
  // Selects the neighbours tab in the shared Kithaven state. KhvlGetFriends activates the same
  // advice but selects the invite tab.
  Kithaven::GetState().ActiveTab = std::string(KhvlTabs::NEIGHBOURS);
}

void KhvlRequestHelp() {
  QuestConditionDialog* dialog = ExistingConditionDialog();
  if (!dialog) return;
  dialog->Close();
  QuestLinks::Get().ActivateOpenCollectionAdvice();
}

void KhvlGetFriends() {
  QuestConditionDialog* dialog = ExistingConditionDialog();
  if (!dialog) return;
  dialog->Close();
  QuestLinks::Get().ActivateOpenKithavenAdvice();
  Kithaven::GetState().ActiveTab = std::string(KhvlTabs::INVITE);
}

void MaxZoomOutSelector() {
  QuestConditionDialog* dialog = ExistingConditionDialog();
  if (!dialog) return;
  dialog->Close();
  // The map is looked up again after closing, and the zoom is skipped if the current screen is not
  // the map.
  if (SelectorScreen* map = Map()) map->ZoomOutToScreenCenter();
}

void ActivateAdviceForPorchLocation() {
  // Here the dialog is optional: the advice for the location is activated even when there is none
  // to close.
  if (QuestConditionDialog* dialog = ExistingConditionDialog()) dialog->Close();
  QuestLinks::Get().activateAdviceForLocation(std::string(LocationsId::PorchLocation));
}

// Assigns the matches quest once the player has reached its level and run low enough on energy.
// Each test that fails returns quietly, so the function can be called repeatedly while the
// conditions are not met.
void BuyAndUseMatch() {
  if (User::IsQuestCompleted(kMatchesQuest)) return;
  const std::optional<double> level = Balance::GetQuestStartLevel(kMatchesQuest);
  const std::optional<double> energy = Balance::GetQuestStartingEnergy(kMatchesQuest);
  // Both limits are dereferenced below, so a quest configured without either one stops here.
  Assert(level.has_value() && energy.has_value(),
         std::string("[quest] ") + kMatchesQuest + " has no start_level or start_energy");
  // An unknown player level counts as 1.
  const double player_level = static_cast<double>(User::GetUserLevel().value_or(1));
  // Both limits are inclusive. With a start level of 5 and a starting energy of 20, a player at
  // level 5 with 20 energy gets the quest; level 4 or energy 21 does not.
  if (player_level < *level || User::GetValueEnergy() > *energy) return;
  QuestHost* host = CurrentQuestHost();
  if (!host) return;
  host->AssignQuest(kMatchesQuest);
  // Only the panel's refresh depends on the map. Away from it the quest is still assigned, and
  // this block is skipped.
  if (QuestContainer* container = Container()) {
    container->quest_pnl()->SetProcessState(QuestsPanel::ProcessState::Update);
    container->onChangeQuestItem();
  }
}

void CheckChangeUserName() {
  // The quest must be among those allowed in the panel, otherwise a name change counts for
  // nothing.
  if (User::GetAllowedQuestInPanel()->RawGet(kChangeNameQuest).IsNil()) return;
  // Keeps later name changes from raising the counter of a task that is already completed.
  if (User::IsQuestTaskCompleted(kChangeNameQuest, kChangeNameTask)) return;
  Advance(kChangeNameQuest, kChangeNameTask);
}

double GetFriendCount() {
  return static_cast<double>(Kithaven::GetFriendCount());
}

}  // namespace qm::QuestsFunction
