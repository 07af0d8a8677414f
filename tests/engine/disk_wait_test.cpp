// The game thread's disk-wait meter: the run's own, counting the game thread's waits alone.
#include "engine/disk_wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/test_run.h"

namespace qm::engine {
namespace {

// A wait that lasts until the clock has moved on: no sleep, a few nanoseconds of spinning.
void WaitForTheClockToMove() {
  DiskWaitScope waiting;
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() == start) {
  }
}

TEST(DiskWaitTest, TheGameThreadsWaitsCountInTheirRunAlone) {
  {
    testing::TestRun run;
    EXPECT_EQ(GameThreadDiskWaitMs(), 0);
    WaitForTheClockToMove();
    const double waited = GameThreadDiskWaitMs();
    EXPECT_GT(waited, 0);
    std::thread(WaitForTheClockToMove).join();  // a writer thread's wait is its own
    EXPECT_EQ(GameThreadDiskWaitMs(), waited);
  }
  WaitForTheClockToMove();  // between runs: counted nowhere
  testing::TestRun later;
  EXPECT_EQ(GameThreadDiskWaitMs(), 0);
}

}  // namespace
}  // namespace qm::engine
