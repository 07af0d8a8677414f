// The support menus' wait for the "Support" content pack.
#include "game/top/support/support_pack_gate.h"

#include <string>

#include "game/bridges/downloads/download_triggers.h"
#include "game/data/utils/utils_downloads.h"
#include "game/ui/downloads/download_dialogs.h"
#include "services/downloads.h"
#include "services/services.h"

namespace qm::Support {

bool OpenMenuWhenPackIsThere(engine::Screen* screen, const std::function<void()>& open_menu) {
  if (!Utils::IsDLCAvailable() || services::Downloads().IsCompleted(kSupportPack)) {
    open_menu();
    return true;
  }
  if (!screen) return false;
  // A pack nobody asked for yet is asked for now, so the dialogs have a download to show.
  if (!services::Downloads().IsQueried(kSupportPack))
    DownloadTriggers::ProcessBackgroundDownloads();
  if (DownloadTriggers::IsDownloadRequestNeeded())
    DownloadNeedContentDownloadDialog::OpenInstance(screen, std::string(kSupportPack));
  else
    DownloadContentDialog::OpenInstance(screen, std::string(kSupportPack));
  return false;
}

}  // namespace qm::Support
