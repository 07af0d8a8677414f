// The logic-pack step of the initial loading.
#include "game/downloads/download_scripts_command.h"

#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/balance/balance_proxy.h"
#include "game/balance/balance_switches.h"
#include "services/services.h"

namespace qm {

// Polls the download of the scripts asset pack until it completes, fails or outlasts the time
// limit. The constructor refreshes the balance before it reads the link; Execute then returns
// false to be polled again and true to end the step.
DownloadScriptsCommand::DownloadScriptsCommand() {
  Balance::Proxy::Refresh();
  link_ = Balance::GetScriptsAssetLink();
}

bool DownloadScriptsCommand::Execute() {
  if (!link_ || link_->empty()) return true;
  if (phase_ == Phase::Query) {
    engine::WriteLog("[download] query scripts asset pack with URL '" + *link_ + "'");
    phase_ = Phase::Wait;
    return false;
  }
  const services::DownloadManager& downloads = services::Downloads();
  if (downloads.IsCompleted(kDownloadId)) {
    engine::WriteLog("[download] scripts asset pack downloaded.");
    engine::LogError("[download] downloaded logic packs are not applied by this build");
    return true;
  }
  if (downloads.IsFailed(kDownloadId)) {
    engine::WriteLog("[download] failed to download scripts asset pack");
    return true;
  }
  // Frame time comes in milliseconds and the limit is in seconds. The query poll adds nothing, and
  // a sum of exactly 30 still waits.
  elapsed_ += engine::FrameDeltaMs() / 1000;
  if (elapsed_ <= kWaitSeconds) return false;
  engine::LogWarning("[download] scripts asset pack - waiting too long, continue loading...");
  return true;
}

}  // namespace qm
