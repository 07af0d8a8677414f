// How long the game thread has waited on the disk: its own syncs of files and folders, and its
// waits on a thread that writes (the friends service's database queue). A host that measures its
// frames reads the running total before and after each frame.
#pragma once

#include <chrono>

namespace qm::engine {

// The total so far in the current run, in milliseconds of wall time, of every wait made on the
// game thread (the thread that started the program); a wait made outside a run is not counted.
double GameThreadDiskWaitMs();

// Adds the time from its making to its end to the total when made on the game thread.
class DiskWaitScope {
 public:
  DiskWaitScope();
  ~DiskWaitScope();
  DiskWaitScope(const DiskWaitScope&) = delete;
  DiskWaitScope& operator=(const DiskWaitScope&) = delete;

 private:
  bool counted_;
  std::chrono::steady_clock::time_point start_;
};

// Waits on a condition of a thread that writes; the wait counts only when it blocks.
template <class Lock, class Condition, class Ready>
void WaitOnDisk(Lock& lock, Condition& changed, Ready ready) {
  if (ready()) return;
  DiskWaitScope scope;
  changed.wait(lock, ready);
}

}  // namespace qm::engine
