// The tutorial's dialogs in the game's registries: the hint overlay and the map's intro, mastery
// and skip dialogs, for the support mode's list and the layout check.
#pragma once

namespace qm {

void RegisterTutorialDialogs();

}  // namespace qm
