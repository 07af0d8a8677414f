// Friend visits through the friends service: the visit request that loads the friend's save and
// fades to the friend's town, the actions friends did in the player's town (guests and boosts),
// the answer to a send of the visit's actions, the friend getters, the tab chosen for the way
// home, and the visit-action text "type:key".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/friends.h"

namespace qm::Kithaven {

using VisitActionsSentCallback = std::function<void(bool success)>;

// The last visit request the service made while visits were enabled.
struct VisitRecord {
  std::string id;
  std::string ingame_data_path;
  std::vector<std::string> actions;
};

struct VisitActionsState {
  VisitActionsSentCallback on_sent;
  VisitRecord visit;
  // The visit waits for the friend's town's content pack: it goes on once the pack arrives,
  // on the screen it was asked on. Each wait is its own request; a later one ends the earlier.
  bool waiting_for_pack = false;
  std::uint64_t pack_request = 0;
  std::string asked_on;
};

// ---- the visit-action text
// Type, ":" and key; both required.
std::string CreateFriendActionEvent(const std::string& event_type, const std::string& key);
// The type up to the first ":", the key after the last; without ":" both are the whole text.
std::pair<std::string, std::string> ParseFriendActionEvent(const std::string& action);

// ---- handlers of the service
void OnVisitFriendCallback(const std::string& player_id, const std::string& folder,
                           const std::vector<std::string>& actions);
// Each action counts only when its sender is a friend, its key names a location or totem of this
// game and the save does not hold its receipt already; the others are dropped, and the batch is
// logged in one line. Every receipt of the batch is kept until the service confirms it.
void OnReceiveVisitActionsCallback(const std::vector<services::ReceivedAction>& actions);
void OnVisitActionsSent(const services::SendResponse& response);

// Stores the function told whether a send succeeded; none clears it.
void SetOnVisitActionsSentCallback(VisitActionsSentCallback callback);
bool HasOnVisitActionsSentCallback();
void SendVisitActions(const std::string& friend_id, const std::vector<std::string>& actions);

// The visit record's list itself (the friend's town adds the visit's actions to it).
std::vector<std::string>& GetVisitFriendActions();
const std::string& GetVisitFriendId();
// The visit record's folder followed by "/user.tbl".
std::string GetVisitFriendDataPath();
std::string GetFriendName(const std::string& friend_id);
std::string GetFriendNick(const std::string& friend_id);
bool IsFriend(const std::string& friend_id);
// Chooses the tab the map opens after the visit, by the friend's type (none for a stranger).
void ActivateFriendTab(const std::string& friend_id);

}  // namespace qm::Kithaven
