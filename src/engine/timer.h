// One-shot timers. A timer belongs to a widget (attached by id) and dies with it; it counts down
// on the frame pump only while its owner's subtree is not frozen, and on expiry calls its handler
// and dispatches `kEventTimer` (value: the timer's id) to its owner's listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qm::engine {

class Widget;
struct TimerCore;

class Timer {
 public:
  explicit Timer(std::string id = "");
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& id() const { return id_; }
  // The widget the timer is attached to (none for a free timer, which is never frozen).
  Widget* owner() const;

  // Arms the timer to expire `ms` milliseconds of unfrozen time from now; a timer that runs or is
  // paused starts over. A timer armed during a frame starts counting on the next frame.
  void Run(double ms);
  // Disarms the timer; it does not expire.
  void Stop();
  // Holds the countdown and keeps the rest of the period; `Resume` continues with that rest.
  void Pause();
  void Resume();

  // Armed and not paused.
  bool IsRunning() const;
  bool IsPaused() const;
  // Armed, paused or not.
  bool IsArmed() const;
  // Milliseconds left until expiry (0 when not armed) and the length of the last `Run`.
  double Remaining() const;
  double Period() const;
  // Milliseconds of unfrozen time counted since the last `Run`. At expiry this is the period plus
  // whatever the expiring frame ran past it, so a handler that re-arms the timer can account for
  // the whole time that went by.
  double Elapsed() const;

  // Called on expiry, before the owner's `kEventTimer` listeners.
  void SetHandler(std::function<void(Timer&)> handler);
  template <class T>
  void SetHandler(T* object, void (T::*method)(Timer&)) {
    SetHandler([object, method](Timer& t) { (object->*method)(t); });
  }

 private:
  friend class Widget;
  void SetOwner(Widget* owner);

  std::string id_;
  std::shared_ptr<TimerCore> core_;
};

// Counts down every armed timer by the frame's delta and fires those that expired, earliest due
// first (timers due at the same moment in the order they were armed). The frame pump calls it.
void AdvanceTimers(double ms);
// Armed timers (paused ones included).
int ArmedTimerCount();

}  // namespace qm::engine
