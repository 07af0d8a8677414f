// The tutorial stage machine's view of its saved state (`Tutorial`): whether a stage runs now and
// which stage the cursor stands on. Both read the player's tutorial records.
#pragma once

#include <cstdint>
#include <optional>

namespace qm::Tutorial {

// The tutorial is not skipped (skip exactly false), a stage is set and its stage runs.
bool isAnyStageActive();
// The stage cursor.
std::optional<int64_t> getActiveStage();

}  // namespace qm::Tutorial
