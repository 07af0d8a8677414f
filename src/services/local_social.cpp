// Local social network bridge.
#include "services/local_social.h"

#include <fmt/format.h>

#include "engine/clock.h"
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

AnswerPlan LocalSocial::TakePlan(AnswerControl& answers) {
  if (!next_login_or_post_) return answers.Next();
  AnswerPlan plan = std::move(*next_login_or_post_);
  next_login_or_post_.reset();
  return plan;
}

void LocalSocial::FailNextLoginOrPost(std::string reason) {
  AnswerPlan plan;
  plan.fail = true;
  plan.reason = std::move(reason);
  next_login_or_post_ = std::move(plan);
}

void LocalSocial::Login(std::function<void(bool)> done) {
  AnswerPlan plan = TakePlan(login_answers_);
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
  AnswerPlan plan = TakePlan(post_answers_);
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
    self->LogPost(post, kept,
                  posted               ? "posted"
                  : info == kCancelled ? "cancelled"
                                       : "failed: " + info);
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

// One line: the time (UTC), the network, the kind, the text, the link, the picture file and the
// outcome, tab-separated; tabs and line breaks inside a field become spaces.
void LocalSocial::LogPost(const SocialPost& post, const std::filesystem::path& kept,
                          const std::string& outcome) const {
  if (photo_folder_.empty()) return;
  auto field = [](std::string text) {
    for (char& c : text)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text.empty() ? std::string("-") : text;
  };
  const engine::CalendarTime t = engine::UtcCalendar(engine::DeviceTime());
  const std::string line = fmt::format(
      "{:04}-{:02}-{:02} {:02}:{:02}:{:02}\t{}\t{}\t{}\t{}\t{}\t{}\n", t.year, t.month, t.day,
      t.hour, t.minute, t.second, network_, field(post.kind), field(post.text), field(post.link),
      field(kept.empty() ? std::string() : kept.filename().string()), outcome);
  std::string error;
  if (!engine::AppendFile((photo_folder_ / kPostLogName).string(), line, &error))
    ServiceError(network_, "the post cannot be written down: " + error);
}

std::vector<std::string> LocalSocial::PostLog() const {
  std::vector<std::string> lines;
  if (photo_folder_.empty()) return lines;
  const std::optional<std::string> text = engine::ReadFile((photo_folder_ / kPostLogName).string());
  if (!text) return lines;
  std::size_t from = 0;
  while (from < text->size()) {
    std::size_t end = text->find('\n', from);
    if (end == std::string::npos) end = text->size();
    if (end > from) lines.push_back(text->substr(from, end - from));
    from = end + 1;
  }
  return lines;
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
