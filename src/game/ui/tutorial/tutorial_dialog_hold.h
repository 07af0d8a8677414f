// The scene holds its clock, combo timer, bonus countdowns and ice while a tutorial dialog shows.
#pragma once

#include "engine/dialog.h"

namespace qm::Tutorial {

// Lets the dialog's screen hear the dialog's opening and its close. Call it once per dialog (when
// its instance is made): each opening then holds the screen once and each close releases it once.
// Nothing on a screen that holds for no dialog.
void HoldScreenWhileOpen(engine::Dialog& dialog);

}  // namespace qm::Tutorial
