// The content-download step of the initial loading.
#include "game/kit/downloads/download_content_command.h"

#include "core/run.h"
#include "engine/html_log.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/locations.h"
#include "game/data/utils/utils_downloads.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/user/user_locations.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm {

// Polled as a loading step: false from Execute asks for another call and true ends the step. The
// first poll only starts the downloads, and the second may redirect the opening screen, for which
// the save must already be loaded.
DownloadContentCommand::DownloadContentCommand() {
  // A count that is absent or below 1 leaves the manager's limit alone; a fraction is cut off, so
  // 2.9 sets 2.
  if (std::optional<double> count = Balance::GetActiveDownloadsCount(); count && *count >= 1)
    services::Downloads().SetMaxParallelDownloads(static_cast<int>(*count));
}

bool DownloadContentCommand::Execute() {
  if (!Utils::IsDLCAvailable()) return true;
  if (!started_) {
    started_ = true;
    DownloadTriggers::ProcessBackgroundDownloads();
    return false;
  }
  std::string text = "[download] check fading scene state... ";
  const std::string screen_id = ScreenManager::GetFadingScreenId();
  if (screen_id != ScreenManager::kTownMap && Locations::GetHouseId(screen_id).has_value() &&
      User::GetLocationState(screen_id) == LocationLockState::DOWNLOAD) {
    text += screen_id + " is not downloaded... switching to Selector Screen";
    const TableRef& save = UserSaves::Data();
    Value current = save->Get("current_screen");
    if (current.IsTable())
      current.AsTable()->Set("screen_id", ScreenManager::kTownMap);
    else
      save->Set("current_screen", Table::Map({{"screen_id", ScreenManager::kTownMap}}));
    // GetFadingScreenId prefers next_screen to current_screen, so a value left here could bring
    // the missing scene straight back in the call below.
    save->Set("next_screen", Value());
    ScreenManager::InstallInitialScreen(ScreenManager::GetInitialScreenData().screen_id);
  }
  engine::WriteLog(text);
  engine::WriteLog("[download] DONE - continue loading...");
  return true;
}

}  // namespace qm
