// The game thread's waits on the disk.
#include "engine/disk_wait.h"

#include <cstdint>
#include <thread>

#include "core/run.h"

namespace qm::engine {

namespace {
// Static initialisation runs on the thread that starts the program: the game thread.
const std::thread::id kGameThread = std::this_thread::get_id();
// The run's meter: only the game thread adds to it or reads it.
struct DiskWaitState {
  std::int64_t waited_ns = 0;
};
}  // namespace

double GameThreadDiskWaitMs() {
  if (!HasRun()) return 0;
  return static_cast<double>(Run().Get<DiskWaitState>().waited_ns) / 1e6;
}

DiskWaitScope::DiskWaitScope()
    : counted_(std::this_thread::get_id() == kGameThread),
      start_(std::chrono::steady_clock::now()) {}

DiskWaitScope::~DiskWaitScope() {
  if (!counted_ || !HasRun()) return;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now() - start_)
                      .count();
  Run().Get<DiskWaitState>().waited_ns += ns;
}

}  // namespace qm::engine
