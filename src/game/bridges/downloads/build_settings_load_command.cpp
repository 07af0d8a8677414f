// The pack-settings step of the initial loading.
#include "game/bridges/downloads/build_settings_load_command.h"

#include "engine/message_box.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/common/utils/utils_platform.h"

namespace qm {

// Loads the pack settings and reports the step as finished whatever the outcome, so a failed read
// cannot hold up the loading; the message box appears only on a PC.
bool BuildSettingsLoadCommand::Execute() {
  DownloadTriggers::LoadData();
  if (!DownloadTriggers::IsDataLoaded() && Utils::IsPC())
    engine::ShowMessageBox("Error", "Failed to load or parse build-settings", {"ok"});
  return true;
}

}  // namespace qm
