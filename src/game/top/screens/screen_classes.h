// The game's screen classes put into the screen registry at start-up: one place, so the start-up
// path and the tests define the same set.
#pragma once

namespace qm {

// Defines every screen class that is built so far (rows whose class is missing keep building
// their stand-ins).
void DefineGameScreens();

}  // namespace qm
