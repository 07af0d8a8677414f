// Content packs in use and missing.
#include "game/data/utils/utils_downloads.h"

#include <string>

#include "engine/device.h"
#include "game/data/downloads/dlc_table.h"
#include "services/downloads.h"
#include "services/services.h"

namespace qm::Utils {

// Answers from the device's settings, the pack table and the download manager, keeping nothing
// between calls.
bool IsDLCAvailable() {
  return engine::Device().downloads_enabled && Dlc::HasDownloads();
}

bool IsDLCPackMissing(std::string_view pack_id) {
  // While packs are not in use, none counts as missing and the manager is not asked.
  return IsDLCAvailable() && !services::Downloads().IsCompleted(std::string(pack_id));
}

}  // namespace qm::Utils
