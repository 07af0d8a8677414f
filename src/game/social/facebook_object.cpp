// The game's Facebook feed posts.
#include "game/social/facebook_object.h"

#include "core/run.h"
#include "services/services.h"

namespace qm::FacebookObject {

// A post reaches the run's link only after three checks: a logged-in user, a message present, and
// that message not empty.
Links& GetLinks() {
  return Run().Get<Links>();
}

void Post(const std::optional<std::string>& message, const std::string& picture_key,
          bool first_login) {
  if (!services::Facebook().IsLoggedIn() || !message || message->empty()) return;
  GetLinks().post_feed(FeedPost{*message, picture_key, first_login});
}

}  // namespace qm::FacebookObject
