// What starts content downloads without the player asking, and the Apple store's request for the
// player's confirmation before background downloads run.
#pragma once

#include <string_view>

namespace qm::DownloadTriggers {

// Requests a background download of every content pack due at the player's level that is neither
// queued nor complete.
void ProcessBackgroundDownloads();

// Whether downloads may wait for the player's confirmation: only on the Apple store variant.
bool IsDownloadRequestAvailable();
// Whether the player has to be asked now: the request is available, the saved confirmation state
// is not the automatic one and the download manager holds suspended downloads.
bool IsDownloadRequestNeeded();
// Hands the pack id or requester text to the download manager, which releases the suspended
// downloads.
void ConfirmDownloads(std::string_view pack_or_requester);

}  // namespace qm::DownloadTriggers
