// The platform's game service (achievements and sign-in): the sign-in state, the achievements
// view and the progress the game reports towards each achievement.
#pragma once

#include <functional>
#include <string>

namespace qm::services {

class GameService {
 public:
  // The outcome of one achievement submission: the service's id of the achievement and whether
  // the service took the progress.
  using SubmitDone = std::function<void(const std::string& achievement_id, bool ok)>;

  virtual ~GameService() = default;
  virtual bool IsSignedIn() const = 0;
  // Signs in; `done` gets the outcome on a later frame.
  virtual void SignIn(std::function<void(bool signed_in)> done) = 0;
  // Shows the service's own achievements view over the game.
  virtual void ShowAchievements() = 0;
  // Reports the progress towards an achievement in whole percent (1 to 100); `done` gets the
  // outcome on a later frame, results of several submissions in any order.
  virtual void SubmitAchievement(const std::string& achievement_id, int percent,
                                 SubmitDone done) = 0;
};

}  // namespace qm::services
