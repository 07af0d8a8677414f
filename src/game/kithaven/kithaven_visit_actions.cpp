// Friend visits and visit actions.
#include "game/kithaven/kithaven_visit_actions.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/constants/game_constants.h"
#include "game/downloads/download_dialogs.h"
#include "game/items_data/locations.h"
#include "game/items_data/totem_items.h"
#include "game/kithaven/kithaven.h"
#include "game/kithaven/kithaven_friend.h"
#include "game/managers/screen_manager.h"
#include "game/selectors/selector_not_available_dialog.h"
#include "game/system/kalvo_log.h"
#include "game/user/user_khvl.h"
#include "game/user/user_locations.h"
#include "game/user/user_totems.h"
#include "game/utils/utils_platform.h"
#include "services/services.h"

namespace qm::Kithaven {

namespace {

// Handles friend visits in both directions. OnVisitFriendCallback records the visit, loads and
// prepares the friend's save and fades to the friend screen; OnReceiveVisitActionsCallback turns
// actions received from friends into location and totem boosts. Actions travel as "type:key" text,
// which CreateFriendActionEvent builds and ParseFriendActionEvent takes apart. The run's
// VisitActionsState holds the current visit and the one listener told how a sending ended.
VisitActionsState& S() {
  return Run().Get<VisitActionsState>();
}

void Log(const std::string& text, engine::LogStyle style = engine::LogStyle::Plain) {
  engine::WriteLog("[kithaven] " + text, style);
}

bool IsKnownLocation(const std::string& id) {
  return Locations::GetHouseId(id).has_value();
}

bool IsKnownTotem(const std::string& id) {
  return TotemItemsFunc::IsValidTotem(id) != nullptr;
}

}  // namespace

std::string CreateFriendActionEvent(const std::string& event_type, const std::string& key) {
  Assert(!event_type.empty());
  Assert(!key.empty());
  return event_type + ":" + key;
}

std::pair<std::string, std::string> ParseFriendActionEvent(const std::string& action) {
  // The type ends at the first colon and the key starts after the last: "totem:a:b" gives "totem"
  // and "b". Text without a colon, such as "abc", comes back as both.
  const std::size_t first = action.find(':');
  if (first == std::string::npos) return {action, action};
  return {action.substr(0, first), action.substr(action.rfind(':') + 1)};
}

void OnVisitFriendCallback(const std::string& player_id, const std::string& folder,
                           const std::vector<std::string>& actions) {
  // Every way out of this function calls CompleteVisitFriend exactly once; a new exit must do the
  // same.
  services::FriendsService& service = services::Friends();
  engine::Screen* screen = engine::CurrentScreen();
  if (!VisitFriendEnabled()) {
    Log("friend visits are not offered");
    if (screen) SelectorNotAvailableDialog::OpenInstance(screen);
    service.CompleteVisitFriend(false);
    return;
  }
  std::optional<std::string> checked = CheckedHandOver(folder);
  // Recorded before the download and folder tests, so the friend's id and actions stay readable
  // even when the visit stops at one of them.
  VisitRecord& visit = S().visit;
  visit.id = player_id;
  visit.ingame_data_path = checked.value_or("");
  visit.actions = actions;
  if (Utils::IsDLCAvailable() &&
      !services::Downloads().IsCompleted(std::string(DownloadPackId::VisitFriend))) {
    if (screen) DownloadDialogs::OpenContentGate(screen, std::string(DownloadPackId::VisitFriend));
    // This exit reports true although no save was loaded; the gate dialog, given a screen, stands
    // in for the visit.
    service.CompleteVisitFriend(true);
    return;
  }
  // An empty folder has to stop here, or GetVisitFriendDataPath would answer the bare "/user.tbl".
  if (!checked || checked->empty()) {
    service.CompleteVisitFriend(false);
    return;
  }
  // The path is built from the record filled above, so that must be written first; folder "f"
  // gives "f/user.tbl".
  auto [loaded, reason] = KithavenFriend::LoadSaveFile(GetVisitFriendDataPath());
  if (!loaded) {
    Log(reason, engine::LogStyle::RedBold);
    service.CompleteVisitFriend(false);
    return;
  }
  // Patching and house setup need the loaded save and are done before the fade to the screen that
  // shows it.
  KithavenFriend::PatchSaveFile();
  KithavenFriend::InitializeHouses();
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::FRIEND_SCREEN_LOADING);
  ScreenManager::Fade(LocationsId::FriendSelectorScreen);
  service.CompleteVisitFriend(true);
}

