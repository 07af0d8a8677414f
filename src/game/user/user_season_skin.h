// The player's current map skin: the seasonal look of the town and of the dialogs.
#pragma once

#include "game/constants/game_constants.h"

namespace qm::User {

// The save's `selector_skin`; AUTUMN when that key is unset or not a skin number. Reads only.
SelectorSkins getSeasonSkin();

}  // namespace qm::User
