// Faded containers.
#include "engine/faded_container.h"

#include <algorithm>
#include <cmath>

#include "engine/tree_dump.h"

namespace qm::engine {

FadedContainer::FadedContainer(std::string id) : Widget(std::move(id)) {}

void FadedContainer::SetFadeTime(double seconds) {
  fade_time_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0;
}

void FadedContainer::FadeTo(double level, double seconds) {
  // NaN is caught before the clamp, whose comparisons would let it through to the alpha.
  level = std::isnan(level) ? 0 : std::clamp(level, 0.0, 1.0);
  // Starting from the present alpha lets a new fade take over midway without a jump.
  from_ = alpha();
  to_ = level;
  elapsed_ = 0;
  duration_ = std::isfinite(seconds) && seconds > 0 ? seconds * 1000 : 0;
  fading_ = true;
  if (duration_ <= 0) {
    Finish();
    return;
  }
  RegisterTicking();
}

void FadedContainer::Tick(double ms) {
  if (!fading_) return;
  elapsed_ += ms;
  if (elapsed_ >= duration_) {
    Finish();
    return;
  }
  SetAlpha(from_ + (to_ - from_) * elapsed_ / duration_);
}

void FadedContainer::Finish() {
  SetAlpha(to_);
  // Cleared before the event goes out, so a listener sees no running fade and can start another.
  fading_ = false;
  // From 1 to 0.5 reports a fade out, 0.5 to 0.5 a fade in, 0 to 0 a fade out.
  Dispatch(to_ > from_ || (to_ == from_ && to_ > 0) ? kEventFadeInCompleted
                                                    : kEventFadeOutCompleted);
}

std::string FadedContainer::Describe() const {
  if (!fading_) return {};
  return "fading to " + DumpNumber(to_);
}

}  // namespace qm::engine
