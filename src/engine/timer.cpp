// One-shot timers counted down on the frame pump.
#include "engine/timer.h"

#include <algorithm>
#include <vector>

#include "core/run.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/widget.h"

namespace qm::engine {

// Counts armed timers down by the frame's milliseconds and fires those that run out. A Timer
// shares its TimerCore with the list in TimerState, so a Timer destroyed in a callback leaves a
// core marked dead, not a dangling pointer. Run lists the core; Stop and the destructor only
// change its fields, and the next AdvanceTimers pass drops the entry. That pass counts down first
// and fires afterwards, checking each due timer again.
struct TimerCore {
  Timer* timer = nullptr;
  Widget* owner = nullptr;
  std::function<void(Timer&)> handler;
  bool armed = false;
  bool paused = false;
  bool listed = false;
  bool dead = false;
  double remaining = 0;
  double period = 0;
  double counted = 0;  // ms counted since the last Run
  std::uint64_t seq = 0;
  std::int64_t armed_frame = -1;  // frame in which it was armed (it starts counting after it)
};

namespace {
struct TimerState {
  std::uint64_t seq = 0;
  std::vector<std::shared_ptr<TimerCore>> armed;
};
TimerState& State() {
  return Run().Get<TimerState>();
}

// The -1 given outside a frame differs from the -2 that AdvanceTimers uses there, so a timer armed
// between frames is not held back by a false match.
std::int64_t ArmingFrame() {
  return InFrame() ? FrameCount() : -1;
}

// The flag keeps a re-armed timer from entering the list twice, which would count it down twice a
// frame.
void List(const std::shared_ptr<TimerCore>& core) {
  if (core->listed) return;
  core->listed = true;
  State().armed.push_back(core);
}
}  // namespace

Timer::Timer(std::string id) : id_(std::move(id)), core_(std::make_shared<TimerCore>()) {
  core_->timer = this;
}

Timer::~Timer() {
  core_->dead = true;
  core_->timer = nullptr;
  core_->owner = nullptr;
  core_->handler = nullptr;
}

Widget* Timer::owner() const {
  return core_->owner;
}
void Timer::SetOwner(Widget* owner) {
  core_->owner = owner;
}

void Timer::Run(double ms) {
  auto& s = State();
  core_->armed = true;
  core_->paused = false;
  core_->remaining = std::max(0.0, ms);
  core_->period = ms;
  core_->counted = 0;
  // A new number cancels an expiry that AdvanceTimers has already queued for the previous arming.
  core_->seq = ++s.seq;
  core_->armed_frame = ArmingFrame();
  List(core_);
}

void Timer::Stop() {
  core_->armed = false;
  core_->paused = false;
  core_->remaining = 0;
}

void Timer::Pause() {
  if (core_->armed) core_->paused = true;
}

void Timer::Resume() {
  if (!core_->armed || !core_->paused) return;
  core_->paused = false;
  core_->armed_frame = ArmingFrame();
}

bool Timer::IsRunning() const {
  return core_->armed && !core_->paused;
}
bool Timer::IsPaused() const {
  return core_->armed && core_->paused;
}
bool Timer::IsArmed() const {
  return core_->armed;
}
double Timer::Remaining() const {
  return core_->armed ? core_->remaining : 0;
}
double Timer::Period() const {
  return core_->period;
}
double Timer::Elapsed() const {
  return core_->counted;
}
void Timer::SetHandler(std::function<void(Timer&)> handler) {
  core_->handler = std::move(handler);
}

void AdvanceTimers(double ms) {
  auto& s = State();
  const std::int64_t frame = InFrame() ? FrameCount() : -2;
  struct Due {
    double at;  // ms into this frame's span at which it expired
    std::uint64_t seq;
    std::shared_ptr<TimerCore> core;
  };
  std::vector<Due> due;
  std::size_t keep = 0;
  for (std::size_t i = 0; i < s.armed.size(); ++i) {
    auto& core = s.armed[i];
    if (core->dead || !core->armed) {
      core->listed = false;
      continue;
    }
    s.armed[keep++] = core;
    if (core->paused || core->armed_frame == frame) continue;
    if (core->owner && core->owner->IsFrozen()) continue;
    // The rest before this step is the moment of expiry within the frame. Run(100) with 16 ms
    // frames has 4 ms left before the seventh, so it is due at 4 and Elapsed reads 112.
    double before = core->remaining;
    core->remaining -= ms;
    core->counted += ms;
    // The tolerance absorbs rounding left by repeated subtraction, which could otherwise delay
    // expiry by a frame.
    if (core->remaining <= 1e-9) {
      core->remaining = 0;
      due.push_back({before, core->seq, core});
    }
  }
  s.armed.resize(keep);
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.at != b.at ? a.at < b.at : a.seq < b.seq;
  });
  for (auto& d : due) {
    auto& core = d.core;
    // An earlier handler may have stopped, re-armed, paused or destroyed it.
    if (core->dead || !core->armed || core->paused || core->seq != d.seq) continue;
    if (core->owner && (core->owner->IsDeleted() || core->owner->IsFrozen())) continue;
    // Disarmed before the handler runs, so a Run made inside the handler stays in force.
    core->armed = false;
    // Holds the owner through the handler and the dispatch, even if the handler releases the
    // widget.
    std::shared_ptr<Widget> keep_owner =
        core->owner ? core->owner->weak_from_this().lock() : nullptr;
    // Calls a copy, since the handler may replace its own function or destroy the timer, which
    // clears it.
    if (auto handler = core->handler) {
      Timer* timer = core->timer;
      Guard([&] { handler(*timer); });
    }
    if (!core->dead && core->owner && !core->owner->IsDeleted()) {
      Event e;
      e.type = kEventTimer;
      e.value = core->timer->id();
      core->owner->Dispatch(std::move(e));
    }
  }
}

int ArmedTimerCount() {
  int n = 0;
  for (const auto& core : State().armed)
    if (!core->dead && core->armed) ++n;
  return n;
}

}  // namespace qm::engine
