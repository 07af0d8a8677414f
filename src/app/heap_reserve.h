// The program's heap made ready before the game starts: grown once in one large step that the
// kernel may back with huge pages, so that start-up takes hundreds of page faults, not thousands.
#pragma once

namespace qm::app {

// Called once, before the program's static constructors, on the main thread alone. Does nothing
// under the sanitizers, whose allocator is their own.
void ReserveHeap();

}  // namespace qm::app
