// A local social bridge that tells a test of each post the moment it is asked for (before the
// bridge answers), and the reading of a Facebook feed entry's text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/bridges/social/social_post_image.h"
#include "game/profile/user/user_social.h"
#include "services/json.h"
#include "services/local_social.h"
#include "services/services.h"

namespace qm::testing {

class RecordingSocial : public services::LocalSocial {
 public:
  using LocalSocial::LocalSocial;
  std::function<void(const services::SocialPost&)> on_post;
  void Post(services::SocialPost post, services::PostDone done) override {
    if (on_post) on_post(post);
    LocalSocial::Post(std::move(post), std::move(done));
  }
};

// Installs a started Facebook bridge with the player logged in, and the Facebook box ticked in the
// save, so that the next block posts to Facebook.
inline std::shared_ptr<RecordingSocial> InstallTickedFacebook() {
  auto facebook = std::make_shared<RecordingSocial>("facebook");
  facebook->Init("facebook-app");
  facebook->SetLoggedIn(true);
  services::InstallFacebook(facebook);
  User::setFacebookCheckboxStatus(true);
  return facebook;
}

// A feed entry's post name and the picture id its address names.
struct FeedEntry {
  std::string name;
  std::string picture_id;
};
inline FeedEntry ReadFeedEntry(const std::string& text) {
  const TableRef feed = services::json::Decode(text).AsTable();
  FeedEntry entry{feed->Get("name").String().value_or(""), ""};
  std::string picture = feed->Get("picture").String().value_or("");
  const std::string base = SocialPostImage::kBaseUrl;
  if (picture.rfind(base, 0) == 0 && picture.size() > base.size() + 4)
    entry.picture_id = picture.substr(base.size(), picture.size() - base.size() - 4);
  return entry;
}

}  // namespace qm::testing
