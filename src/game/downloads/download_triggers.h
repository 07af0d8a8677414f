// What starts content downloads without the player asking.
#pragma once

namespace qm::DownloadTriggers {

// Requests a background download of every content pack due at the player's level that is neither
// queued nor complete.
void ProcessBackgroundDownloads();

}  // namespace qm::DownloadTriggers
