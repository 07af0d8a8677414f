// The offers service: it decides which offer a placement shows, shows it over the game, takes
// claims and calls back when an offer is touched, shown, closed, failed, ready or timed out.
// Offer descriptions travel as JSON text.
#pragma once

#include <functional>
#include <string>

namespace qm::services {

struct OfferCallbacks {
  // The player accepted the offer: placement, offer JSON text, category.
  std::function<void(const std::string&, const std::string&, const std::string&)> touched;
  std::function<void(const std::string&, const std::string&)> shown;   // placement, JSON
  std::function<void(const std::string&, const std::string&)> closed;  // placement, JSON
  std::function<void(const std::string&)> failed;                      // placement
  std::function<void(const std::string&, const std::string&)> ready;   // placement, JSON
  std::function<void(const std::string&, bool)> timed_out;             // placement, claimed
};

class OffersService {
 public:
  virtual ~OffersService() = default;
  // Replaces all six callbacks; an empty one is not called.
  virtual void SetCallbacks(OfferCallbacks callbacks) = 0;
  // Shows the offer of a placement; the answer comes through the callbacks.
  virtual void ShowOffer(const std::string& placement) = 0;
  // The offer of the placement has been claimed.
  virtual void ClaimOffer(const std::string& placement) = 0;
  // The current chest deal as JSON text; "{}" when there is none.
  virtual std::string ChestDealJson() = 0;
};

}  // namespace qm::services
