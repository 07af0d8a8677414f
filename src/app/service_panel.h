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
    "                   visit NAME, refuse (the next send of a visit's actions), switch\n"
    "                   NAME, reset, close (the panel the town map's services button\n"
    "                   opened), gifts (what the panel offers), show, tester NAME on|off\n"
    "                   (the service's tester mark of an account: a super user of the\n"
    "                   support mode while the balance allows it)\n";

// The friends service's configuration, relative to the game folder.
inline constexpr const char* kServiceConfigFile = "assets/downloadable/khv_config/config.tbl";

// Points the local services at the runner's folders and signs the installation in. Crash tests
// name kill points in the environment: QM_SERVICE_KILL_AT=N kills the process after the N-th
// statement the friends service writes, QM_DOWNLOAD_KILL_AT=N after the N-th chunk a download
// writes, QM_KILL_AT_FRAME=N at the end of the session's N-th frame (FrameKillPoint).
void ConfigureServices(const Options& options);
// What the runner calls after each frame: nothing, or the kill point QM_KILL_AT_FRAME names.
std::function<void()> FrameKillPoint();

// Runs one panel action; an error text, or empty with the panel's answer in `out`.
std::string RunServiceCommand(const std::vector<std::string>& words, std::string& out);

// Whether the friends service's own panel is open (the game opened it and it is not closed).
bool ServicePanelOpen();
// Closes the friends service's own panel, as its close button does; false when it is not open.
bool CloseServicePanel();

// The special gifts of the shipped service configuration of the game folder (for --help).
std::vector<std::string> ConfiguredGifts(const std::string& game_folder);

// Calls the observer with the id and message of every download that fails.
void ObserveDownloadFailures(std::function<void(const std::string&, const std::string&)> observer);

}  // namespace qm::app
