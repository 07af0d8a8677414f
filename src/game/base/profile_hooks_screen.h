// What the player profile tells the current screen: the tutorial switched on or off, and every
// resource or item change (the friend's town records them to undo them after the visit). Found
// on the current screen with dynamic_cast.
#pragma once

#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm {

class ProfileHooksScreen {
 public:
  virtual ~ProfileHooksScreen() = default;
  virtual void OnSetTutorialActive(bool active) = 0;
  // An event id of the change and its values.
  virtual void PushEventToStack(std::string_view event_id, const std::vector<Value>& values) = 0;
};

}  // namespace qm
