// The daily award dialog of the daily award manager: made on the screen on first use (also for
// the saved dialog queue), registered with the dialog creation links, and opened in the mode the
// manager's date rule decided.
#pragma once

namespace qm {
class DailyAwardDialog;
namespace engine {
class Screen;
}
}  // namespace qm

namespace qm::DailyAwardManager {

// The screen's daily award dialog, made on first use.
DailyAwardDialog* createDailyAwardDialog(engine::Screen* screen);
// Registers the dialog's creator with the dialog creation links.
void RegisterCreationLink();
// Opens the award on the screen in normal or fail mode, unless the screen's queue holds one
// already; a screen without a dialog queue shows none (logged).
void ShowAward(engine::Screen& screen, bool fail_mode);

}  // namespace qm::DailyAwardManager
