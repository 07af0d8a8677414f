// The logic-pack step of the initial loading and the download status texts.
#include "game/bridges/downloads/download_scripts_command.h"

#include <functional>

#include "core/run.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/balance/balance_switches.h"
#include "services/services.h"

namespace qm {

namespace {

// The longest prefix of at most `limit` bytes that ends between two UTF-8 characters.
std::size_t CharacterBoundary(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end;
}

// A balance applied while the game runs: its logic pack is requested again, neither mounted nor
// run; the logic-pack step of the next start looks for it.
void OnBalanceChange() {
  const std::optional<std::string> link = Balance::GetScriptsAssetLink();
  if (!link || link->empty()) return;
  services::DownloadOptions options;
  options.mount = false;
  options.restart = true;
  options.requested_by_player = true;
  DownloadTriggers::RequestContentPacksDownload(DownloadScriptsCommand::kDownloadId,
                                                {services::DownloadFile{*link, 0}}, options);
}

}  // namespace

DownloadScriptsCommand::DownloadScriptsCommand() {
  Balance::Proxy::Refresh();
  State& state = Run().Get<State>();
  if (!state.listening) {
    state.listening = true;
    Balance::OnChange().Add(&state, std::function<void()>(OnBalanceChange));
  }
  link_ = Balance::GetScriptsAssetLink();
}

bool DownloadScriptsCommand::Execute() {
  if (!link_ || link_->empty()) return true;
  services::DownloadManager& downloads = services::Downloads();
  if (phase_ == Phase::Query) {
    engine::WriteLog("[download] query scripts asset pack with URL '" + *link_ + "'");
    services::DownloadOptions options;
    options.mount = false;
    options.requested_by_player = true;
    downloads.Query(kDownloadId, {services::DownloadFile{*link_, 0}}, options);
    phase_ = Phase::Wait;
    return false;
  }
  if (downloads.IsCompleted(kDownloadId)) {
    // Checked against its checksum by the download manager; kept as data, never run.
    engine::WriteLog("[download] scripts asset pack downloaded.");
    engine::WriteLog("[download] downloaded logic packs are kept as data and not run");
    return true;
  }
  if (downloads.IsFailed(kDownloadId)) {
    engine::WriteLog("[download] failed to download scripts asset pack");
    return true;
  }
  elapsed_ += engine::FrameDeltaMs() / 1000;
  if (elapsed_ <= kWaitSeconds) return false;
  engine::LogWarning("[download] scripts asset pack - waiting too long, continue loading...");
  return true;
}

std::string DownloadScriptsCommand::GetDownloadStatusMessages(std::string_view pack_id,
                                                              bool use_limit) {
  const std::string id(pack_id);
  services::DownloadManager& downloads = services::Downloads();
  std::string message;
  for (services::DownloadState state :
       {services::DownloadState::Failed, services::DownloadState::Downloading,
        services::DownloadState::Paused, services::DownloadState::Completed}) {
    std::vector<std::string> messages = downloads.StatusMessages(id, state);
    if (!messages.empty()) {
      message = messages.front();
      break;
    }
  }
  if (use_limit && message.size() > kStatusLimit)
    message = message.substr(0, CharacterBoundary(message, kStatusLimit)) + "...";
  return message;
}

}  // namespace qm
