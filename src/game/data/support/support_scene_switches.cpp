// The support mode's forced scene modes.
#include "game/data/support/support_scene_switches.h"

#include "core/error.h"

namespace qm::Support {

namespace {

HORegimeAndMode Entry(int index) {
  const HOModesState& modes = HOModes();
  Assert(index >= 1 && static_cast<std::size_t>(index) <= modes.pairs.size(),
         "Wrong function usage");
  return modes.pairs[static_cast<std::size_t>(index) - 1];
}

}  // namespace

HORegimeAndMode GetHORegimeAndMode(std::optional<int> index) {
  return Entry(index.value_or(HOModes().ho_mode_index));
}

HORegimeAndMode GetHOOverrideRegimeAndMode() {
  return Entry(HOModes().current_ho_mode_index);
}

}  // namespace qm::Support
