// The photo bonus's flash.
#include "game/ui/screens/bonuses/bonus_flash_container.h"

#include <algorithm>

namespace qm {

namespace {

// Plays a flash by running a three-frame alpha animation on one hidden image. StartTransform shows
// the image and the animation hides it at its end; Unload cuts this short.
constexpr double kFlareMs = 200;

}  // namespace

engine::KeyFrameTransform AlphaFlare(double rise_ms, double end_ms) {
  engine::KeyFrameTransform flare;
  engine::KeyFrame clear;
  clear.alpha = 0;
  engine::KeyFrame full;
  full.time_ms = rise_ms;
  engine::KeyFrame gone = clear;
  // The end never comes before the peak: a rise of 200 with an end of 100 puts both at 200.
  gone.time_ms = std::max(rise_ms, end_ms);
  flare.frames = {clear, full, gone};
  return flare;
}

BonusFlashContainer::BonusFlashContainer(const engine::Rect& rect) : Widget("bonus_flash_cnt") {
  SetRect(rect);
  SetMouseTransparent(true);
  image_ = engine::Make<engine::Image>("photo_flash_img", kSprite);
  image_->SetRect(rect);
  image_->SetMouseTransparent(true);
  image_->SetAlpha(0);
  image_->Hide();
  Attach(image_);
}

void BonusFlashContainer::StartTransform(double seconds) {
  time_ = seconds;
  // For 2 seconds the flash is gone at 2 * 0.8 * 1000 = 1600 ms.
  engine::KeyFrameTransform flash = AlphaFlare(kFlareMs, seconds * multiplier_ * 1000);
  flash.on_finish = [](engine::Widget& image) { image.Hide(); };
  image_->SetAlpha(1);
  image_->Show();
  image_->RunTransform(std::move(flash));
}

void BonusFlashContainer::Unload() {
  image_->StopTransforms();
  image_->ResetVisual();
  image_->Hide();
}

}  // namespace qm
