// Local game service.
#include "services/local_game_service.h"

namespace qm::services {

void LocalGameService::SignIn(std::function<void(bool)> done) {
  AnswerPlan plan = sign_in_answers_.Next();
  std::weak_ptr<LocalGameService> weak = weak_from_this();
  SendAnswer(plan, "game_service", [weak, plan, done = std::move(done)]() {
    auto self = weak.lock();
    if (!self) return;
    if (!plan.fail) self->signed_in_ = true;
    if (done) done(!plan.fail);
  });
}

}  // namespace qm::services
