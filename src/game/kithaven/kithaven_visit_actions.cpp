// The friends service's notice that the actions of a visit were sent.
#include "game/kithaven/kithaven_visit_actions.h"

#include <utility>

#include "core/run.h"

namespace qm::Kithaven {

namespace {
VisitActionsState& S() {
  return Run().Get<VisitActionsState>();
}
}  // namespace

void SetOnVisitActionsSentCallback(VisitActionsSentCallback callback) {
  S().on_sent = std::move(callback);
}

void OnVisitActionsSent(bool success) {
  VisitActionsSentCallback callback = S().on_sent;
  if (callback) callback(success);
}

bool HasOnVisitActionsSentCallback() {
  return static_cast<bool>(S().on_sent);
}

}  // namespace qm::Kithaven
