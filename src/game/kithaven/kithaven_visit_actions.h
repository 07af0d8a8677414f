// The friends service's notice that the actions of a visit were sent.
#pragma once

#include <functional>

namespace qm::Kithaven {

using VisitActionsSentCallback = std::function<void(bool success)>;

struct VisitActionsState {
  VisitActionsSentCallback on_sent;
};

// Stores the function called when the service reports the visit actions sent; none clears it.
void SetOnVisitActionsSentCallback(VisitActionsSentCallback callback);
// Tells the stored function (if any) the outcome.
void OnVisitActionsSent(bool success);
bool HasOnVisitActionsSentCallback();

}  // namespace qm::Kithaven
