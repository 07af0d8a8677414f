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

// The allocator is mimalloc, set up before the program's static constructors allocate: it takes
// its memory in huge pages, so that start-up takes hundreds of page faults, not thousands; the
// engine's heap figures ask it through the two calls above.
[[gnu::constructor(101)]] static void SetUpAllocator() {
  mi_option_set(mi_option_large_os_pages, 1);
}
