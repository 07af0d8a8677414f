// The offers service bridge.
#include "game/bridges/system/kalvo_offer_manager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/bridges/system/offer_processing_screen.h"
#include "game/profile/user/kalvo_log_records.h"
#include "services/json.h"
#include "services/services.h"

namespace qm::KalvoOfferManager {

namespace {

// Turns the offers service's callbacks into game actions: each runs inside Guarded, then goes on
// to analytics, a delegate or one of the OfferSeams. Delegates and seams belong to the Run() state
// and are reached through accessors. Requests take two routes: Process drains the placements
// waiting in the save through ShowOffer, while ProcessOffer passes one placement to the current
// screen. Init has to run before the service can reach any of this.
State& S() {
  return Run().Get<State>();
}

// A service callback is a boundary: an error of the game is logged and the game goes on.
template <class Fn>
void Guarded(const char* where, Fn&& fn) {
  try {
    // Runs before Guarded returns, which is why the callbacks below can pass lambdas that capture
    // their arguments by reference.
    fn();
  } catch (const GameError& e) {
    engine::LogCaughtError(where, e.what());
  } catch (const GameAssertion& e) {
    engine::LogCaughtError(where, e.what());
  }
}

// What was caught when it is no std::exception: the name of its type, as the runtime gives it.
std::string CaughtExceptionType() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  // The runtime has a type to give only while an exception is being handled, so this must be
  // called from inside a catch block.
  if (!type) return "an exception of unknown type";
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer that the caller owns, hence std::free as the deleter
  // instead of delete.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
  // Falls back to the raw type name when demangling fails. For a thrown int the raw name is "i"
  // and the text ends in "int".
  return std::string("an exception of type ") + (status == 0 && name ? name.get() : type->name());
}

}  // namespace

Delegate<std::string, bool>& onOfferTimeout() {
  return S().onOfferTimeout;
}
Delegate<>& onPurchase() {
  return S().onPurchase;
}

OfferSeams& GetOfferSeams() {
  return Run().Get<OfferSeams>();
}

void Init() {
  services::OfferCallbacks callbacks;
  callbacks.touched = [](const std::string& placement, const std::string& json,
                         const std::string& category) {
    Guarded("KalvoOfferManager.OnOfferTouched", [&] { OnOfferTouched(placement, json, category); });
  };
  callbacks.shown = [](const std::string& placement, const std::string& json) {
    Guarded("KalvoOfferManager.OnOfferShown", [&] { OnOfferShown(placement, json); });
  };
  callbacks.closed = [](const std::string& placement, const std::string& json) {
    Guarded("KalvoOfferManager.OnOfferClosed", [&] { OnOfferClosed(placement, json); });
  };
  callbacks.failed = [](const std::string& placement) {
    Guarded("KalvoOfferManager.OnOfferFailed", [&] { OnOfferFailed(placement); });
  };
  callbacks.ready = [](const std::string& placement, const std::string& json) {
    Guarded("KalvoOfferManager.OnOfferReady", [&] { OnOfferReady(placement, json); });
  };
  callbacks.timed_out = [](const std::string& placement, bool claimed) {
    Guarded("KalvoOfferManager.OnOfferTimeout", [&] { OnOfferTimeout(placement, claimed); });
  };
  services::Offers().SetCallbacks(std::move(callbacks));
}

void Process() {
  TableRef offers = KalvoLogRecords::getKalvoOffers();
  // The placements first: showing one may mark others in the same table.
  std::vector<std::string> pending;
  // Keeps string keys whose flag is truthy: {a: true, b: false} leaves only a pending.
  offers->ForEach([&](const Value& placement, const Value& flag) {
    if (placement.IsString() && Truthy(flag)) pending.push_back(placement.AsString());
  });
  for (const std::string& placement : pending) {
    engine::WriteLog("[kalvo.offer] processing '" + placement + "'");
    ShowOffer(placement);
    // Cleared only after ShowOffer returns, so a placement whose request throws stays pending for
    // a later Process.
    KalvoLogRecords::setKalvoOffer(placement, false);
  }
}

void ProcessOffer(const std::string& placement) {
  Assert(!placement.empty());
  // A capability hook of whichever screen shows when the offer is due.
  auto* screen = dynamic_cast<OfferProcessingScreen*>(engine::CurrentScreen());
  // The cast gives null both for no screen and for a screen without the hook, so one warning
  // covers the two cases. The placement is not stored here for later.
  if (!screen) {
    engine::LogWarning(
        "[kalvo.offer] process offer failed - no screen instance or proper method was found");
    return;
  }
  screen->ProcessOffer(placement);
}

void ShowOffer(const std::string& placement) {
  Assert(!placement.empty());
  services::Offers().ShowOffer(placement);
  // Calling an empty std::function throws, so every seam is tested before use.
  if (const auto& asked = GetOfferSeams().offer_asked) asked();
}

void ClaimOffer(const std::string& placement) {
  services::Offers().ClaimOffer(placement);
}

void OnOfferTouched(const std::string& placement, const std::string& json,
                    const std::string& category) {
  Value offer;
  std::string error;
  try {
    // Decoding can fail in two ways, by a returned error text or by an exception. Both end up in
    // `error`, so the single check below handles them.
    services::json::DecodeResult decoded = services::json::TryDecode(json, "offer");
    offer = std::move(decoded.value);
    error = std::move(decoded.error);
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = CaughtExceptionType();
  }
  if (!error.empty()) {
    engine::LogError("[kalvo.offer] Error occurred \"" + error + "\"");
    if (const auto& show = GetOfferSeams().debug_message) show(error, 5);
    // Leaves before offer_accepted, so a description that failed to decode never reaches the
    // floors above.
    return;
  }
  if (const auto& accepted = GetOfferSeams().offer_accepted)
    accepted(placement, offer, json, category);
}

void OnOfferShown(const std::string& placement, const std::string&) {
  if (placement != kPurchasePlacement) KalvoLogSpecialDealShow(placement);
}

void OnOfferClosed(const std::string& placement, const std::string&) {
  if (placement != kPurchasePlacement) KalvoLogSpecialDealCancel(placement);
}

// An offer that cannot be shown ends at once, unclaimed: whoever waits on it goes on.
void OnOfferFailed(const std::string& placement) {
  engine::WriteLog("KalvoOfferManager.OnOfferFailed(" + placement + ")");
  onOfferTimeout()(placement, false);
}

// Registered with the others, but readiness triggers nothing: an offer is requested through
// ShowOffer.
void OnOfferReady(const std::string&, const std::string&) {}

void OnOfferTimeout(const std::string& placement, bool claimed) {
  engine::WriteLog("KalvoOfferManager.OnOfferTimeout(" + placement + ", " +
                   (claimed ? "true" : "false") + ")");
  onOfferTimeout()(placement, claimed);
}

}  // namespace qm::KalvoOfferManager
