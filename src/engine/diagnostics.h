// What the process can tell the developer about itself: the heap memory in use (and giving back
// what is freed) and the current call stack, as text for the log. The game asks here instead of
// calling the platform itself.
#pragma once

#include <string>

namespace qm::engine {

// The bytes of heap memory the process holds in use now.
double HeapBytesInUse();
// Hands the heap's free memory back to the system as far as the allocator can.
void ReclaimFreedMemory();

// A program whose allocator replaces the C library's defines these two, its allocator's own
// account, and the two calls above ask it; a program that does not leaves them undefined (they
// are weak), and the C library's figures serve.
[[gnu::weak]] double AllocatorBytesInUse();
[[gnu::weak]] void AllocatorReclaim();

// The current call stack, one frame a line (innermost first), each line ending in a line break.
std::string CallStackText();

}  // namespace qm::engine
