// A social network bridge (Facebook, Twitter): initialised with its configuration text (the
// application id, the tweet button's text), asked for its login state, logged in and out (a
// logout may answer). Posts add to this interface.
#pragma once

#include <functional>
#include <string>

#include "services/answer_control.h"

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
  // Logs out; `done` gets whether the logout went through, on a later frame. A bridge without an
  // answer of its own logs out at once and answers true.
  virtual void RequestLogout(std::function<void(bool logged_out)> done) {
    Logout();
    SendNextFrame("social", [done = std::move(done)] {
      if (done) done(true);
    });
  }
  // Shuts the bridge down (the game's exit).
  virtual void Shutdown() = 0;
};

}  // namespace qm::services
