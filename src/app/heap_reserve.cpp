// The heap grown in one step and marked for huge pages; the allocator keeps it instead of handing
// it back, and every thread allocates from it.
#include "app/heap_reserve.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace qm::app {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = false;
#else
constexpr bool kOwnAllocator = true;
#endif

// What a start-up of a late game takes of the heap, with room to spare; untouched pages of it
// cost nothing.
constexpr std::size_t kReserve = std::size_t{64} << 20;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
#ifdef MADV_COLLAPSE
constexpr int kCollapse = MADV_COLLAPSE;
#else
constexpr int kCollapse = 25;  // Linux 6.1 on
#endif
// Blocks this large or larger come from their own mappings, as by default; smaller ones, the
// data files' texts among them, from the heap.
constexpr int kOwnMappingFrom = 32 << 20;

}  // namespace

void ReserveHeap() {
  if (!kOwnAllocator) return;
  // One arena: the writer thread's and the services' threads' blocks share the reserved heap
  // rather than each touching pages of an arena of its own.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kReserve));
  mallopt(M_TOP_PAD, static_cast<int>(kReserve));
  // The heap grows on from a huge page's start: below it the kernel can give only small pages.
  // The allocator takes the break moved by another as a new start; the gap is never touched.
  const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start)
    sbrk(static_cast<intptr_t>(aligned - start));  // when it fails, the heap grows unaligned
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // A block larger than what is free at the heap's top makes the allocator grow it by the pad.
  void* probe = std::malloc(std::size_t{1} << 20);
  asm volatile("" : : "r"(probe) : "memory");  // kept: the allocation is what grows the heap
  const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::free(probe);
  mallopt(M_TOP_PAD, 128 << 10);
  const std::uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1);
  if (after > from + kHugePage) {
    madvise(reinterpret_cast<void*>(from), (after - from) & ~(kHugePage - 1), MADV_HUGEPAGE);
    // The allocator's own marks touched the first huge page's range before the advice, as small
    // pages: made one huge page now, since the first blocks go there.
    madvise(reinterpret_cast<void*>(from), kHugePage, kCollapse);
  }
}

}  // namespace qm::app
