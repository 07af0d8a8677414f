// The run-wide start-up values.
#include "game/data/units/startup_values.h"

#include "core/run.h"
#include "game/data/balance/balance_access.h"

namespace qm {

namespace {
// Keeps the start-up values in one state object of the run, except the game version, which goes
// straight to the balance layer so that no second copy can differ from it.
StartupValuesState& S() {
  return Run().Get<StartupValuesState>();
}
}  // namespace

std::string GameVersion() {
  return Balance::RunningGameVersion();
}

void SetGameVersion(const std::string& version) {
  Balance::SetRunningGameVersion(version);
}

bool SupportEnabled() {
  return S().support_enabled;
}

void SetSupportEnabled(bool enabled) {
  S().support_enabled = enabled;
}

// The reference is to the field itself, so a later SetUserSaveFolderPath changes what its holder
// reads.
const std::string& UserSaveFolderPath() {
  return S().user_save_folder_path;
}

void SetUserSaveFolderPath(const std::string& path) {
  S().user_save_folder_path = path;
}

double AllGameTime() {
  return S().all_game_time;
}

void SetAllGameTime(double game_time_ms) {
  S().all_game_time = game_time_ms;
}

}  // namespace qm
