// The tutorial's dialogs in the game's registries: the hint overlay's showcase for the layout
// check, and the map's welcome, mastery and skip dialogs for the support mode's list and the
// layout check, the scene-mode and black-cats dialogs, and the mini-games' explanation and tour.
#pragma once

namespace qm {

void RegisterTutorialDialogs();

}  // namespace qm
