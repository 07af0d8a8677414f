// The runner's frame times.
#include "app/frame_times.h"

#include <fmt/format.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>

#include "engine/disk_wait.h"

namespace qm::app {

namespace {
// The clock counts the calling thread only, so a difference of two readings has a meaning only
// when both were taken on the same thread. Begin and End must therefore run on one thread.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// User and system time are added, for all threads since the process started. The value is a
// running total, so it only grows from one frame to the next.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Ms(usage.ru_utime) + Ms(usage.ru_stime);
}

}  // namespace

std::string FrameTimes::Header() {
  return "frame wall_ms cpu_ms disk_ms process_ms screen\n";
}

std::string FrameTimes::Line(const FrameTime& f) {
  return fmt::format("{} {:.3f} {:.3f} {:.3f} {:.3f} {}\n", f.frame, f.wall_ms, f.cpu_ms, f.disk_ms,
                     f.process_ms, f.screen);
}

void FrameTimes::Begin() {
  wall_start_ = std::chrono::steady_clock::now();
  cpu_start_ms_ = ThreadCpuMs();
  disk_start_ms_ = engine::GameThreadDiskWaitMs();
}

// Needs a Begin before it, as the wall, processor and disk figures are differences from the marks
// that call left. The process figure is stored as the total it is.
void FrameTimes::End(std::int64_t frame, std::string screen) {
  FrameTime f;
  f.frame = frame;
  f.wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start_)
          .count();
  f.cpu_ms = ThreadCpuMs() - cpu_start_ms_;
  f.disk_ms = engine::GameThreadDiskWaitMs() - disk_start_ms_;
  f.process_ms = ProcessCpuMs();
  f.screen = screen.empty() ? "-" : std::move(screen);
  frames_.push_back(std::move(f));
}

std::string FrameTimes::Table() const {
  std::string out = Header();
  for (const FrameTime& f : frames_) out += Line(f);
  return out;
}

// Sorts pointers, so the frames keep their recorded order. The disk count covers every frame, not
// just the listed ones, and a count above the number of frames lists them all.
std::string FrameTimes::Report(std::size_t count) const {
  std::vector<const FrameTime*> order;
  order.reserve(frames_.size());
  std::size_t waited = 0;
  for (const FrameTime& f : frames_) {
    order.push_back(&f);
    if (f.disk_ms >= kDiskWaitMs) ++waited;
  }
  // Stable, so of two frames with equal wall time the earlier one comes first.
  std::stable_sort(order.begin(), order.end(),
                   [](const FrameTime* a, const FrameTime* b) { return a->wall_ms > b->wall_ms; });
  std::string out = fmt::format("frames: {}, waited on the disk: {}\n", frames_.size(), waited);
  if (!order.empty())
    out += fmt::format("worst frame: {:.3f} ms wall, {:.3f} ms processor (frame {}, {})\n",
                       order.front()->wall_ms, order.front()->cpu_ms, order.front()->frame,
                       order.front()->screen);
  out += "slowest frames (frame wall_ms cpu_ms disk_ms process_ms screen):\n";
  for (std::size_t i = 0; i < order.size() && i < count; ++i) out += Line(*order[i]);
  return out;
}

}  // namespace qm::app
