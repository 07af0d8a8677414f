// The store, offer, social, reminder, game-service and download commands of the runner.
#include "app/store_commands.h"

#include "app/script.h"
#include "services/local_downloads.h"
#include "services/local_game_service.h"
#include "services/local_offers.h"
#include "services/local_social.h"
#include "services/local_store.h"
#include "services/services.h"

namespace qm::app {

namespace {

std::string StoreCommand(const std::vector<std::string>& words, std::string& out) {
  auto* store = dynamic_cast<services::LocalStore*>(&services::Store());
  if (!store) return "the store is not the local store";
  if (words.size() == 3 && words[1] == "next") {
    auto answer = services::PurchaseAnswerNamed(words[2]);
    if (!answer)
      return "store next: expected bought, cancelled, failed, late or restored, not '" + words[2] +
             "'";
    store->AnswerNextPurchase(*answer);
    out = std::string("store answers the next purchase: ") + services::PurchaseAnswerName(*answer);
    return "";
  }
  // The on|off test is part of the condition, so `store reachable maybe` falls through to the
  // general usage text, while a wrong word after `next` gets an error of its own.
  if (words.size() == 3 && words[1] == "reachable" && (words[2] == "on" || words[2] == "off")) {
    store->SetReachable(words[2] == "on");
    out = std::string("store ") + (words[2] == "on" ? "reachable" : "unreachable");
    return "";
  }
  if (words.size() == 3 && words[1] == "checksums" && (words[2] == "on" || words[2] == "off")) {
    store->GiveChecksums(words[2] == "on");
    out = std::string("store ") +
          (words[2] == "on" ? "gives a checksum with each purchase" : "gives no checksums");
    return "";
  }
  return "store: expected 'store next ANSWER', 'store reachable on|off' or 'store checksums "
         "on|off'";
}

std::string OfferCommand(const std::vector<std::string>& words, std::string& out) {
  auto* offers = dynamic_cast<services::LocalOffers*>(&services::Offers());
  if (!offers) return "the offers service is not the local one";
  if (words.size() != 3) return "offer: expected 'offer touch|close|timeout PLACEMENT'";
  const std::string& action = words[1];
  const std::string& placement = words[2];
  // Stays false only when the service turns a known action down; an unknown action returns from
  // inside the chain and never gets to the message about the placement.
  bool done = false;
  if (action == "touch")
    done = offers->Touch(placement);
  else if (action == "close")
    done = offers->Close(placement);
  else if (action == "timeout")
    done = offers->TimeOut(placement);
  else
    return "offer: expected touch, close or timeout, not '" + action + "'";
  if (!done) return "offer " + action + ": no offer shows for " + placement;
  out = "offer " + placement + ": " + action;
  return "";
}

std::string SocialCommand(const std::vector<std::string>& words, std::string& out) {
  const char* usage = "social: expected 'social facebook|twitter show|fail|cancel'";
  if (words.size() != 3) return usage;
  // Both networks share one interface, so the name only selects the bridge and the code below
  // serves either. Null marks an unknown name.
  services::SocialBridge* bridge = words[1] == "facebook"  ? &services::Facebook()
                                   : words[1] == "twitter" ? &services::Twitter()
                                                           : nullptr;
  if (!bridge) return usage;
  auto* local = dynamic_cast<services::LocalSocial*>(bridge);
  if (!local) return "the " + words[1] + " bridge is not the local one";
  if (words[2] == "show") {
    const std::vector<std::string> posts = local->PostLog();
    out = words[1] + " posts: " + std::to_string(posts.size());
    // Each post goes on an indented line under the count: two posts A and B give "facebook posts:
    // 2", then "  A" and "  B".
    for (const std::string& post : posts) out += "\n  " + post;
    return "";
  }
  if (words[2] == "fail") {
    local->FailNextLoginOrPost();
    out = words[1] + ": the next login or post fails";
    return "";
  }
  if (words[2] == "cancel") {
    local->CancelNextLoginOrPost();
    out = words[1] + ": the player cancels the next login or post";
    return "";
  }
  return usage;
}

std::string NotificationsCommand(const std::vector<std::string>& words, std::string& out) {
  if (words.size() != 1) return "notifications: takes no argument";
  // Read through the service interface without a cast, so unlike the other commands this one does
  // not depend on the local implementation.
  const std::vector<services::ScheduledNotification> list = services::Notifications().List();
  out = "notifications: " + std::to_string(list.size());
  for (const services::ScheduledNotification& n : list)
    out += "\n  " + services::LocalTimeText(n.local) + " " + n.text;
  return "";
}

// A delay of the script: decimal milliseconds, at most the longest wait.
std::optional<double> Milliseconds(const std::string& text) {
  const std::optional<double> ms = ParseDecimal(text);
  // Both ends are allowed: 0 and kMaxWaitMs, which is 604800000 ms. Text such as "1e3" has already
  // come back empty from ParseDecimal, and the caller sees no difference between unreadable and
  // out of range.
  if (!ms || *ms < 0 || *ms > kMaxWaitMs) return std::nullopt;
  return ms;
}

std::string GameServiceCommand(const std::vector<std::string>& words, std::string& out) {
  auto* service = dynamic_cast<services::LocalGameService*>(&services::GameServices());
  if (!service) return "the game service is not the local one";
  const char* usage =
      "gameservice: expected 'gameservice', 'gameservice fail', "
      "'gameservice fail MS', 'gameservice late MS' or 'gameservice never'";
  // The bare command lists the submissions so far. It has to be handled before `fail` is worked
  // out below, since that reads words[1]; RunStoreCommand has already refused an empty list.
  if (words.size() == 1) {
    const auto& list = service->submissions();
    out = "gameservice submissions: " + std::to_string(list.size());
    for (const auto& s : list)
      out += "\n  " + s.achievement_id + " " + std::to_string(s.percent) + "% " +
             services::AnswerName(s.answer);
    return "";
  }
  if (words.size() == 2 && words[1] == "never") {
    service->submit_answers().NeverAnswerNext();
    out = "gameservice: the next submission is never answered";
    return "";
  }
  // fail [MS], late MS: the answer to the next submission, after a delay or on the next frame.
  const bool fail = words[1] == "fail";
  // The delay is optional for `fail` but required for `late`, so `gameservice late` alone ends at
  // the usage text.
  if ((fail && words.size() <= 3) || (words[1] == "late" && words.size() == 3)) {
    // Starts at zero for a bare `fail`, so only a delay that was written and refused can leave it
    // empty. `gameservice fail 250` queues a plan with fail true and delay_ms 250; `gameservice
    // late 250` queues the same delay with fail false.
    std::optional<double> ms = 0.0;
    if (words.size() == 3) ms = Milliseconds(words[2]);
    if (!ms) return "gameservice " + words[1] + ": expected milliseconds";
    services::AnswerPlan plan;
    plan.fail = fail;
    plan.delay_ms = *ms;
    // The plan is only queued here; it takes effect when a later submission is answered.
    service->submit_answers().Queue(plan);
    out = std::string("gameservice: the next submission ") + (fail ? "fails" : "is answered") +
          (words.size() == 3 ? " after " + words[2] + " ms" : "");
    return "";
  }
  return usage;
}

// pause ID, resume ID: the network holds a running download where it is, or lets it go on.
std::string DownloadCommand(const std::vector<std::string>& words, std::string& out) {
  auto* downloads = dynamic_cast<services::LocalDownloads*>(&services::Downloads());
  if (!downloads) return "the download manager is not the local one";
  if (words.size() != 3 || (words[1] != "pause" && words[1] != "resume"))
    return "download: expected 'download pause ID' or 'download resume ID'";
  const std::string& id = words[2];
  const bool pause = words[1] == "pause";
  // The state the download must be in for the command to make sense: running for a pause, paused
  // for a resume.
  const services::DownloadState from =
      pause ? services::DownloadState::Downloading : services::DownloadState::Paused;
  // Checked first because the results of Pause and Resume are not looked at below. For a download
  // already paused, `download pause ID` answers that it is not downloading.
  if (downloads->State(id) != from)
    return "download " + words[1] + ": " + id + (pause ? " is not downloading" : " is not paused");
  if (pause)
    downloads->Pause(id);
  else
    downloads->Resume(id);
  out = "download " + id + (pause ? " paused" : " resumed");
  return "";
}

}  // namespace

std::string RunStoreCommand(const std::vector<std::string>& words, std::string& out) {
  if (words.empty()) return "expected a store or offer command";
  if (words[0] == "offer") return OfferCommand(words, out);
  if (words[0] == "social") return SocialCommand(words, out);
  if (words[0] == "notifications") return NotificationsCommand(words, out);
  if (words[0] == "gameservice") return GameServiceCommand(words, out);
  if (words[0] == "download") return DownloadCommand(words, out);
  // Takes whatever no line above claimed. StoreCommand never looks at words[0], so a new first
  // word needs its own line before this one, or it would be read as a store command.
  return StoreCommand(words, out);
}

void HearFruitlessPurchases(std::function<void(const std::string& line)> line) {
  auto* store = dynamic_cast<services::LocalStore*>(&services::Store());
  if (!store) return;
  // An empty function takes the listener off. Wrapped in the lambda below it would look like a
  // valid listener and throw std::bad_function_call at the first state reported.
  if (!line) return store->HearAnswers(nullptr);
  // The callback is moved into the lambda, so it lives as long as the listener does and the caller
  // need not keep it.
  store->HearAnswers(
      [line = std::move(line)](const std::string& product, const std::string& state) {
        // There is no final else: a state not named here, such as that of a purchase that went
        // through, prints nothing.
        if (state == services::kPurchaseStateCanceled)
          line("purchase " + product + " cancelled (no change)");
        else if (state == services::kPurchaseStateFailed)
          line("purchase " + product + " failed (no change)");
        else if (state == services::kHeldLate)
          line("purchase " + product + " charged, its answer late (credited at the next start)");
        else if (state == services::kHeldRestored)
          line("purchase " + product + " charged, its answer lost (the store lists it to restore)");
      });
}

}  // namespace qm::app
