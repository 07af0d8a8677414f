// The linear zoom scale.
#include "engine/zoom_scale.h"

namespace qm::engine {

double l2r(double l) {
  return l < 0 ? 1 / (1 - l) : 1 + l;
}

double r2l(double r) {
  return r < 1 ? 1 - 1 / r : r - 1;
}

}  // namespace qm::engine
