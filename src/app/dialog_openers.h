// The dialogs a runner script may open by id (`open pause_dlg`): each opens on the current screen
// the way the game itself would (the pause dialog of a playing screen, the other dialogs through
// their module's sample opening; the options menu as the town map opens it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm::app {

// Opens the dialog on the current screen. Empty when it went; else why it could not.
std::string OpenDialogById(std::string_view dialog_id);

// The ids the runner knows, in the order they are listed.
std::vector<std::string> OpenableDialogIds();

}  // namespace qm::app
