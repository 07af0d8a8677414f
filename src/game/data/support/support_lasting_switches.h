// What the support mode's run-long switches do to the game now, in a line the overlays show: the
// forced scene mode that every scene takes after a location jump (with its fixed search time) and
// every house open. Empty while neither holds, so the overlays show nothing for a plain run.
#pragma once

#include <string>

namespace qm::Support {

// "Jump mode: Text Mode next, 1500 s a scene", "All houses open", or both joined by "; ".
std::string LastingSwitchesText();

}  // namespace qm::Support
