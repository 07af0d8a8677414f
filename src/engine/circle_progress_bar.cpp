// Circular progress bars.
#include "engine/circle_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

// Keeps a value and a target within one range and turns the value into a sector to draw. Incoming
// values pass through Clamp; SetTargetValue registers for ticking, and Tick then moves the value
// toward the target until the two are equal. Progress and sweep are computed from the value on
// demand.
CircleProgressBar::CircleProgressBar(std::string id) : Widget(std::move(id)) {}

double CircleProgressBar::Clamp(double v) const {
  // std::clamp would let NaN through, and a NaN value never equals its target, so IsFilling would
  // stay true.
  return std::isnan(v) ? min_ : std::clamp(v, min_, max_);
}

void CircleProgressBar::SetAngles(double start, double end) {
  if (std::isfinite(start) && std::isfinite(end)) {
    start_angle_ = start;
    end_angle_ = end;
  }
}

void CircleProgressBar::SetRange(double min, double max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  // The value is clamped, not rescaled: 5 in 0..10 becomes 4 when the range shrinks to 0..4.
  value_ = Clamp(value_);
  target_ = Clamp(target_);
}

void CircleProgressBar::SetValue(double value) {
  value_ = target_ = Clamp(value);
}

void CircleProgressBar::SetTargetValue(double target) {
  target_ = Clamp(target);
  if (std::isinf(fill_speed_)) value_ = target_;
  // Registers even at speed 0, because SetFillSpeed does not register.
  if (target_ != value_) RegisterTicking();
}

void CircleProgressBar::SetFillSpeed(double units_per_second) {
  fill_speed_ = std::isnan(units_per_second) ? 0 : std::max(0.0, units_per_second);
  if (std::isinf(fill_speed_)) value_ = target_;
}

void CircleProgressBar::SetProgress(double progress) {
  SetValue(min_ + (std::isnan(progress) ? 0 : progress) * (max_ - min_));
}

double CircleProgressBar::progress() const {
  // A range of zero width counts as empty, which avoids dividing by zero.
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

double CircleProgressBar::SweepDegrees() const {
  // Only the distance between the angles matters here: -90 to 270 at progress 0.25 gives 90
  // degrees.
  return progress() * std::abs(end_angle_ - start_angle_);
}

void CircleProgressBar::Tick(double ms) {
  if (value_ == target_ || fill_speed_ <= 0) return;
  const double step = fill_speed_ * ms / 1000;
  // At 2 units per second a 500 ms frame moves the value by 1; min and max stop it from
  // overshooting the target.
  value_ = value_ < target_ ? std::min(target_, value_ + step) : std::max(target_, value_ - step);
  // The rounding of many small steps must not leave a run a hair short of its target.
  if (std::abs(target_ - value_) <= 1e-9 * std::max(1.0, max_ - min_)) value_ = target_;
}

std::string CircleProgressBar::Describe() const {
  std::string out = "progress=" + DumpNumber(progress());
  if (min_ != 0 || max_ != 1) {
    out += " value=" + DumpNumber(value_) + " of " + DumpNumber(min_) + ".." + DumpNumber(max_);
  }
  if (IsFilling()) out += " to " + DumpNumber(target_) + " at " + DumpNumber(fill_speed_) + "/s";
  out += direction_ == CircleDirection::Clockwise ? " cw" : " ccw";
  out += " full=" + full_ + " back=" + back_ + " crest=" + crest_;
  return out;
}

void CircleProgressBar::Draw(Painter& painter) const {
  painter.Sprite(back_, rect());
  const double sweep = SweepDegrees();
  // The painter counts from the top, this bar from the right.
  painter.SpriteSector(full_, rect(), start_angle_ + 90,
                       direction_ == CircleDirection::Clockwise ? sweep : -sweep);
}

}  // namespace qm::engine
