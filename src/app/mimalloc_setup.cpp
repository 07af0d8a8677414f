// The allocator of the optimised program and of its benchmark program: mimalloc.
#include <mimalloc.h>

#include <cstddef>

#include "engine/diagnostics.h"

namespace {

bool CountArea(const mi_heap_t*, const mi_heap_area_t* area, void*, std::size_t, void* total) {
  *static_cast<double*>(total) +=
      static_cast<double>(area->used) * static_cast<double>(area->block_size);
  return true;
}

}  // namespace

// The bytes of the blocks in use in the calling thread's heap: the game thread's, which holds the
// game's data and screens.
double qm::engine::AllocatorBytesInUse() {
  double total = 0;
  mi_heap_visit_blocks(mi_heap_get_default(), false, CountArea, &total);
  return total;
}

void qm::engine::AllocatorReclaim() {
  mi_collect(true);
}

namespace {

// A delay no session reaches: a year, in milliseconds.
constexpr long kNeverMs = 365L * 24 * 60 * 60 * 1000;

}  // namespace

// The allocator is mimalloc, set up before the program's static constructors allocate: it takes
// its memory in huge pages, so that start-up takes hundreds of page faults, not thousands; and it
// keeps the pages it has used rather than give them back to the kernel, so that a frame of play
// does not wait on the kernel clearing fresh pages for what a screen loaded before freed (the
// house dialog's opening frame on the town map, which the map's loading leaves in freed pages).
// The engine's heap figures ask it through the two calls above.
[[gnu::constructor(101)]] static void SetUpAllocator() {
  mi_option_set(mi_option_large_os_pages, 1);
  mi_option_disable(mi_option_allow_decommit);
  // The few segments the C++ library's start-up made before this point still give freed pages
  // back after this delay: never, in a session.
  mi_option_set(mi_option_decommit_delay, kNeverMs);
  mi_option_set(mi_option_segment_decommit_delay, kNeverMs);
}
