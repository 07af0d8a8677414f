// `BonusFlashContainer`: the camera flash of the photo bonus, a light picture over the scene that
// flares up in 0.2 s and fades out by 80 percent of the flash's time.
#pragma once

#include <memory>

#include "engine/image.h"
#include "engine/transform.h"
#include "engine/widget.h"

namespace qm {

// The photo's alpha flare: from clear to full by `rise_ms`, back to clear by `end_ms`.
engine::KeyFrameTransform AlphaFlare(double rise_ms, double end_ms);

class BonusFlashContainer : public engine::Widget {
 public:
  static constexpr const char* kSprite = "photo_effect_back_spr";

  explicit BonusFlashContainer(const engine::Rect& rect);

  // Plays the flash for `seconds`.
  void StartTransform(double seconds);
  void SetTime(double seconds) { time_ = seconds; }
  double time() const { return time_; }
  // Stops a flash at once.
  void Unload();
  engine::Image* image() const { return image_.get(); }

 private:
  std::shared_ptr<engine::Image> image_;
  double time_ = 1;
  double multiplier_ = 0.8;
};

}  // namespace qm
