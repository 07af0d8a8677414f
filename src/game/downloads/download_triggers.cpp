// Background content downloads. The pack triggers by level are not built yet, so no pack is due.
#include "game/downloads/download_triggers.h"

namespace qm::DownloadTriggers {

void ProcessBackgroundDownloads() {}

}  // namespace qm::DownloadTriggers
