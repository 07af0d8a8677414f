// The deals overlay service: it draws deal overlays over the game at a scale set at start-up
// (2 on phones, 4 on tablets). Placing overlays and its callbacks add to this interface.
#pragma once

namespace qm::services {

class DealsOverlay {
 public:
  virtual ~DealsOverlay() = default;
  virtual void SetScale(double scale) = 0;
  virtual double Scale() const = 0;
};

}  // namespace qm::services
