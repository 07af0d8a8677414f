// The game's Facebook feed posts.
#include "game/social/facebook_object.h"

#include "core/run.h"
#include "engine/html_log.h"
#include "services/services.h"

namespace qm::FacebookObject {

Links& GetLinks() {
  return Run().Get<State>().links;
}

void Post(const std::optional<std::string>& message, const std::string& picture_key,
          bool first_login) {
  if (!services::Facebook().IsLoggedIn() || !message || message->empty()) return;
  FeedPost post{*message, picture_key, first_login};
  const std::function<void(const FeedPost&)> post_feed = GetLinks().post_feed;
  if (!post_feed) {
    engine::WriteLog("[facebook] feed post '" + post.message + "' (" + post.picture_key +
                     ") has no feed dialog yet");
    return;
  }
  post_feed(post);
}

}  // namespace qm::FacebookObject
