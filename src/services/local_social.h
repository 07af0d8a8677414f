// A social network bridge of this machine: the login state lives in memory for the run; a login
// succeeds on a later frame unless a test plans otherwise. A post goes out on a later frame when
// the bridge is initialised (unless a test plans a failure, "Canceled" for a cancel); its picture
// must be a readable PNG and is kept as the next free "photo-NNNN.png" of the bridge's photo
// folder (none: the picture is not kept). Every post asked for is written, with its outcome, as
// a line of "posts.txt" in that folder, for a tester to read.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/answer_control.h"
#include "services/social.h"

namespace qm::services {

class LocalSocial : public SocialBridge, public std::enable_shared_from_this<LocalSocial> {
 public:
  // `network`: "facebook" or "twitter", the area of its log lines.
  LocalSocial(std::string network, std::filesystem::path photo_folder = {})
      : network_(std::move(network)), photo_folder_(std::move(photo_folder)) {}

  void Init(const std::string& configuration) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsLoggedIn() const override { return logged_in_; }
  void Login(std::function<void(bool)> done) override;
  void Logout() override { logged_in_ = false; }
  // Logs out on a later frame unless a test plans a failure (the player stays logged in).
  void RequestLogout(std::function<void(bool)> done) override;
  void Post(SocialPost post, PostDone done) override;
  // Follows when initialised and logged in, unless a test plans a failure.
  void Follow(const std::string& account_id, std::function<void(bool)> done) override;
  const std::vector<std::string>& followed() const { return followed_; }
  void Shutdown() override;

  // A post that went out, with the file its picture was kept in (empty: none kept).
  struct SentPost {
    SocialPost post;
    std::filesystem::path photo;
  };
  const std::vector<SentPost>& sent_posts() const { return sent_; }

  // The lines of the post file (none without a photo folder or before the first post).
  std::vector<std::string> PostLog() const;
  static constexpr const char* kPostLogName = "posts.txt";

  // Controls.
  void SetLoggedIn(bool logged_in) { logged_in_ = logged_in; }
  // The next login or post, whichever comes first, fails, or is cancelled by the player.
  void FailNextLoginOrPost(std::string reason = "simulated failure");
  void CancelNextLoginOrPost() { FailNextLoginOrPost(kCancelled); }
  static constexpr const char* kCancelled = "Canceled";
  AnswerControl& login_answers() { return login_answers_; }
  AnswerControl& logout_answers() { return logout_answers_; }
  AnswerControl& post_answers() { return post_answers_; }
  AnswerControl& follow_answers() { return follow_answers_; }
  const std::string& configuration() const { return configuration_; }
  const std::string& network() const { return network_; }
  bool shut_down() const { return shut_down_; }

 private:
  // Keeps the picture; false with the reason when it is no PNG or cannot be written.
  bool KeepPhoto(const std::string& png, std::filesystem::path& kept, std::string& reason) const;
  // The plan of the next login or post: the one planned for either first.
  AnswerPlan TakePlan(AnswerControl& answers);
  void LogPost(const SocialPost& post, const std::filesystem::path& kept,
               const std::string& outcome) const;

  std::string network_;
  std::filesystem::path photo_folder_;
  std::string configuration_;
  bool initialized_ = false;
  bool logged_in_ = false;
  bool shut_down_ = false;
  AnswerControl login_answers_;
  AnswerControl logout_answers_;
  AnswerControl post_answers_;
  AnswerControl follow_answers_;
  std::vector<SentPost> sent_;
  std::vector<std::string> followed_;
  std::optional<AnswerPlan> next_login_or_post_;
};

}  // namespace qm::services
