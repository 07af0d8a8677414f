// The splash container's picture show.
#include "engine/splash_container.h"

#include <algorithm>

#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

SplashContainer::SplashContainer(std::string id) : Widget(std::move(id)) {}

// Tick reads the delay afresh, so a change also applies to a hold already under way, from the next
// tick.
void SplashContainer::SetDelay(double ms) {
  delay_ms_ = std::max(0.0, ms);
}

// Also restarts a show that is running or done. The pictures are kept.
void SplashContainer::FadeIn() {
  if (IsDeleted()) return;
  index_ = 0;
  phase_time_ = 0;
  phase_ = Phase::FadingIn;
  RegisterTicking();
}

std::string SplashContainer::CurrentPicture() const {
  if (!IsRunning() || index_ >= pictures_.size()) return {};
  return pictures_[index_];
}

double SplashContainer::PictureAlpha() const {
  // A fade time of 0 counts as complete, which avoids a division by zero. With a 200 ms fade, 50
  // ms in gives 0.25 when fading in and 0.75 when fading out.
  auto share = [&] { return fade_ms_ > 0 ? std::clamp(phase_time_ / fade_ms_, 0.0, 1.0) : 1.0; };
  switch (phase_) {
    case Phase::FadingIn:
      return share();
    case Phase::Holding:
      return 1;
    case Phase::FadingOut:
      return 1 - share();
    default:
      return 0;
  }
}

void SplashContainer::Tick(double ms) {
  if (!IsRunning()) return;
  phase_time_ += ms;
  // One long frame may cross several phases. With a 100 ms fade and a 500 ms delay, a first tick
  // of 650 leaves 550 for the hold, then 50 for the fade-out, which stops there at alpha 0.5.
  while (IsRunning()) {
    if (pictures_.empty()) {
      // Nothing to show: the show is over at once.
      phase_ = Phase::Done;
      Dispatch(kEventFadeInCompleted);
      Dispatch(kEventFadeOutCompleted);
      return;
    }
    double length = phase_ == Phase::Holding ? delay_ms_ : fade_ms_;
    if (phase_time_ < length) return;
    // What is left goes to the next phase, never more than this frame's time (a hold cut short
    // by a smaller delay does not pass its whole past on).
    phase_time_ = std::min(phase_time_ - length, ms);
    if (phase_ == Phase::FadingIn) {
      phase_ = Phase::Holding;
      // Reported for the first picture only, not for each one.
      if (index_ == 0) Dispatch(kEventFadeInCompleted);
    } else if (phase_ == Phase::Holding) {
      phase_ = Phase::FadingOut;
    } else if (++index_ < pictures_.size()) {
      phase_ = Phase::FadingIn;
    } else {
      // The state is final before the event goes out, so a handler sees IsDone() and may call
      // FadeIn without its restart being overwritten here.
      phase_ = Phase::Done;
      phase_time_ = 0;
      Dispatch(kEventFadeOutCompleted);
    }
  }
}

std::string SplashContainer::Describe() const {
  const char* phase = "idle";
  switch (phase_) {
    case Phase::FadingIn:
      phase = "fading_in";
      break;
    case Phase::Holding:
      phase = "holding";
      break;
    case Phase::FadingOut:
      phase = "fading_out";
      break;
    case Phase::Done:
      phase = "done";
      break;
    default:
      break;
  }
  std::string out = std::string("phase=") + phase;
  if (IsRunning() && !pictures_.empty())
    out += " picture=" + CurrentPicture() + " alpha=" + DumpNumber(PictureAlpha());
  return out;
}

void SplashContainer::Draw(Painter& painter) const {
  // Outside a running show this passes an empty name and alpha 0.
  painter.Sprite(CurrentPicture(), rect(), PictureAlpha());
}

}  // namespace qm::engine
