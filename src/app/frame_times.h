// The runner's measure of its frames for a tester: each frame's wall and processor time, how long
// the game thread waited on the disk in it, the whole process's processor time so far when it
// ended, and the screen it ended on. Real time varies from run
// to run, so none of it reaches the transcript.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm::app {

struct FrameTime {
  std::int64_t frame = 0;  // the engine's frame number
  double wall_ms = 0;
  double cpu_ms = 0;   // processor time of the game thread
  double disk_ms = 0;  // of the wall time, spent waiting on the disk
  // The processor time of the whole process from its start to the end of the frame: every
  // thread, user and system, program loading included.
  double process_ms = 0;
  std::string screen;  // the current screen when the frame ended ("-": none)
};

// A frame counts as one that waited on the disk when its waits add up to this much.
inline constexpr double kDiskWaitMs = 0.1;

class FrameTimes {
 public:
  void Begin();
  void End(std::int64_t frame, std::string screen);

  const std::vector<FrameTime>& Frames() const { return frames_; }
  // A header line, then a line per frame: "frame wall_ms cpu_ms disk_ms process_ms screen".
  std::string Table() const;
  // The table's header line and the line of one frame, each with its line break.
  static std::string Header();
  static std::string Line(const FrameTime& frame);
  // The `count` slowest frames by wall time, slowest first, with how many frames waited on the
  // disk and the slowest frame's processor time.
  std::string Report(std::size_t count) const;

 private:
  std::chrono::steady_clock::time_point wall_start_;
  double cpu_start_ms_ = 0;
  double disk_start_ms_ = 0;
  std::vector<FrameTime> frames_;
};

}  // namespace qm::app
