// The support mode's forced scene modes: the regime and modes of an entry of `HOModes`, for the
// scene that starts under the override and for the entry the scene mode editor forces now.
#pragma once

#include <optional>

#include "game/common/support/support_values.h"

namespace qm::Support {

// The entry `index` of `HOModes` (1 to 6), or the entry `ho_mode_index` when none is given;
// fails with "Wrong function usage" for a position that names no entry.
HORegimeAndMode GetHORegimeAndMode(std::optional<int> index = std::nullopt);

// The entry at `current_ho_mode_index`; fails with "Wrong function usage" while that index is 0
// or names no entry.
HORegimeAndMode GetHOOverrideRegimeAndMode();

}  // namespace qm::Support
