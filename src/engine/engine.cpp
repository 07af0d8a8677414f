// The frame pump: one frame of virtual time, its steps in order, failures caught at each boundary.
#include "engine/engine.h"

#include <exception>
#include <iostream>
#include <vector>

#include "core/error.h"
#include "core/run.h"
#include "engine/audio.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/timer.h"
#include "engine/transform.h"
#include "engine/widget.h"

namespace qm::engine {

namespace {
struct EngineState {
  std::int64_t frames = 0;
  bool in_frame = false;
  std::function<void()> loader_step;
  std::function<void(const std::string&)> error_sink;
  FrameObserver* observer = nullptr;
  FramePacing pacing = FramePacing::Virtual;
  std::vector<std::function<void()>> frame_end;
};
EngineState& State() {
  return Run().Get<EngineState>();
}

// Marks the frame as running for its lifetime, also when a step throws past the guards, and
// tells the observer.
class FrameScope {
 public:
  explicit FrameScope(EngineState& s) : s_(s), observer_(s.observer) {
    if (observer_) observer_->FrameStarts();
    ++s_.frames;
    s_.in_frame = true;
  }
  ~FrameScope() {
    s_.in_frame = false;
    if (observer_) observer_->FrameEnds();
  }

 private:
  EngineState& s_;
  FrameObserver* observer_;
};
}  // namespace

void Frame(double ms) {
  auto& s = State();
  FrameScope scope(s);
  AdvanceClock(ms);
  // The sound of the frame's time is mixed before the frame's requests: a sound asked for now
  // starts at this frame's game time.
  Guard([&] { AdvanceAudio(ms); });
  Guard([] { DeliverInput(); });
  Guard([&] { AdvanceTimers(ms); });
  Guard([&] { AdvanceTransforms(ms); });
  Guard([&] { AdvanceTicking(ms); });
  if (s.loader_step) {
    auto step = s.loader_step;  // the step may replace itself
    Guard(step);
  }
  // Each service callback is a boundary of its own (DeliverCallbacks guards them one by one).
  Guard([] { DeliverCallbacks(); });
  while (!s.frame_end.empty()) {
    std::vector<std::function<void()>> work;
    work.swap(s.frame_end);
    for (auto& piece : work) Guard(piece);
  }
  Guard([] { FlushDeletions(); });
}

void Pump(double total_ms, double step_ms) {
  if (step_ms <= 0) step_ms = 16;
  double left = total_ms;
  while (left > 1e-9) {
    double ms = left < step_ms ? left : step_ms;
    Frame(ms);
    left -= ms;
  }
}

std::int64_t FrameCount() {
  return State().frames;
}
bool InFrame() {
  return State().in_frame;
}

void AtFrameEnd(std::function<void()> work) {
  State().frame_end.push_back(std::move(work));
}

void SetFramePacing(FramePacing pacing) {
  State().pacing = pacing;
}

FramePacing CurrentFramePacing() {
  return State().pacing;
}

void SetFrameObserver(FrameObserver* observer) {
  State().observer = observer;
}

void SetLoaderStep(std::function<void()> step) {
  State().loader_step = std::move(step);
}

void SetErrorSink(std::function<void(const std::string&)> sink) {
  State().error_sink = std::move(sink);
}

namespace {

void Sink(const std::string& message) {
  auto& s = State();
  if (s.error_sink) {
    auto sink = s.error_sink;
    try {
      sink(message);
      return;
    } catch (...) {
      // A failing sink must not take the frame down; fall back to stderr.
    }
  }
  std::cerr << "error: " << message << '\n';
}

}  // namespace

void ReportError(const std::string& message) {
  Sink(message);
  // Then the current screen's own handler (the support mode's debug pop-up shows it).
  if (Screen* screen = CurrentScreen()) {
    try {
      screen->HandleScriptError("", 0, message);
    } catch (const std::exception& e) {
      Sink(e.what());
    } catch (...) {
      Sink("unknown failure in a screen's error handler");
    }
  }
}

bool Guard(const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const GameAssertion& e) {
    ReportError(e.what());
  } catch (const GameError& e) {
    ReportError(e.what());
  } catch (const std::exception& e) {
    ReportError(e.what());
  } catch (...) {
    ReportError("unknown failure");
  }
  return false;
}

}  // namespace qm::engine
