// Heap figures and call stacks from the C library.
#include "engine/diagnostics.h"

#include <execinfo.h>
#include <malloc.h>

#include <cstdlib>

namespace qm::engine {

namespace {

constexpr int kMaxFrames = 64;

}  // namespace

double HeapBytesInUse() {
  return static_cast<double>(mallinfo2().uordblks);
}

void ReclaimFreedMemory() {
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
