// The lines `show` adds while the current screen stands totems: for each built totem its level,
// whether it is full or the seconds until it is (or that it is paused), whether it is hidden, and
// its boost mark; a friend's town's totems with their level and check mark.
#pragma once

#include <string>
#include <vector>

namespace qm::app {

// None when the current screen stands no totem.
std::vector<std::string> TotemLines();

}  // namespace qm::app
