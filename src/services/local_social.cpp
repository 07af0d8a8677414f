// Local social network bridge.
#include "services/local_social.h"

#include <fmt/format.h>

#include "engine/files.h"
#include "engine/picture.h"
#include "services/service_log.h"

namespace qm::services {

void LocalSocial::Init(const std::string& configuration) {
  configuration_ = configuration;
  initialized_ = true;
  shut_down_ = false;
}

void LocalSocial::Shutdown() {
  initialized_ = false;
  shut_down_ = true;
}

void LocalSocial::Login(std::function<void(bool)> done) {
  AnswerPlan plan = login_answers_.Next();
  std::weak_ptr<LocalSocial> weak = weak_from_this();
  SendAnswer(plan, network_, [weak, plan, done = std::move(done)]() {
    auto self = weak.lock();
    if (!self) return;
    bool ok = !plan.fail && self->initialized_;
    if (ok) self->logged_in_ = true;
    if (done) done(ok);
  });
}

void LocalSocial::RequestLogout(std::function<void(bool)> done) {
  AnswerPlan plan = logout_answers_.Next();
  std::weak_ptr<LocalSocial> weak = weak_from_this();
  SendAnswer(plan, network_, [weak, plan, done = std::move(done)]() {
    auto self = weak.lock();
    if (!self) return;
    if (!plan.fail) self->logged_in_ = false;
    if (done) done(!plan.fail);
  });
}

void LocalSocial::Post(SocialPost post, PostDone done) {
  AnswerPlan plan = post_answers_.Next();
  std::weak_ptr<LocalSocial> weak = weak_from_this();
  SendAnswer(plan, network_, [weak, plan, post = std::move(post), done = std::move(done)]() {
    auto self = weak.lock();
    if (!self) return;
    std::string info;
    if (plan.fail) {
      info = plan.reason;
    } else if (!self->initialized_) {
      info = "the bridge is not initialised";
    }
    std::filesystem::path kept;
    if (info.empty() && !post.picture_png.empty()) self->KeepPhoto(post.picture_png, kept, info);
    const bool posted = info.empty();
    if (posted) self->sent_.push_back(SentPost{post, kept});
    if (done) done(posted, info);
  });
}

void LocalSocial::Follow(const std::string& account_id, std::function<void(bool)> done) {
  AnswerPlan plan = follow_answers_.Next();
  std::weak_ptr<LocalSocial> weak = weak_from_this();
  SendAnswer(plan, network_, [weak, plan, account_id, done = std::move(done)]() {
    auto self = weak.lock();
    if (!self) return;
    const bool followed = !plan.fail && self->initialized_ && self->logged_in_;
    if (followed) self->followed_.push_back(account_id);
    if (done) done(followed);
  });
}

bool LocalSocial::KeepPhoto(const std::string& png, std::filesystem::path& kept,
                            std::string& reason) const {
  std::string error;
  if (!engine::DecodePng(png, &error)) {
    reason = "the picture cannot be posted: " + error;
    return false;
  }
  if (photo_folder_.empty()) return true;
  for (int n = 1; n < 100000; ++n) {
    std::filesystem::path path = photo_folder_ / fmt::format("photo-{:04}.png", n);
    if (engine::FileExists(path.string())) continue;
    if (!engine::WriteFile(path.string(), png, &error)) {
      reason = "the picture cannot be kept: " + error;
      ServiceError(network_, reason);
      return false;
    }
    kept = std::move(path);
    return true;
  }
  reason = "the photo folder is full";
  return false;
}

}  // namespace qm::services
