// A social network bridge (Facebook, Twitter): initialised with its configuration text (the
// application id, the tweet button's text), asked for its login state, logged in and out (a
// logout may answer), and posts (a feed entry, a tweet) with an optional picture.
#pragma once

#include <functional>
#include <string>

#include "services/answer_control.h"

namespace qm::services {

// One post: its text, a link (empty: none) and a picture in PNG form (empty: none), such as the
// town map's photo; its kind names the form the network is asked for ("feed" for a Facebook feed
// entry, "tweet", "photo").
struct SocialPost {
  std::string text;
  std::string link;
  std::string picture_png;
  std::string kind;
};

// The answer to a post: whether it went out, and the bridge's info text ("Canceled" when the
// player cancelled it, "token expired" when the player's login ran out while the post was shown,
// the reason of another failure, empty on success).
using PostDone = std::function<void(bool posted, const std::string& info)>;

class SocialBridge {
 public:
  virtual ~SocialBridge() = default;
  virtual void Init(const std::string& configuration) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  // The login state as a network that answers later tells it (Twitter): on a later frame.
  virtual void RequestLoginState(std::function<void(bool logged_in)> done) {
    SendNextFrame("social", [logged_in = IsLoggedIn(), done = std::move(done)] {
      if (done) done(logged_in);
    });
  }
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
  // Posts; `done` gets the outcome on a later frame.
  virtual void Post(SocialPost post, PostDone done) = 0;
  // Follows an account by its id; `done` gets whether it was followed, on a later frame. A
  // bridge that cannot follow answers false.
  virtual void Follow(const std::string& /*account_id*/, std::function<void(bool followed)> done) {
    SendNextFrame("social", [done = std::move(done)] {
      if (done) done(false);
    });
  }
  // Shuts the bridge down (the game's exit).
  virtual void Shutdown() = 0;
};

}  // namespace qm::services
