// The support menus' wait for the "Support" content pack.
#include "game/top/support/support_pack_gate.h"

#include <string>

#include "game/bridges/downloads/download_triggers.h"
#include "game/data/utils/utils_downloads.h"
#include "game/ui/downloads/download_dialogs.h"
#include "services/downloads.h"
#include "services/services.h"

namespace qm::Support {

void AskForPack(engine::Screen& screen, const std::string& pack) {
  // Must run before either dialog opens, and before the question below is asked, so both see the
  // state after the request.
  if (!services::Downloads().IsQueried(pack)) DownloadTriggers::ProcessBackgroundDownloads();
  if (DownloadTriggers::IsDownloadRequestNeeded())
    DownloadNeedContentDownloadDialog::OpenInstance(&screen, pack);
  else
    DownloadContentDialog::OpenInstance(&screen, pack);
}

// `open_menu` runs inside this call or not at all; it is not kept for when the download ends.
// After a false result the menu needs another tap.
bool OpenMenuWhenPackIsThere(engine::Screen* screen, const std::function<void()>& open_menu) {
  if (!Utils::IsDLCAvailable() || services::Downloads().IsCompleted(kSupportPack)) {
    open_menu();
    return true;
  }
  if (screen) AskForPack(*screen, kSupportPack);
  return false;
}

}  // namespace qm::Support
