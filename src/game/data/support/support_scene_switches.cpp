// The support mode's forced scene modes.
#include "game/data/support/support_scene_switches.h"

#include <utility>

#include "core/error.h"

namespace qm::Support {

namespace {

// Keeps the forced look in the shared `HOModes` state in one of two places: as a position in the
// list, or as a look stored beside it. Readers take the stored look only while the position is 0.
// A position that names no entry fails in this one helper.
HORegimeAndMode Entry(int index) {
  std::optional<HORegimeAndMode> entry = HOModeEntry(index);
  Assert(entry.has_value(), "Wrong function usage");
  return std::move(*entry);
}

}  // namespace

HORegimeAndMode GetHORegimeAndMode(std::optional<int> index) {
  return Entry(index.value_or(HOModes().ho_mode_index));
}

bool IsLookForced() {
  const HOModesState& modes = HOModes();
  return modes.current_ho_mode_index != 0 || modes.unlisted_look.has_value();
}

HORegimeAndMode GetHOOverrideRegimeAndMode() {
  const HOModesState& modes = HOModes();
  if (modes.current_ho_mode_index == 0 && modes.unlisted_look) return *modes.unlisted_look;
  return Entry(modes.current_ho_mode_index);
}

void ForceLook(const HORegimeAndMode& look) {
  HOModesState& modes = HOModes();
  // Both places are cleared first: a listed look then leaves no earlier stored one behind, and an
  // unlisted one finds the position at 0, without which the getter would pass it over.
  EndForcedLook();
  for (int index = 1; index <= static_cast<int>(kHOModeTexts.size()); ++index)
    if (HOModeEntry(index) == look) {
      modes.current_ho_mode_index = index;
      return;
    }
  modes.unlisted_look = look;
}

void EndForcedLook() {
  HOModesState& modes = HOModes();
  modes.current_ho_mode_index = 0;
  modes.unlisted_look.reset();
}

}  // namespace qm::Support
