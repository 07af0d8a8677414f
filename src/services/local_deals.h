// The deals overlay of this machine: it draws nothing and keeps its scale.
#pragma once

#include "services/deals.h"

namespace qm::services {

class LocalDeals : public DealsOverlay {
 public:
  void SetScale(double scale) override { scale_ = scale; }
  double Scale() const override { return scale_; }

 private:
  double scale_ = 1;
};

}  // namespace qm::services
