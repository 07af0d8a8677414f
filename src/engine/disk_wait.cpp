// The game thread's waits on the disk.
#include "engine/disk_wait.h"

#include <atomic>
#include <thread>

namespace qm::engine {

namespace {
// Static initialisation runs on the thread that starts the program: the game thread.
const std::thread::id kGameThread = std::this_thread::get_id();
std::atomic<std::int64_t> waited_ns{0};
}  // namespace

double GameThreadDiskWaitMs() {
  return static_cast<double>(waited_ns.load(std::memory_order_relaxed)) / 1e6;
}

DiskWaitScope::DiskWaitScope()
    : counted_(std::this_thread::get_id() == kGameThread), start_(std::chrono::steady_clock::now()) {}

DiskWaitScope::~DiskWaitScope() {
  if (!counted_) return;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now() - start_)
                      .count();
  waited_ns.fetch_add(ns, std::memory_order_relaxed);
}

}  // namespace qm::engine
