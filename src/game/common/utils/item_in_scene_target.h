// What a screen offers when it can show a reward falling onto it (the town map, the friend's
// town): drop icons for each amount that is not 0 and for each item. Callers find it on the
// current screen with dynamic_cast; it adds nothing to the save.
#pragma once

#include "core/value.h"

namespace qm {

class ItemInSceneTarget {
 public:
  virtual ~ItemInSceneTarget() = default;
  // `items`: the found items (a list of item records), or nullptr.
  virtual void AddItemInScene(double energy, double coins, double stamps, double experience,
                              const TableRef& items) = 0;
};

// A screen whose drops have a strength kind (the friend's town; the town map has none).
class StrengthInSceneTarget {
 public:
  virtual ~StrengthInSceneTarget() = default;
  virtual void AddStrengthInScene(double strength) = 0;
};

}  // namespace qm
