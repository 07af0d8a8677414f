// The runner's service folders and the friends service's panel.
#include "app/service_panel.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "app/script.h"
#include "app/transcript.h"
#include "core/number_text.h"
#include "services/local_downloads.h"
#include "services/local_friends.h"
#include "services/services.h"

namespace qm::app {

namespace {

// Connects the runner to the friends and download services, as long as these are the local
// implementations: functions that need one cast the interface down, and a null result becomes an
// error text, false or no action. ConfigureServices does the setup, folders first, then the kill
// hooks and the sign-in. RunServiceCommand then maps the words of a script line to calls on the
// friends service; an empty return means success, with the answer in `out`.
services::LocalFriends* Local() {
  return dynamic_cast<services::LocalFriends*>(&services::Friends());
}

}  // namespace

// A hook that kills the process the N-th time it runs, N from the environment variable.
std::function<void()> KillPoint(const char* variable) {
  const char* text = std::getenv(variable);
  std::optional<double> n = text ? ParseDecimal(text) : std::nullopt;
  // An unset variable, text that ParseDecimal refuses or a number below 1 gives an empty function,
  // which throws when called, so the holder has to test it first.
  if (!n || *n < 1) return {};
  // Copies of a std::function copy the lambda too, so the count sits behind a shared_ptr and they
  // all run down the same one. The fraction is cut: "3.7" starts at 3, the calls leave 2, 1 and 0,
  // and the third kills.
  auto left = std::make_shared<long>(static_cast<long>(*n));
  return [left] {
    // SIGKILL cannot be caught, so no destructor runs and no buffer is flushed, as in a real
    // crash.
    if (--*left == 0) std::raise(SIGKILL);
  };
}

std::function<void()> FrameKillPoint() {
  return KillPoint("QM_KILL_AT_FRAME");
}

void ConfigureServices(const Options& options) {
  services::SetLocalFolders(services::LocalFolders{QM_SOURCE_DIR, options.home, options.service,
                                                   options.content, options.service_database});
  if (auto* downloads = dynamic_cast<services::LocalDownloads*>(&services::Downloads()))
    downloads->SetChunkHook(KillPoint("QM_DOWNLOAD_KILL_AT"));
  services::LocalFriends* friends = Local();
  if (!friends) return;
  if (options.account) friends->SignIn(*options.account);
  // Set after SignIn, so the steps of that call run without this hook and do not count towards N.
  friends->SetStepHook(KillPoint("QM_SERVICE_KILL_AT"));
}

std::string RunServiceCommand(const std::vector<std::string>& w, std::string& out) {
  services::LocalFriends* friends = Local();
  if (!friends) return "the friends service of this run has no panel";
  const std::string action = w.empty() ? "" : w[0];
  // Exactly n words must follow the action. The test stands before each use of w[1] or w[2] and
  // keeps those reads in range; "gift NAME" without a gift matches no branch and ends at the list
  // of actions.
  auto need = [&](std::size_t n) { return w.size() == n + 1; };
  // An action that answers with an error text; on success the panel says what it did.
  auto done = [&out](const std::string& error, std::string said) {
    // `said` is built before the outcome is known, so it reaches `out` only here; on an error
    // `out` stays as it was.
    if (error.empty()) out = "kithaven: " + std::move(said);
    return error;
  };
  if (action == "befriend" && need(1)) return done(friends->Befriend(w[1]), w[1] + " is a friend");
  if (action == "gift" && need(2)) {
    std::string error = friends->SendGift(w[1], w[2]);
    // rfind from position 0 tests for a prefix only. The hint depends on the service's exact
    // wording.
    if (error.rfind("the panel offers no gift", 0) == 0) error += " (khv gifts lists them)";
    return done(error, "gift " + w[2] + " sent to " + w[1]);
  }
  if (action == "help" && need(1))
    return done(friends->SendHelpRequest(w[1]), "help asked for " + w[1]);
  if (action == "visit" && need(1)) return done(friends->VisitFriend(w[1]), "visiting " + w[1]);
  if (action == "tester" && need(2) && (w[2] == "on" || w[2] == "off"))
    return done(friends->MarkTester(w[1], w[2] == "on"),
                "the tester mark of " + w[1] + " is " + w[2]);
  if (action == "switch" && need(1))
    return done(friends->SwitchAccount(w[1]), "switching to the player " + w[1]);
  if (action == "accept" && need(0)) {
    out = "kithaven: " + Counted(friends->AcceptGifts(), "gift", "gifts") + " accepted";
    return {};
  }
  if (action == "answer" && need(0)) {
    out = "kithaven: " + Counted(friends->AnswerHelpRequests(), "help request", "help requests") +
          " answered";
    return {};
  }
  if (action == "refuse" && need(0)) {
    friends->send_answers().FailNext("the service refuses the visit");
    out = "kithaven: the next send of a visit's actions is refused";
    return {};
  }
  if (action == "reset" && need(0)) {
    friends->ResetProgress();
    out = "kithaven: the player's progress is reset";
    return {};
  }
  // The runner's own line says when the panel is closed.
  if (action == "close" && need(0)) return CloseServicePanel() ? "" : "the panel is not open";
  if (action == "gifts" && need(0)) {
    std::string ids;
    for (const std::string& id : friends->GiftIds()) ids += (ids.empty() ? "" : ", ") + id;
    out = "kithaven: gifts " + (ids.empty() ? std::string("none") : ids);
    return {};
  }
  if (action == "show" && need(0)) {
    out = friends->Summary();
    return {};
  }
  return "expected befriend NAME, gift NAME GIFT, help ITEM, accept, answer, visit NAME, "
         "switch NAME, tester NAME on|off, refuse, reset, close, gifts or show";
}

bool ServicePanelOpen() {
  services::LocalFriends* friends = Local();
  return friends && friends->IsPanelOpen();
}

bool CloseServicePanel() {
  services::LocalFriends* friends = Local();
  return friends && friends->ClosePanel();
}

std::vector<std::string> ConfiguredGifts(const std::string& game_folder) {
  std::string error;
  // The reader's error text is dropped; the caller gets just the list.
  return services::LocalFriends::ReadConfiguredGifts(
      std::filesystem::path(game_folder) / kServiceConfigFile, error);
}

void ObserveDownloadFailures(std::function<void(const std::string&, const std::string&)> observer) {
  if (auto* downloads = dynamic_cast<services::LocalDownloads*>(&services::Downloads()))
    downloads->SetFailureObserver(std::move(observer));
}

}  // namespace qm::app
