// A faded container: a container whose alpha fades in (to 1) and out (to 0) over a time on the
// frame pump, holding still while its subtree is frozen. The end of a fade reports
// `kEventFadeInCompleted` or `kEventFadeOutCompleted`; a fade asked for at once reports at once,
// and a new fade replaces a running one without reporting it.
#pragma once

#include <string>

#include "engine/widget.h"

namespace qm::engine {

class FadedContainer : public Widget {
 public:
  explicit FadedContainer(std::string id = "");
  const char* Kind() const override { return "faded_container"; }

  // The time (seconds) that `FadeIn()` and `FadeOut()` take.
  void SetFadeTime(double seconds);
  double fade_time() const { return fade_time_; }

  void FadeIn() { FadeIn(fade_time_); }
  void FadeOut() { FadeOut(fade_time_); }
  // Over `seconds` (0 or less: at once).
  void FadeIn(double seconds) { FadeTo(1, seconds); }
  void FadeOut(double seconds) { FadeTo(0, seconds); }
  // Fades the alpha to `level` (clamped to 0 .. 1) over `seconds`.
  void FadeTo(double level, double seconds);
  bool IsFading() const { return fading_; }
  // The alpha a running fade goes to (the alpha itself when none runs).
  double fade_target() const { return fading_ ? to_ : alpha(); }

  std::string Describe() const override;

 protected:
  void Tick(double ms) override;

 private:
  void Finish();

  double fade_time_ = 0;
  bool fading_ = false;
  double from_ = 0;
  double to_ = 0;
  double elapsed_ = 0;
  double duration_ = 0;
};

}  // namespace qm::engine
