// The tutorial's dialogs in the game's registries: the hint overlay's showcase for the layout
// check.
#pragma once

namespace qm {

void RegisterTutorialDialogs();

}  // namespace qm
