// The game's Facebook feed posts (the first-login message, shared rewards). This is the least form
// the social-login screen needs: the checks before a post, and the post handed to the feed dialog,
// which the friends module puts in when it lands (until then the post is only logged).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qm::FacebookObject {

// One feed entry as the game asks for it.
struct FeedPost {
  std::string message;      // text id of the message
  std::string picture_key;  // which picture goes with it ("first_login", ...)
  bool first_login = false;
};

// Filled by the friends module: shows Facebook's feed dialog with the entry.
struct Links {
  std::function<void(const FeedPost&)> post_feed;
};

struct State {
  Links links;
};

Links& GetLinks();

// Does nothing unless Facebook reports a logged-in user and a message is given; otherwise hands
// the entry to the feed dialog.
void Post(const std::optional<std::string>& message, const std::string& picture_key,
          bool first_login);

}  // namespace qm::FacebookObject
