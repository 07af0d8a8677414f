// The frame pump of the headless engine. `Frame(ms)` lets `ms` milliseconds of virtual time pass
// and runs one frame: clock, queued input, due timers, transforms and animations, one step of the
// screen loader, the services' queued callbacks, then the deferred deletions. A failure thrown by
// any callback is reported through the error sink and the frame goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qm::engine {

// Runs one frame of `ms` milliseconds.
void Frame(double ms);
// Lets `total_ms` pass in frames of `step_ms` (the last one shorter when it does not divide).
void Pump(double total_ms, double step_ms = 16);
// Frames run so far in this run, and whether a frame is running now.
std::int64_t FrameCount();
bool InFrame();

// Runs `work` at the end of the frame that runs now, after the services' callbacks and before the
// deferred deletions (at the end of the next frame when none runs); each piece is a boundary of
// its own. Work queued by that work runs in the same step.
void AtFrameEnd(std::function<void()> work);

// How the host paces frames. Virtual (the headless runner, tests): frames follow the script's
// time and run as fast as they can, so work that the game takes up at a set game time waits
// there for what it needs from the writer thread, and a session replays the same. WallClock (a
// window): frames follow real time; such work is taken up at the first frame after it is ready,
// and no frame waits for it.
enum class FramePacing { Virtual, WallClock };
void SetFramePacing(FramePacing pacing);
FramePacing CurrentFramePacing();

// A host that measures its frames (a benchmark) is told when each frame starts and ends.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  virtual void FrameStarts() = 0;
  virtual void FrameEnds() = 0;
};
// Sets the observer of every later frame (none: frames are not observed). The observer outlives
// its setting.
void SetFrameObserver(FrameObserver* observer);

// The step that the screen loader polls once per frame (none: nothing runs).
void SetLoaderStep(std::function<void()> step);

// Where caught failures go (the HTML log and the runner hook it); the default writes to stderr.
void SetErrorSink(std::function<void(const std::string&)> sink);
// Reports a failure text through the sink, then to the current screen's script-error handler
// (with no file and no line), if it has one.
void ReportError(const std::string& message);
// Runs `fn` at a boundary: a GameError, GameAssertion or other std::exception it throws is
// reported (its message as the game raised it) and swallowed. Returns false when it failed.
bool Guard(const std::function<void()>& fn);

}  // namespace qm::engine
