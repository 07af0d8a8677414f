// The splash container: shows its pictures one after another, each fading in, held for the delay
// and fading out; after the last one (or at once with no pictures) it reports
// `kEventFadeOutCompleted`. Setting the delay to 0 cuts the hold of the picture showing short.
#pragma once

#include <string>
#include <vector>

#include "engine/widget.h"

namespace qm::engine {

class SplashContainer : public Widget {
 public:
  explicit SplashContainer(std::string id = "container");
  const char* Kind() const override { return "splash_container"; }

  void AddPicture(std::string sprite) { pictures_.push_back(std::move(sprite)); }
  const std::vector<std::string>& pictures() const { return pictures_; }
  // Fade time and hold of each picture, in milliseconds.
  void SetFadeTime(double ms) { fade_ms_ = ms; }
  void SetDelay(double ms);
  double fade_time() const { return fade_ms_; }
  double delay() const { return delay_ms_; }

  // Starts the show from the first picture.
  void FadeIn();
  bool IsRunning() const { return phase_ != Phase::Idle && phase_ != Phase::Done; }
  bool IsDone() const { return phase_ == Phase::Done; }
  // The picture showing now (empty when none).
  std::string CurrentPicture() const;
  // The alpha of the picture showing now.
  double PictureAlpha() const;

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 protected:
  void Tick(double ms) override;

 private:
  enum class Phase { Idle, FadingIn, Holding, FadingOut, Done };
  std::vector<std::string> pictures_;
  double fade_ms_ = 0;
  double delay_ms_ = 0;
  Phase phase_ = Phase::Idle;
  std::size_t index_ = 0;
  double phase_time_ = 0;
};

}  // namespace qm::engine
