// The runner's service folders and the friends service's panel.
#include "app/service_panel.h"

#include <csignal>
#include <cstdlib>

#include "core/number_text.h"
#include "services/local_downloads.h"
#include "services/local_friends.h"
#include "services/services.h"

namespace qm::app {

namespace {

services::LocalFriends* Local() {
  return dynamic_cast<services::LocalFriends*>(&services::Friends());
}

}  // namespace

// A hook that kills the process the N-th time it runs, N from the environment variable.
std::function<void()> KillPoint(const char* variable) {
  const char* text = std::getenv(variable);
  std::optional<double> n = text ? ParseNumber(text) : std::nullopt;
  if (!n || *n < 1) return {};
  auto left = std::make_shared<long>(static_cast<long>(*n));
  return [left] {
    if (--*left == 0) std::raise(SIGKILL);
  };
}

std::function<void()> FrameKillPoint() {
  return KillPoint("QM_KILL_AT_FRAME");
}

void ConfigureServices(const Options& options) {
  services::SetLocalFolders(
      services::LocalFolders{QM_SOURCE_DIR, options.home, options.service, options.content});
  if (auto* downloads = dynamic_cast<services::LocalDownloads*>(&services::Downloads()))
    downloads->SetChunkHook(KillPoint("QM_DOWNLOAD_KILL_AT"));
  services::LocalFriends* friends = Local();
  if (!friends) return;
  if (options.account) friends->SignIn(*options.account);
  friends->SetStepHook(KillPoint("QM_SERVICE_KILL_AT"));
}

std::string RunServiceCommand(const std::vector<std::string>& w, std::string& out) {
  services::LocalFriends* friends = Local();
  if (!friends) return "the friends service of this run has no panel";
  const std::string action = w.empty() ? "" : w[0];
  auto need = [&](std::size_t n) { return w.size() == n + 1; };
  if (action == "befriend" && need(1)) return friends->Befriend(w[1]);
  if (action == "gift" && need(2)) return friends->SendGift(w[1], w[2]);
  if (action == "help" && need(1)) return friends->SendHelpRequest(w[1]);
  if (action == "visit" && need(1)) return friends->VisitFriend(w[1]);
  if (action == "switch" && need(1)) return friends->SwitchAccount(w[1]);
  if (action == "accept" && need(0)) {
    out = "kithaven: " + std::to_string(friends->AcceptGifts()) + " gifts accepted";
    return {};
  }
  if (action == "answer" && need(0)) {
    out = "kithaven: " + std::to_string(friends->AnswerHelpRequests()) + " help requests answered";
    return {};
  }
  if (action == "reset" && need(0)) {
    friends->ResetProgress();
    return {};
  }
  if (action == "show" && need(0)) {
    out = friends->Summary();
    return {};
  }
  return "khv: expected befriend NAME, gift NAME GIFT, help ITEM, accept, answer, visit NAME, "
         "switch NAME, reset or show";
}

}  // namespace qm::app
