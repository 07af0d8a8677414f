// The values start-up fixes for the whole run: the game's version and the support switch (both
// from the settings file), the user folder of this installation and the game-time mark of the
// start of the run, from which the play time of the run is counted at exit.
#pragma once

#include <string>

namespace qm {

// The version of this build. `GameVersion` holds it until the settings file names another, so
// that a settings file without "version" still gives the log, the analytics report, the update
// checker and every version comparison a real version text.
inline constexpr const char* kBuildGameVersion = "1.10.60";

struct StartupValuesState {
  bool support_enabled = false;
  std::string user_save_folder_path;
  double all_game_time = 0;
};

// `GameVersion`: the running game version. It is the one version every module compares with (the
// balance layer's running version), so setting it here sets it there.
std::string GameVersion();
void SetGameVersion(const std::string& version);

// `SupportEnabled`: the settings file's support switch; false until start-up reads it.
bool SupportEnabled();
void SetSupportEnabled(bool enabled);

// `UserSaveFolderPath`: the user folder of this installation; empty until start-up asks for it.
const std::string& UserSaveFolderPath();
void SetUserSaveFolderPath(const std::string& path);

// `AllGameTime`: the engine game time (ms) already counted into the play-time statistics.
double AllGameTime();
void SetAllGameTime(double game_time_ms);

}  // namespace qm
