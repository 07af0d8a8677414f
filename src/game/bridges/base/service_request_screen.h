// What the outside services ask of the current screen besides offers: the analytics service's
// warning ahead of an offer, and the friends service's pop-up and tab requests. Playing screens
// keep them pending in the save; the town map shows them. Found on the current screen with
// dynamic_cast (offers themselves: OfferProcessingScreen).
#pragma once

#include <string>

namespace qm {

class ServiceRequestScreen {
 public:
  virtual ~ServiceRequestScreen() = default;
  virtual void PrepareForOffer(const std::string& offer_id) = 0;
  virtual void ProcessPopup(const std::string& popup_id) = 0;
  virtual void ProcessTab(const std::string& tab_id) = 0;
};

}  // namespace qm
