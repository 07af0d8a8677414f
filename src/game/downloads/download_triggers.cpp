// Background content downloads and the confirmation request. The pack triggers by level are not
// built yet, so no pack is due.
#include "game/downloads/download_triggers.h"

#include <string>

#include "game/user/user_small_records.h"
#include "game/utils/utils_platform.h"
#include "services/downloads.h"
#include "services/services.h"

namespace qm::DownloadTriggers {

void ProcessBackgroundDownloads() {}

bool IsDownloadRequestAvailable() {
  return Utils::isAppleAppstore();
}

bool IsDownloadRequestNeeded() {
  if (!IsDownloadRequestAvailable()) return false;
  if (User::getDownloadConfirmationState() == services::kDownloadAutomatically) return false;
  return services::Downloads().HasSuspendedDownloads();
}

void ConfirmDownloads(std::string_view pack_or_requester) {
  services::Downloads().ConfirmDownloads(std::string(pack_or_requester));
}

}  // namespace qm::DownloadTriggers
