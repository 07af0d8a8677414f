// What the friends service's reports ask of the current screen: its friends counter when the
// unread message count changes, and its player name after a login and when the service's panel
// closes. Found on the current screen with dynamic_cast; a screen without it shows neither.
#pragma once

namespace qm {

class FriendsServiceScreen {
 public:
  virtual ~FriendsServiceScreen() = default;
  virtual void OnMessageCountChanged() = 0;
  virtual void UpdateUserName() = 0;
};

}  // namespace qm
