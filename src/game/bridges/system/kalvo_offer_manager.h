// The game's bridge to the offers service: it registers the six callbacks, asks for the offer of a
// placement, reports claims, hands an accepted offer to the floors above, reports offers shown and
// closed to analytics, keeps placements raised away from the town map pending in the save
// (`kalvo_events`) until the map processes them, and tells the dialogs waiting on an offer when it
// times out or a purchase made from it completes.
#pragma once

#include <functional>
#include <string>

#include "core/delegate.h"
#include "core/value.h"

namespace qm::KalvoOfferManager {

// The callback placement of purchases: never reported as shown or closed.
inline constexpr const char* kPurchasePlacement = "purchase";

struct State {
  // (placement, claimed flag) whenever the service reports that an offer timed out, and
  // (placement, false) when it could not show one.
  Delegate<std::string, bool> onOfferTimeout;
  // A real-money deal bought from an offer has been granted.
  Delegate<> onPurchase;
};

Delegate<std::string, bool>& onOfferTimeout();
Delegate<>& onPurchase();

// What the bridge makes happen on the floors above it. The entry fills these at start-up; an
// empty one does nothing.
struct OfferSeams {
  // The player accepted an offer in the service: its placement, its description as read from the
  // JSON text (nil when the text held nothing), the text and the offer's category.
  std::function<void(const std::string& placement, const Value& offer, const std::string& json,
                     const std::string& category)>
      offer_accepted;
  // The service was asked for a placement's offer, which may have brought a new chest deal.
  std::function<void()> offer_asked;
  // A line for the tester in the current screen's debug pop-up, for `seconds`.
  std::function<void(const std::string& line, double seconds)> debug_message;
};

OfferSeams& GetOfferSeams();

// Registers the six callbacks with the offers service (each load of the save).
void Init();
// Shows every placement pending in `kalvo_events` and marks it handled.
void Process();
// Hands the placement to the current screen's hook; logs in red when there is none.
void ProcessOffer(const std::string& placement);
// Asks the service for the placement's offer, then tells the floors above that it asked.
void ShowOffer(const std::string& placement);
// Tells the service the placement's offer has been claimed.
void ClaimOffer(const std::string& placement);

// The callbacks of the service.
void OnOfferTouched(const std::string& placement, const std::string& json,
                    const std::string& category);
void OnOfferShown(const std::string& placement, const std::string& json);
void OnOfferClosed(const std::string& placement, const std::string& json);
void OnOfferFailed(const std::string& placement);
void OnOfferReady(const std::string& placement, const std::string& json);
void OnOfferTimeout(const std::string& placement, bool claimed);

}  // namespace qm::KalvoOfferManager
