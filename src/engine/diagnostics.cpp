// Heap figures from the C library or the program's own allocator, and call stacks.
#include "engine/diagnostics.h"

#include <execinfo.h>
#include <malloc.h>

#include <cstdlib>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator statistics (its runtime's own interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace qm::engine {

namespace {

constexpr int kMaxFrames = 64;

}  // namespace

double HeapBytesInUse() {
  if (&AllocatorBytesInUse != nullptr) return AllocatorBytesInUse();
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator serves every allocation of such a build; the C library's is idle.
  return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<double>(mallinfo2().uordblks);
#endif
}

void ReclaimFreedMemory() {
  if (&AllocatorReclaim != nullptr) {
    AllocatorReclaim();
    return;
  }
  malloc_trim(0);
}

std::string CallStackText() {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  char** names = backtrace_symbols(frames, count);
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += names ? names[i] : "?";
    text += '\n';
  }
  std::free(names);
  return text;
}

}  // namespace qm::engine
