// A social network bridge (Facebook, Twitter): initialised with its configuration text (the
// application id, the tweet button's text), asked for its login state, logged in and out. Posts
// add to this interface.
#pragma once

#include <functional>
#include <string>

namespace qm::services {

class SocialBridge {
 public:
  virtual ~SocialBridge() = default;
  virtual void Init(const std::string& configuration) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  // Logs in; `done` gets the outcome on a later frame.
  virtual void Login(std::function<void(bool logged_in)> done) = 0;
  virtual void Logout() = 0;
  // Shuts the bridge down (the game's exit).
  virtual void Shutdown() = 0;
};

}  // namespace qm::services