void OnReceiveVisitActionsCallback(const std::vector<services::ReceivedAction>& actions) {
  if (!VisitFriendEnabled()) return;
  std::vector<std::string> distinct;
  for (const services::ReceivedAction& action : actions) {
    engine::WriteLog("#[kithaven] Receive action: " + action.payload + " from user: " +
                     action.sender_id);
    // The empty test must come first, because IsFriend asserts on an empty id.
    if (action.sender_id.empty() || !IsFriend(action.sender_id)) {
      Log("action '" + action.payload + "' from '" + action.sender_id +
              "', who is no friend, was dropped",
          engine::LogStyle::Red);
      continue;
    }
    // Equal payloads are kept once, in order of arrival. Two friends sending the same text cause
    // one boost call, yet both join the guest list, since that step lies outside this test.
    if (std::find(distinct.begin(), distinct.end(), action.payload) == distinct.end())
      distinct.push_back(action.payload);
    User::AddToGuestList(action.sender_id);
  }
  for (const std::string& text : distinct) {
    auto [type, key] = ParseFriendActionEvent(text);
    engine::WriteLog("#[kithaven] received actions: " + type + ", " + key);
    // A known type with an unknown key falls through to the log, so no boost is set for an id the
    // game data lacks.
    if (type == FriendActionType::Location && IsKnownLocation(key)) {
      User::SetLocationBoost(key, true);
    } else if (type == FriendActionType::Totem && IsKnownTotem(key)) {
      User::SetTotemBoost(key, true);
    } else {
      Log("action '" + text + "' names nothing of this game and was dropped",
          engine::LogStyle::Red);
    }
  }
}

void OnVisitActionsSent(const services::SendResponse& response) {
  engine::WriteLog("#[kithaven] Visit actions are sent, status:, " + response.status);
  if (S().on_sent) {
    // The listener may replace itself while it runs.
    VisitActionsSentCallback listener = S().on_sent;
    // Code 0 alone counts as success; the status text is only logged.
    listener(response.code == 0);
  }
}

// There is one listener at a time: a new one replaces the former, and an empty one removes it.
void SetOnVisitActionsSentCallback(VisitActionsSentCallback callback) {
  S().on_sent = std::move(callback);
}

bool HasOnVisitActionsSentCallback() {
  return static_cast<bool>(S().on_sent);
}

void SendVisitActions(const std::string& friend_id, const std::vector<std::string>& actions) {
  Assert(!friend_id.empty());
  services::Friends().SendVisitActions(friend_id, actions);
}

// The reference leads into the run's visit record, so changes made through it last until the next
// recorded visit overwrites the list.
std::vector<std::string>& GetVisitFriendActions() {
  return S().visit.actions;
}

const std::string& GetVisitFriendId() {
  return S().visit.id;
}

std::string GetVisitFriendDataPath() {
  return S().visit.ingame_data_path + UserFileName;
}

std::string GetFriendName(const std::string& friend_id) {
  Assert(!friend_id.empty());
  return services::Friends().GetFriendData(friend_id).name;
}

std::string GetFriendNick(const std::string& friend_id) {
  Assert(!friend_id.empty());
  return services::Friends().GetFriendData(friend_id).nick;
}

// Daily, Inbox, Outbox and Unknown all give false, so actions from such senders are dropped on
// receipt.
bool IsFriend(const std::string& friend_id) {
  Assert(!friend_id.empty());
  return services::Friends().GetFriendData(friend_id).type == services::FriendType::Actual;
}

void ActivateFriendTab(const std::string& friend_id) {
  Assert(!friend_id.empty());
  // Unknown leaves this empty, and the assignment below then replaces a tab chosen earlier.
  std::optional<std::string> tab;
  switch (services::Friends().GetFriendData(friend_id).type) {
    case services::FriendType::Actual: tab = std::string(KhvlTabs::NEIGHBOURS); break;
    case services::FriendType::Daily: tab = std::string(KhvlTabs::INVITE); break;
    case services::FriendType::Inbox:
    case services::FriendType::Outbox: tab = std::string(KhvlTabs::WAITING); break;
    case services::FriendType::Unknown: break;
  }
  GetState().ActivateTab = tab;
}

}  // namespace qm::Kithaven
