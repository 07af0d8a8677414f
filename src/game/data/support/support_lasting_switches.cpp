// The support mode's run-long switches, as the overlays show them.
#include "game/data/support/support_lasting_switches.h"

#include <cstddef>

#include "core/number_text.h"
#include "game/common/support/support_values.h"

namespace qm::Support {

// Builds the line anew at each call from the shared `HOModes` state and the open-houses switch,
// changing neither.
std::string LastingSwitchesText() {
  std::string text;
  const HOModesState& modes = HOModes();
  if (modes.override) {
    const int index = modes.ho_mode_index;
    // Positions count from 1, so 1 reads element 0. Zero, a negative or a position past the end
    // names no entry and is shown by its number instead of reading outside the list.
    const std::string entry = index >= 1 && static_cast<std::size_t>(index) <= kHOModeTexts.size()
                                  ? std::string(kHOModeTexts[static_cast<std::size_t>(index) - 1])
                                  : "entry " + FormatNumber14(index);
    text = "Jump mode: " + entry + " next, " + FormatNumber14(modes.ho_default_search_time_day) +
           " s a scene";
  }
  if (AllHousesEnabled()) text += (text.empty() ? "" : "; ") + std::string("All houses open");
  return text;
}

}  // namespace qm::Support
