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

// The account of a program whose allocator replaces the C library's: the two calls above ask it.
struct HeapMeter {
  double (*bytes_in_use)() = nullptr;
  void (*reclaim)() = nullptr;
};
// Set once at start-up, before the game starts.
void SetHeapMeter(HeapMeter meter);

// The current call stack, one frame a line (innermost first), each line ending in a line break.
std::string CallStackText();

}  // namespace qm::engine
