// The player's current map skin (`selector_skin`): the plain autumn skin or the skin of a running
// seasonal event, whose id is also the event's id. Layouts, sounds, particles and dialogs pick
// their seasonal art by it.
#pragma once

#include "core/value.h"
#include "game/common/constants/game_constants.h"

namespace qm::User {

// The stored skin; AUTUMN while the key is absent or holds no skin number.
SelectorSkins GetCurrentSelectorSkin();
// The same value: the function every skinned feature calls.
SelectorSkins getSeasonSkin();
// Stores `selector_skin` (the `...In` form on another save tree: the save patches).
void SetCurrentSelectorSkin(SelectorSkins skin_id);
void SetCurrentSelectorSkinIn(const TableRef& save, SelectorSkins skin_id);
// A stored value that is not one of the twelve skins becomes AUTUMN.
void InitializeSkin();
// The event is the current skin.
bool IsEventActive(SelectorSkins event_id);

}  // namespace qm::User
