// Friend visits and visit actions.
#include "game/bridges/kithaven/kithaven_visit_actions.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_receipts.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/data/items_data/locations.h"
#include "game/data/items_data/totem_items.h"
#include "game/data/utils/utils_downloads.h"
#include "game/profile/kithaven/kithaven_friend.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_totems.h"
#include "services/services.h"

namespace qm::Kithaven {

namespace {

VisitActionsState& S() {
  return Run().Get<VisitActionsState>();
}

void Log(const std::string& text, engine::LogStyle style = engine::LogStyle::Plain) {
  engine::WriteLog("[kithaven] " + text, style);
}

// A report of several lines as one log line, its line breaks as ": ".
std::string OneLine(const std::string& text) {
  // A line break becomes ": " after ordinary text and a single space after a colon, so "a\nb" and
  // "a:\nb" both give "a: b". A break at the very start, or right after a space, adds nothing,
  // which also folds blank lines.
  std::string line;
  for (char c : text) {
    if (c != '\n') {
      line += c;
    } else if (!line.empty() && line.back() != ' ' && line.back() != ':') {
      line += ": ";
    } else if (!line.empty() && line.back() == ':') {
      line += ' ';
    }
  }
  return line;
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
  // The key should hold no ":" itself: ParseFriendActionEvent takes what follows the last one, so
  // "type:a:b" reads back with the key "b".
  return event_type + ":" + key;
}

std::pair<std::string, std::string> ParseFriendActionEvent(const std::string& action) {
  const std::size_t first = action.find(':');
  if (first == std::string::npos) return {action, action};
  // A text ending in ":" gives an empty key, which OnReceiveVisitActionsCallback drops.
  return {action.substr(0, first), action.substr(action.rfind(':') + 1)};
}

namespace {

// The visit of the friend the record names, into the friend's town.
void GoOnWithTheVisit() {
  services::FriendsService& service = services::Friends();
  const VisitRecord& visit = S().visit;
  const std::string& player_id = visit.id;
  // An empty folder marks a hand-over that CheckedHandOver did not pass. It is tested before any
  // path is built, because GetVisitFriendDataPath would still return the bare file name.
  if (visit.ingame_data_path.empty()) {
    service.CompleteVisitFriend(false);
    return;
  }
  // A player who has never uploaded a save has no town to visit yet.
  if (!engine::FileExists(GetVisitFriendDataPath())) {
    Log("the town of " + player_id + " cannot be visited: the player has no cloud save",
        engine::LogStyle::Red);
    service.CompleteVisitFriend(false);
    return;
  }
  auto [loaded, reason] = KithavenFriend::LoadSaveFile(GetVisitFriendDataPath());
  if (!loaded) {
    Log(OneLine(reason), engine::LogStyle::RedBold);
    service.CompleteVisitFriend(false);
    return;
  }
  // Reached only with a loaded save: each failure above has already answered the service with
  // false and left.
  KithavenFriend::PatchSaveFile();
  KithavenFriend::InitializeHouses();
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::FRIEND_SCREEN_LOADING);
  // The seam may be unset; the visit is then still reported as completed, without a change of
  // screen.
  if (const auto& go = GetScreenSeams().go_to_friend_town) go();
  service.CompleteVisitFriend(true);
}

// How often a visit that waits for the friends' content pack looks whether it has arrived.
constexpr double kPackLookMs = 250;

// While a visit waits for the friends' content pack: once the pack is there, the visit goes on
// from the screen it was asked on; a pack that fails, or a player gone to another screen, ends the
// wait.
void WaitForThePack(std::uint64_t request) {
  // A single delayed look, not a repeating timer: each look either ends the wait or posts the next
  // one with the same request number.
  engine::PostAt(engine::GameTimeMs() + kPackLookMs, [request] {
    VisitActionsState& s = S();
    // A later wait raises pack_request, so the look of an earlier one finds another number and
    // stops. It leaves the flag alone, since the flag now belongs to the later wait.
    if (!s.waiting_for_pack || s.pack_request != request) return;
    const std::string pack(DownloadPackId::VisitFriend);
    services::DownloadManager& downloads = services::Downloads();
    const engine::Screen* screen = engine::CurrentScreen();
    // Tested before the state of the pack, so that a pack arriving late does not pull the player
    // out of another screen. Having no current screen counts as having left.
    if (!screen || screen->GetId() != s.asked_on) {
      s.waiting_for_pack = false;
      Log("the visit of " + s.visit.id + " no longer waits for its content: the screen changed");
      return;
    }
    if (downloads.IsFailed(pack)) {
      s.waiting_for_pack = false;
      Log("the visit of " + s.visit.id + " ends: its content could not be downloaded",
          engine::LogStyle::Red);
      return;
    }
    if (!downloads.IsCompleted(pack)) return WaitForThePack(request);
    s.waiting_for_pack = false;
    Log("the content of friends' towns arrived: the visit of " + s.visit.id + " goes on");
    GoOnWithTheVisit();
  });
}

}  // namespace

void OnVisitFriendCallback(const std::string& player_id, const std::string& folder,
                           const std::vector<std::string>& actions) {
  services::FriendsService& service = services::Friends();
  if (!VisitFriendEnabled()) {
    Log("friend visits are not offered");
    ShowNotice(Notice::VisitNotOffered);
    service.CompleteVisitFriend(false);
    return;
  }
  std::optional<std::string> checked = CheckedHandOver(folder);
  VisitActionsState& s = S();
  VisitRecord& visit = s.visit;
  visit.id = player_id;
  // A refused folder is stored as an empty path, which GoOnWithTheVisit answers with a failed
  // visit.
  visit.ingame_data_path = checked.value_or("");
  visit.actions = actions;
  if (Utils::IsDLCAvailable() &&
      !services::Downloads().IsCompleted(std::string(DownloadPackId::VisitFriend))) {
    // The visit goes on when the pack arrives while the player stays on this screen.
    const engine::Screen* screen = engine::CurrentScreen();
    s.asked_on = screen ? screen->GetId() : std::string();
    s.waiting_for_pack = true;
    // The raised number makes the pending look of any earlier wait stale.
    WaitForThePack(++s.pack_request);
    ShowNotice(Notice::VisitNeedsContent);
    // The service gets its answer now and is not held until the download ends.
    service.CompleteVisitFriend(true);
    return;
  }
  GoOnWithTheVisit();
}

void OnReceiveVisitActionsCallback(const std::vector<services::ReceivedAction>& actions) {
  // Nothing is kept here, not even the receipts, so none of this batch is confirmed to the service
  // while visits are off.
  if (!VisitFriendEnabled()) return;
  // Each sender is asked about once and each distinct action applied once, so a batch costs
  // what it holds; the batch is logged in one line.
  std::unordered_map<std::string, bool> friends;
  // The set finds repeats, while the vector keeps the order in which the payloads first came.
  std::unordered_set<std::string> seen;
  std::vector<std::string> distinct;
  std::size_t held = 0, strangers = 0, dropped = 0;
  std::string first_dropped;
  for (const services::ReceivedAction& action : actions) {
    // Tested before the sender is looked up: an action credited earlier costs no friend query and
    // cannot set its boost a second time.
    if (HoldsReceipt(action.receipt)) {
      ++held;
      continue;
    }
    // The entry starts as false and is filled in only when it is new; later actions of the same
    // sender reuse the answer.
    auto [known, fresh] = friends.try_emplace(action.sender_id, false);
    if (fresh) {
      // The empty id is ruled out first because IsFriend asserts that it gets one.
      known->second = !action.sender_id.empty() && IsFriend(action.sender_id);
      // A friend becomes a guest once per batch, even if the action itself turns out to name
      // nothing known.
      if (known->second) User::AddToGuestList(action.sender_id);
    }
    if (!known->second) {
      ++strangers;
      continue;
    }
    // The payload alone decides what is a repeat: two friends who boosted the same location lead
    // to one SetLocationBoost call.
    if (seen.insert(action.payload).second) distinct.push_back(action.payload);
  }
  // An applied action leaves the loop body by continue; whatever falls through to the end is
  // counted as dropped.
  for (const std::string& text : distinct) {
    auto [type, key] = ParseFriendActionEvent(text);
    if (key.empty()) {
      // Nothing to apply it to.
    } else if (type == FriendActionType::Location && IsKnownLocation(key)) {
      User::SetLocationBoost(key, true);
      continue;
    } else if (type == FriendActionType::Totem && IsKnownTotem(key)) {
      User::SetTotemBoost(key, true);
      continue;
    }
    if (dropped++ == 0) first_dropped = text;
  }
  // Receipts of strangers and of dropped actions are kept too, otherwise the service would hand
  // them over again. This comes after the boosts and guests are set, so the save that holds a
  // receipt also holds what it stands for.
  for (const services::ReceivedAction& action : actions) KeepReceipt(action.receipt);
  // Applied counts distinct payloads, not actions. Of five actions with one held, one from a
  // stranger and three from friends, two of those alike, the line says 5 received, 2 applied, 1
  // held and 1 from a stranger; the repeat is not mentioned.
  std::string line = "received " + std::to_string(actions.size()) +
                     " visit actions: " + std::to_string(distinct.size() - dropped) + " applied";
  if (held) line += ", " + std::to_string(held) + " held by the save already";
  if (strangers) line += ", " + std::to_string(strangers) + " from players who are no friends";
  if (dropped)
    line += ", " + std::to_string(dropped) + " naming nothing of this game (such as '" +
            LogText(first_dropped) + "')";
  Log(line, dropped || strangers ? engine::LogStyle::Red : engine::LogStyle::Plain);
}

void OnVisitActionsSent(const services::SendResponse& response) {
  engine::WriteLog("#[kithaven] Visit actions are sent, status:, " + response.status);
  if (S().on_sent) {
    // The listener may replace itself while it runs.
    VisitActionsSentCallback listener = S().on_sent;
    listener(response.code == 0);
  }
}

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

std::vector<std::string>& GetVisitFriendActions() {
  // The next visit request assigns a new list over this one, so actions added through the
  // reference must be sent before then.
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

bool IsFriend(const std::string& friend_id) {
  Assert(!friend_id.empty());
  // Only an established friend counts; daily suggestions and invitations in either direction do
  // not.
  return services::Friends().GetFriendData(friend_id).type == services::FriendType::Actual;
}

void ActivateFriendTab(const std::string& friend_id) {
  Assert(!friend_id.empty());
  std::optional<std::string> tab;
  switch (services::Friends().GetFriendData(friend_id).type) {
    case services::FriendType::Actual:
      tab = std::string(KhvlTabs::NEIGHBOURS);
      break;
    case services::FriendType::Daily:
      tab = std::string(KhvlTabs::INVITE);
      break;
    case services::FriendType::Inbox:
    case services::FriendType::Outbox:
      tab = std::string(KhvlTabs::WAITING);
      break;
    case services::FriendType::Unknown:
      break;
  }
  // Assigned even when no tab was chosen, so that a stranger's visit clears the tab left by an
  // earlier one.
  GetState().ActivateTab = tab;
}

}  // namespace qm::Kithaven
