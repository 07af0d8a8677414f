// The developer keys of the support mode: a key pressed on a playing screen runs the action bound
// to it, for the super user only.
#pragma once

#include <string_view>

namespace qm::HotFunction {

// Runs the developer action of the key (by its name) for the super user; true when one ran.
bool DoPressKey(std::string_view key);

}  // namespace qm::HotFunction
