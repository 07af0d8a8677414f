// The support mode's automatic collection run, told when dialogs open and close.
#pragma once

#include <string_view>

namespace qm::SupportAutoplay {

// "DIALOG_OPENED" and "DIALOG_CLOSED" drive the run while it is switched on; otherwise nothing.
void processAction(std::string_view action);
// Whether the run is switched on (off until the support mode switches it).
bool IsEnabled();

}  // namespace qm::SupportAutoplay
