// The stage: the root of the widget tree, as large as the logical screen. Screens and dialogs
// attach to it; taps are hit-tested from it and the text view prints it.
#pragma once

#include "engine/geometry.h"
#include "engine/widget.h"

namespace qm::engine {

// The stage of the current run (id "stage"), made on first use at 1024 x 768.
Widget& Stage();
// Sets the logical screen size (the stage's rectangle).
void SetStageSize(double width, double height);
Point StageSize();

}  // namespace qm::engine
