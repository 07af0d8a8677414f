// The photo bonus's flash.
#include "game/screens/bonuses/bonus_flash_container.h"

#include "engine/transform.h"

namespace qm {

namespace {

// Plays a flash on one hidden image that is made once and reused: StartTransform shows it and runs
// its alpha frames, and it hides again when they finish or on Unload.
constexpr double kFlareMs = 200;

}  // namespace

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
  engine::KeyFrameTransform flash;
  engine::KeyFrame dark;
  dark.alpha = 0;
  engine::KeyFrame light;
  light.time_ms = kFlareMs;
  engine::KeyFrame gone = dark;
  // The fade never ends before the flare's peak, which keeps the frame times in order: a time of 0
  // still gives 200 ms.
  gone.time_ms = std::max(kFlareMs, seconds * multiplier_ * 1000);
  flash.frames = {dark, light, gone};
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
