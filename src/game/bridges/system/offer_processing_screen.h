// The hook a screen offers for an offer placement raised on it: the town map shows the offer at
// once, other playing screens keep it pending in the save. The offers bridge finds it on the
// current screen with dynamic_cast; a screen without it cannot take placements.
#pragma once

#include <string>

namespace qm {

class OfferProcessingScreen {
 public:
  virtual ~OfferProcessingScreen() = default;
  virtual void ProcessOffer(const std::string& placement) = 0;
};

}  // namespace qm
