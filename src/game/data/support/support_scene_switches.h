// The support mode's forced scene modes: the regime and modes of an entry of `HOModes`, for the
// scene that starts under the override and for the look the scene mode editor forces now.
#pragma once

#include <optional>

#include "game/common/support/support_values.h"

namespace qm::Support {

// The entry `index` of `HOModes` (1 to 6), or the entry `ho_mode_index` when none is given;
// fails with "Wrong function usage" for a position that names no entry.
HORegimeAndMode GetHORegimeAndMode(std::optional<int> index = std::nullopt);

// Whether a look is forced now: an entry of the list (`current_ho_mode_index`) or one outside it.
bool IsLookForced();

// The look forced now: the entry at `current_ho_mode_index`, or the look outside the list while
// that index is 0; fails with "Wrong function usage" while no look is forced or the index names
// no entry.
HORegimeAndMode GetHOOverrideRegimeAndMode();

// Forces the look on the scenes from now until one fades out: the entry that holds it becomes the
// forced entry, and a look no entry holds is forced beside the list, which stays as it is.
void ForceLook(const HORegimeAndMode& look);

// Ends the forced look (a scene fading out ends it).
void EndForcedLook();

}  // namespace qm::Support
