// What the process can tell the developer about itself: the heap memory in use and the current
// call stack, as text for the log. The game asks here instead of calling the platform itself.
#pragma once

#include <string>

namespace qm::engine {

// The bytes of heap memory the process holds in use now.
double HeapBytesInUse();
// The current call stack, one frame a line (innermost first), each line ending in a line break.
std::string CallStackText();

}  // namespace qm::engine
