// Answer plans and their delivery through the engine's callback queue.
#include "services/answer_control.h"

#include <exception>
#include <utility>

#include "core/error.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/engine.h"

namespace qm::services {

// Queued plans are used up in the order they were added, and the default plan applies while the
// queue is empty. SendAnswer then drops the answer or posts it to the engine's callbacks. It does
// not look at `fail` or `reason`, so the caller must choose the answer that fits them.
void AnswerControl::FailNext(std::string reason, double delay_ms) {
  AnswerPlan plan;
  plan.fail = true;
  plan.reason = std::move(reason);
  plan.delay_ms = delay_ms;
  queue_.push_back(std::move(plan));
}

void AnswerControl::LateNext(double delay_ms) {
  AnswerPlan plan;
  plan.delay_ms = delay_ms;
  queue_.push_back(std::move(plan));
}

void AnswerControl::NeverAnswerNext() {
  AnswerPlan plan;
  plan.never = true;
  queue_.push_back(std::move(plan));
}

void AnswerControl::Queue(AnswerPlan plan) {
  queue_.push_back(std::move(plan));
}

void AnswerControl::Reset() {
  queue_.clear();
  default_ = AnswerPlan();
}

AnswerPlan AnswerControl::Next() {
  // The default is copied and stays for later calls, while a queued plan serves once.
  if (queue_.empty()) return default_;
  AnswerPlan plan = std::move(queue_.front());
  queue_.pop_front();
  return plan;
}

void GuardedCall(std::string_view service, const std::function<void()>& fn) {
  if (!fn) return;
  // A service callback is a boundary: what it raises is reported through the engine's error sink
  // with the service named, and the frame goes on.
  try {
    fn();
  } catch (const GameAssertion& e) {
    engine::ReportError("[" + std::string(service) + "] " + e.what());
  } catch (const std::exception& e) {
    engine::ReportError("[" + std::string(service) + "] " + e.what());
  }
}

void SendAnswer(const AnswerPlan& plan, std::string_view service, std::function<void()> answer) {
  if (plan.never || !answer) return;
  // The name is copied into a string because the answer runs after this call returns, when the
  // view's text may be gone.
  auto guarded = [name = std::string(service), answer = std::move(answer)]() {
    GuardedCall(name, answer);
  };
  // At game time 1000, a delay of 250 posts for 1250.
  if (plan.delay_ms > 0)
    engine::PostAt(engine::GameTimeMs() + plan.delay_ms, std::move(guarded));
  else
    engine::Post(std::move(guarded));
}

void SendNextFrame(std::string_view service, std::function<void()> answer) {
  SendAnswer(AnswerPlan(), service, std::move(answer));
}

}  // namespace qm::services
