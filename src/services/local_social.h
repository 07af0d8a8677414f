// A social network bridge of this machine: the login state lives in memory for the run; a login
// succeeds on a later frame unless a test plans otherwise.
#pragma once

#include <memory>
#include <string>

#include "services/answer_control.h"
#include "services/social.h"

namespace qm::services {

class LocalSocial : public SocialBridge, public std::enable_shared_from_this<LocalSocial> {
 public:
  // `network`: "facebook" or "twitter", the area of its log lines.
  explicit LocalSocial(std::string network) : network_(std::move(network)) {}

  void Init(const std::string& configuration) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsLoggedIn() const override { return logged_in_; }
  void Login(std::function<void(bool)> done) override;
  void Logout() override { logged_in_ = false; }
  // Logs out on a later frame unless a test plans a failure (the player stays logged in).
  void RequestLogout(std::function<void(bool)> done) override;
  void Shutdown() override;

  // Controls.
  void SetLoggedIn(bool logged_in) { logged_in_ = logged_in; }
  AnswerControl& login_answers() { return login_answers_; }
  AnswerControl& logout_answers() { return logout_answers_; }
  const std::string& configuration() const { return configuration_; }
  const std::string& network() const { return network_; }
  bool shut_down() const { return shut_down_; }

 private:
  std::string network_;
  std::string configuration_;
  bool initialized_ = false;
  bool logged_in_ = false;
  bool shut_down_ = false;
  AnswerControl login_answers_;
  AnswerControl logout_answers_;
};

}  // namespace qm::services
