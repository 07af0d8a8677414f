// The line `show` adds while the current screen holds the wheel of fortune: the disc's state, the
// sector under the pointer with its prize, the prize drawn for a spin under way, the tokens held
// and the free-token period's time left.
#pragma once

#include <string>
#include <vector>

namespace qm::app {

// None when the current screen has no wheel.
std::vector<std::string> WheelLines();

}  // namespace qm::app
