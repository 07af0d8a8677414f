// The platform's game service (achievements and sign-in): the sign-in state for now; achievement
// progress and the achievements view add to this interface.
#pragma once

#include <functional>

namespace qm::services {

class GameService {
 public:
  virtual ~GameService() = default;
  virtual bool IsSignedIn() const = 0;
  // Signs in; `done` gets the outcome on a later frame.
  virtual void SignIn(std::function<void(bool signed_in)> done) = 0;
};

}  // namespace qm::services
