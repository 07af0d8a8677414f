// The social login screen: looks like the social-login loading view (the Facebook picture, a
// throbber and the login-in-progress text), asks Facebook to log in half a second after its
// fade-in has completed, posts the first-login message on the player's first login, and fades
// back to the town map whatever the outcome. A login that Facebook leaves unanswered for
// `kLoginTimeLimitMs` of game time counts as failed; an answer after that is ignored.
#pragma once

#include <string>

#include "core/value.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "engine/timer.h"
#include "game/kit/utils/ui.h"
#include "game/ui/loading/loading_container.h"
#include "game/ui/loading/loading_facebook_screen.h"

namespace qm {

class FacebookLoginScreen : public engine::Screen, public UI::Buildable {
 public:
  // The module the registry row reads to build the screen.
  static constexpr const char* kModule = "assets/data/scripts/screens/facebook_login_screen";
  // The layout, shared with the social-login loading view.
  static constexpr const char* kLayoutUnit = LoadingFacebookScreen::kLayoutUnit;
  static constexpr const char* kTimerId = "timer";
  static constexpr const char* kTimeLimitTimerId = "login_time_limit";
  static constexpr double kLoginDelayMs = 500;
  static constexpr double kLoginTimeLimitMs = 30000;

  // Where the login stands.
  enum class LoginPhase { Idle, Waiting, Done };

  // Puts the class and its module into the screen registry.
  static void Define();

  LoadingContainer* container() const { return container_; }
  engine::Label* status_lbl() const { return status_; }
  const TableRef& layout() const { return layout_; }
  LoginPhase login_phase() const { return phase_; }

 protected:
  explicit FacebookLoginScreen(std::string id);

  void Create() override;
  void OnFadeInCompleted() override;
  void Unload() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Login();
  // Facebook's answer; ignored once the login is over (answered or timed out).
  void OnLoginAnswer(bool success);
  void OnLoginTimeLimit();
  void BackToSelector();
  void Subscribe();
  void Unsubscribe();
  void OnSuperUserLogin();
  void OnSuperUserLogout();

  TableRef layout_;
  LoadingContainer* container_ = nullptr;
  engine::Label* status_ = nullptr;
  LoginPhase phase_ = LoginPhase::Idle;
  bool subscribed_ = false;
};

}  // namespace qm
