// The dialogs a runner script may open by id (`open pause_dlg`): the pause dialog of a playing
// screen, and every dialog module of the dialog creation links through its sample opening, the
// way the support mode's list of dialogs opens it on the current screen (the options menu as the
// town map opens it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm::app {

// Opens the dialog on the current screen. Empty when it went; else why it could not.
std::string OpenDialogById(std::string_view dialog_id);

// The ids the runner knows: the pause dialog, then the dialog modules in registration order.
std::vector<std::string> OpenableDialogIds();

}  // namespace qm::app
