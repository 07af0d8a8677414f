// Analytics events of the save store: a save that failed to load or to upgrade, reported with the
// game version, whether it was the main file and the cause.
#pragma once

#include <optional>
#include <string>

namespace qm {

// "savegame_load_failed('<game version>', <true|false>, '<reason or UNKNOWN>')".
void KalvoLogSavegameLoadFailure(bool primary, const std::optional<std::string>& reason);
// "savegame_upgrade_failed('<game version>', <true|false>, '<reason or UNKNOWN>')".
void KalvoLogSavegameUpgradeFailure(bool primary, const std::optional<std::string>& reason);

}  // namespace qm
