// The task button actions and the quest checks of other parts.
#include "game/ui/quest/quests_function.h"

#include "core/error.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "engine/link_opener.h"
#include "engine/screen.h"
#include "engine/settings_file.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/common/constants/game_constants.h"
#include "game/common/constants/store_info.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_quests.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/managers/quest_callables.h"
#include "game/rules/managers/quest_manager.h"
#include "game/ui/dialogs/connection_error_dialog.h"
#include "game/ui/social/twitter_login_dialog.h"
#include "game/ui/tutorial/adviser_builders.h"
#include "services/services.h"

namespace qm::QuestsFunction {

namespace {

// Binds the action names of quest tasks to functions and holds two quest checks for other callers.
// RegisterActions hands each name with a wrapper to QuestCallables, which later supplies the
// screen and the task map. Link actions go through OpenOrNothing and raise their counter through
// Advance only when it returns true. Map actions first deal with the condition dialog, and some
// then lead the player on with an adviser hint, a Kithaven tab or a zoom.
void Advance(const char* quest_id, const char* task_id) {
  QuestManager::IncreaseTaskCounter(quest_id, task_id);
}

// Opens the link; false (opening nothing) when this store variant has none.
bool OpenOrNothing(const std::optional<std::string>& link, const char* what) {
  // An absent link and an empty one are treated alike. The presence test must stay first, since
  // the second half dereferences the optional.
  if (!link || link->empty()) {
    engine::WriteLog(std::string("[quest] ") + what + " has no link on this store variant");
    return false;
  }
  return engine::OpenLink(*link);
}

bool OpenStoreReview() {
  // When no store is installed the URL is not asked for at all: nullopt goes down the no-link
  // path, which logs and returns false, so callers that count on success leave their task alone.
  return OpenOrNothing(StoreInfo::IsInstalled() ? StoreInfo::StoreUrl() : std::nullopt,
                       "the store's review page");
}

// The map's condition dialog closed, made first when missing.
void CloseConditionDialog(const QuestTaskMap& map) {
  if (map.quests) map.quests->CloseQuestConditionDialog(true);
}

// The map's condition dialog closed when it has one: false when there was none.
bool CloseExistingConditionDialog(const QuestTaskMap& map) {
  return map.quests && map.quests->CloseQuestConditionDialog(false);
}

}  // namespace

void RegisterActions() {
  using Plain = void (*)();
  using OnMap = void (*)(const QuestTaskMap&);
  const std::pair<const char*, Plain> plain[] = {
      {"LikeToFacebook", LikeToFacebook},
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
  };
  const std::pair<const char*, OnMap> on_map[] = {
      {"PostScreenshotFacebook", PostScreenshotFacebook},
      {"OpenNotebook", OpenNotebook},
      {"KhvlSendGifts", KhvlSendGifts},
      {"KhvlRequestHelp", KhvlRequestHelp},
      {"KhvlGetFriends", KhvlGetFriends},
      {"MaxZoomOutSelector", MaxZoomOutSelector},
      {"ActivateAdviceForPorchLocation", ActivateAdviceForPorchLocation},
  };
  // The wrapper copies the function pointer because the table is a local array, gone by the time
  // an action runs. The screen and map are dropped here, as these functions take neither.
  for (const auto& [name, action] : plain)
    QuestCallables::RegisterAction(name,
                                   [action](engine::Screen&, const QuestTaskMap&) { action(); });
  // Registered apart from the tables because it is the one action that needs the screen, as the
  // parent of its dialogs.
  QuestCallables::RegisterAction(
      "FollowonTwitter",
      [](engine::Screen& screen, const QuestTaskMap&) { FollowonTwitter(screen); });
  for (const auto& [name, action] : on_map)
    QuestCallables::RegisterAction(
        name, [action](engine::Screen&, const QuestTaskMap& map) { action(map); });
}

void LikeToFacebook() {
  // The task counts the opening of the page: the counter goes up as soon as the link opens, with
  // no answer awaited from the page.
  if (OpenOrNothing(GetString("social_fb_zq_url"), "the maker's page"))
    Advance("StoryLineQuest_LikeToFacebook", "LikeToFacebook");
}

void FollowonTwitter(engine::Screen& screen) {
  // Checked before the request, so an offline player gets the connection dialog and no follow is
  // started.
  if (!engine::Device().network_reachable) {
    ConnectionErrorDialog::OpenInstance(&screen);
    return;
  }
  // The answer comes on a later frame: the login dialog opens on the screen that asked, while
  // it stands.
  std::weak_ptr<engine::Widget> asked = screen.weak_from_this();
  services::Twitter().Follow(GetString("social_twitter_zq_id"), [asked](bool followed) {
    engine::WriteLog("[twitter] follow start callback");
    // Success is counted even if the asking screen has gone, since the counter needs no screen.
    // Only the failure branch has to find it again, and without it no login dialog opens.
    if (followed) {
      engine::WriteLog("[twitter] follow success");
      Advance("StoryLineQuest_FollowOnTwitter", "FollowOnTwitter");
    } else {
      engine::WriteLog("[twitter] follow failed");
      if (auto* still = dynamic_cast<engine::Screen*>(asked.lock().get()))
        TwitterLoginDialog::OpenInstance(still);
    }
    engine::WriteLog("[twitter] follow end callback");
  });
}

void SubscribeToZq() {
  services::Analytics().ShowSignUp();
  // Counted right after the sign-up view is requested, whatever the player does in it; TellFriends
  // works the same way.
  Advance("StoryLineQuest_SubscribeToZq", "SubscribeToZq");
}

void GooglePlus() {
  if (OpenOrNothing(engine::Settings().Get("game", "google_plus_url"), "the Google+ page"))
    Advance("StoryLineQuest_GooglePlus", "GooglePlus");
}

void TellFriends() {
  services::Analytics().ShowTellAFriend();
  Advance("StoryLineQuest_TellFriends", "TellFriends");
}

// Opens the same review page as LeaveFeedback but ignores the result and raises no counter.
void LeaveStoreFeedback() {
  OpenStoreReview();
}

void LeaveFeedback() {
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

void PostScreenshotFacebook(const QuestTaskMap& map) {
  CloseConditionDialog(map);
}

void OpenNotebook(const QuestTaskMap& map) {
  // The hint is activated whether or not a dialog was open, unlike the Khvl actions, which stop
  // when there was none to close.
  Adviser::ActivateOpenNotebookAdvice();
  CloseConditionDialog(map);
}

void KhvlSendGifts(const QuestTaskMap& map) {
  // With no quest column on the map or no open dialog the action ends here, leaving both the hint
  // and the active tab untouched.
  if (!CloseExistingConditionDialog(map)) return;
  Adviser::ActivateOpenKithavenAdvice();
  // The tab is written to Kithaven's own state, not passed with the hint. KhvlGetFriends differs
  // from this action only in choosing INVITE.
  Kithaven::GetState().ActiveTab = std::string(KhvlTabs::NEIGHBOURS);
}

void KhvlRequestHelp(const QuestTaskMap& map) {
  if (!CloseExistingConditionDialog(map)) return;
  Adviser::ActivateOpenCollectionAdvice();
}

void KhvlGetFriends(const QuestTaskMap& map) {
  if (!CloseExistingConditionDialog(map)) return;
  Adviser::ActivateOpenKithavenAdvice();
  Kithaven::GetState().ActiveTab = std::string(KhvlTabs::INVITE);
}

void MaxZoomOutSelector(const QuestTaskMap& map) {
  if (!CloseExistingConditionDialog(map)) return;
  // The map may come without a zoom; the dialog is then closed and nothing else happens.
  if (map.zoom) map.zoom->ZoomOutToScreenCenter();
}

void ActivateAdviceForPorchLocation(const QuestTaskMap& map) {
  // The result is ignored on purpose of the flow: the location hint follows even when there was no
  // dialog to close.
  CloseExistingConditionDialog(map);
  Adviser::activateAdviceForLocation(std::string(LocationsId::PorchLocation));
}

// Returns true only when the quest was assigned by this call. Both bounds are inclusive: with a
// start level of 5 and a starting energy of 10, a player at level 5 with 10 energy gets the quest,
// while level 4 or 11 energy gives false.
bool BuyAndUseMatch(MapQuestColumn& map) {
  if (User::IsQuestCompleted(kMatchesQuest)) return false;
  const std::optional<double> level = Balance::GetQuestStartLevel(kMatchesQuest);
  const std::optional<double> energy = Balance::GetQuestStartingEnergy(kMatchesQuest);
  // Both values are dereferenced below, so the balance data must define them for this quest. A
  // completed quest returns earlier and never reaches this demand.
  Assert(level.has_value() && energy.has_value(),
         std::string("[quest] ") + kMatchesQuest + " has no start_level or start_energy");
  // A player without a recorded level is taken as level 1.
  const double player_level = static_cast<double>(User::GetUserLevel().value_or(1));
  if (player_level < *level || User::GetValueEnergy() > *energy) return false;
  map.AssignQuest(kMatchesQuest);
  return true;
}

void CheckChangeUserName() {
  // A nil entry means the quest is not in the panel, so a name change made then does not count
  // towards it. The next check keeps later name changes from raising a finished task again.
  if (User::GetAllowedQuestInPanel()->RawGet(kChangeNameQuest).IsNil()) return;
  if (User::IsQuestTaskCompleted(kChangeNameQuest, kChangeNameTask)) return;
  Advance(kChangeNameQuest, kChangeNameTask);
}

}  // namespace qm::QuestsFunction
