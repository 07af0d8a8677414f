// The game service of this machine: a local player whose sign-in succeeds on a later frame
// unless a test plans otherwise.
#pragma once

#include <memory>

#include "services/answer_control.h"
#include "services/game_service.h"

namespace qm::services {

class LocalGameService : public GameService, public std::enable_shared_from_this<LocalGameService> {
 public:
  bool IsSignedIn() const override { return signed_in_; }
  void SignIn(std::function<void(bool)> done) override;
  void ShowAchievements() override { ++achievements_shown_; }

  void SetSignedIn(bool signed_in) { signed_in_ = signed_in; }
  AnswerControl& sign_in_answers() { return sign_in_answers_; }
  // How often the achievements view was asked for.
  int achievements_shown() const { return achievements_shown_; }

 private:
  bool signed_in_ = false;
  AnswerControl sign_in_answers_;
  int achievements_shown_ = 0;
};

}  // namespace qm::services
