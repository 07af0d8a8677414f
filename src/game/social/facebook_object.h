// The game's Facebook feed posts (the first-login message, shared rewards). This is the least form
// the social-login screen needs: the checks before a post, and the post handed to the feed dialog
// of the friends module, reached through a link (its stand-in shows nothing).
#pragma once

#include <optional>
#include <string>

#include "game/base/link.h"

namespace qm::FacebookObject {

// One feed entry as the game asks for it.
struct FeedPost {
  std::string message;      // text id of the message
  std::string picture_key;  // which picture goes with it ("first_login", ...)
  bool first_login = false;
};

struct Links {
  // Shows Facebook's feed dialog with the entry.
  Link<void(const FeedPost&)> post_feed{"FacebookObject::PostFeed"};
};

// The links of the current run.
Links& GetLinks();

// Does nothing unless Facebook reports a logged-in user and a message is given; otherwise hands
// the entry to the feed dialog.
void Post(const std::optional<std::string>& message, const std::string& picture_key,
          bool first_login);

}  // namespace qm::FacebookObject
