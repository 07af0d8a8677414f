// The runner's side of the outside services: the friends service's shared folder, the account
// this installation is signed in to and the content server's folder, and the script command
// `khv ...` that acts as the player in the friends service's own panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/options.h"

namespace qm::app {

// The panel's actions, "khv" and its words.
inline constexpr const char* kServiceCommandHelp =
    "  khv ACTION       act in the friends service's panel: befriend NAME, gift NAME GIFT,\n"
    "                   help ITEM, accept (the gifts), answer (friends' help requests),\n"
    "                   visit NAME, switch NAME, reset, show\n";

// Points the local services at the runner's folders and signs the installation in. Crash tests
// name kill points in the environment: QM_SERVICE_KILL_AT=N kills the process after the N-th
// statement the friends service writes, QM_DOWNLOAD_KILL_AT=N after the N-th chunk a download
// writes, QM_KILL_AT_FRAME=N at the end of the session's N-th frame (FrameKillPoint).
void ConfigureServices(const Options& options);
// What the runner calls after each frame: nothing, or the kill point QM_KILL_AT_FRAME names.
std::function<void()> FrameKillPoint();

// Runs one panel action; an error text, or empty with the panel's answer in `out`.
std::string RunServiceCommand(const std::vector<std::string>& words, std::string& out);

}  // namespace qm::app
