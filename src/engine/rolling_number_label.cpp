// Rolling number labels.
#include "engine/rolling_number_label.h"

#include <algorithm>
#include <cmath>

#include "core/safe_format.h"
#include "engine/tree_dump.h"

namespace qm::engine {

// A roll is a linear interpolation between two stored ends: SetValue records them and registers
// for ticks, and Tick advances the elapsed time. Every number goes through Show, which keeps it
// unrounded and writes the truncated text.
RollingNumberLabel::RollingNumberLabel(std::string id) : Label(std::move(id)) {
  Show(0);
}

void RollingNumberLabel::SetFormat(std::string format) {
  format_ = std::move(format);
  Show(shown_);
}

void RollingNumberLabel::SetRollTime(double seconds) {
  roll_time_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0;
}

void RollingNumberLabel::SetValue(double value) {
  if (!std::isfinite(value)) return;
  if (roll_time_ <= 0 || value == shown_) return SetValueInstant(value);
  // Starting from the number shown lets a value that arrives mid-roll continue without a jump.
  from_ = shown_;
  to_ = value;
  elapsed_ = 0;
  rolling_ = true;
  RegisterTicking();
}

void RollingNumberLabel::SetValueInstant(double value) {
  if (!std::isfinite(value)) return;
  rolling_ = false;
  from_ = to_ = value;
  Show(value);
}

void RollingNumberLabel::Tick(double ms) {
  if (!rolling_) return;
  elapsed_ += ms;
  // Roll time is in seconds, ticks in milliseconds: 500 ms of 2 seconds gives 0.25, so 10 to 20
  // shows 12.
  const double f = std::min(1.0, elapsed_ / (roll_time_ * 1000));
  if (f >= 1) rolling_ = false;
  Show(from_ + (to_ - from_) * f);
}

void RollingNumberLabel::Show(double number) {
  shown_ = number;
  SetText(SafeFormat(format_, std::trunc(number)));
}

std::string RollingNumberLabel::Describe() const {
  std::string out = Label::Describe();
  if (rolling_) out += " rolling to " + DumpNumber(to_);
  return out;
}

}  // namespace qm::engine
