// How a local service answers: on the next frame, after a delay of engine time, with a failure,
// or never. Tests queue plans for the next answers; without a plan the default plan applies.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace qm::services {

struct AnswerPlan {
  bool fail = false;    // answer with a failure (its text in `reason`)
  bool never = false;   // do not answer at all
  double delay_ms = 0;  // engine time between the call and the answer
  std::string reason = "simulated failure";
};

class AnswerControl {
 public:
  // The next answer fails (optionally late as well).
  void FailNext(std::string reason = "simulated failure", double delay_ms = 0);
  // The next answer comes after `delay_ms` of engine time.
  void LateNext(double delay_ms);
  // The next call is never answered.
  void NeverAnswerNext();
  void Queue(AnswerPlan plan);
  // The plan used whenever none is queued (say, a store that is always slow).
  void SetDefault(AnswerPlan plan) { default_ = std::move(plan); }
  void Reset();

  // Takes the plan for the answer being prepared.
  AnswerPlan Next();
  std::size_t queued() const { return queue_.size(); }

 private:
  std::deque<AnswerPlan> queue_;
  AnswerPlan default_;
};

// Delivers `answer` as the plan says: never, or on a later frame (the next one, or the first at or
// after the delay). An error raised by the answer is caught and reported through the engine's
// error sink with `service` named, so a failing callback never stops the frame.
void SendAnswer(const AnswerPlan& plan, std::string_view service, std::function<void()> answer);
// Runs fn at once, catching and logging what it raises (for answers that call several callbacks).
void GuardedCall(std::string_view service, const std::function<void()>& fn);
// The same with the next frame as the time.
void SendNextFrame(std::string_view service, std::function<void()> answer);

}  // namespace qm::services
