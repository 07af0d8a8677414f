// What the frames of a benchmark's session cost the game thread: each frame's wall time, its
// processor time, the voluntary context switches it made (a switch is a wait: on the disk, a
// lock, another thread or a page the kernel reads in) and the time of them it spent waiting on
// the disk's syncs and writing threads, with a tag the session gives each frame (the screen it
// stood on).
// And the goal line every benchmark prints beside its figure.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/disk_wait.h"
#include "engine/engine.h"

namespace qm::bench {

struct FrameCost {
  double wall_ms = 0;
  double cpu_ms = 0;
  long voluntary_switches = 0;
  long minor_faults = 0;    // pages the kernel mapped in for the frame (first touches)
  double disk_wait_ms = 0;  // on a sync or a thread that writes (engine::GameThreadDiskWaitMs)
  std::string tag;
};

class FrameCostRecorder : public engine::FrameObserver {
 public:
  // `tag` is asked at the end of every frame.
  explicit FrameCostRecorder(std::function<std::string()> tag = nullptr) : tag_(std::move(tag)) {}

  void FrameStarts() override {
    wall_ = std::chrono::steady_clock::now();
    cpu_ = ThreadCpuMs();
    const rusage usage = ThreadUsage();
    switches_ = usage.ru_nvcsw;
    faults_ = usage.ru_minflt;
    disk_wait_ = engine::GameThreadDiskWaitMs();
  }
  void FrameEnds() override {
    FrameCost cost;
    cost.wall_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_).count();
    cost.cpu_ms = ThreadCpuMs() - cpu_;
    const rusage usage = ThreadUsage();
    cost.voluntary_switches = usage.ru_nvcsw - switches_;
    cost.minor_faults = usage.ru_minflt - faults_;
    cost.disk_wait_ms = engine::GameThreadDiskWaitMs() - disk_wait_;
    if (tag_) cost.tag = tag_();
    frames_.push_back(std::move(cost));
  }

  const std::vector<FrameCost>& frames() const { return frames_; }
  void Clear() { frames_.clear(); }

  static double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }
  // The calling thread's switches and page faults so far, in one call.
  static rusage ThreadUsage() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage;
  }

 private:
  std::function<std::string()> tag_;
  std::vector<FrameCost> frames_;
  std::chrono::steady_clock::time_point wall_;
  double cpu_ = 0;
  long switches_ = 0;
  long faults_ = 0;
  double disk_wait_ = 0;
};

// The goal beside the figure, as the benchmark's label: "goal: <goal>; <figure> <unit>: met".
// The sizes a growth benchmark measures at, 10 to 10,000, each measured once and timed by the
// benchmark itself.
inline void GrowthSizes(benchmark::internal::Benchmark* b) {
  b->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(1);
  b->Unit(benchmark::kMillisecond);
}

inline void ReportGoal(benchmark::State& state, const std::string& goal, double figure,
                       const char* unit, bool met) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3g", figure);
  state.SetLabel("goal: " + goal + "; " + text + " " + unit + (met ? ": met" : ": NOT met"));
}

}  // namespace qm::bench
