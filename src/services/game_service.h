// The platform's game service (achievements and sign-in): the sign-in state and the achievements
// view; achievement progress adds to this interface.
#pragma once

#include <functional>

namespace qm::services {

class GameService {
 public:
  virtual ~GameService() = default;
  virtual bool IsSignedIn() const = 0;
  // Signs in; `done` gets the outcome on a later frame.
  virtual void SignIn(std::function<void(bool signed_in)> done) = 0;
  // Shows the service's own achievements view over the game.
  virtual void ShowAchievements() = 0;
};

}  // namespace qm::services
