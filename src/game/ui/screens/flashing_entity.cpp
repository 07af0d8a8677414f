// The blinking overlay of the timer panel.
#include "game/ui/screens/flashing_entity.h"

#include <cmath>

#include "engine/transform.h"
#include "game/data/balance/balance_scene.h"

namespace qm {

// Plays one finite chain of alpha key frames per Start and hides itself at its end, while active_
// stays set until Stop clears it.
FlashingEntity::FlashingEntity(std::string id)
    : Entity(std::move(id)), time_(Balance::getHOAlarmStartTime()) {
  Hide();
  SetMouseTransparent(true);
}

void FlashingEntity::Start() {
  if (active_) return;
  active_ = true;
  Show();
  engine::KeyFrameTransform blink;
  // Rounding up gives a partial last interval a frame too: 1.2 s at 0.5 s makes three, at 500,
  // 1000 and 1500 ms with alpha 0.5, 0.8, 0.5. An interval of zero or less makes none.
  const int n = interval_ > 0 ? static_cast<int>(std::ceil(time_ / interval_)) : 0;
  for (int i = 1; i <= n; ++i) {
    engine::KeyFrame k;
    k.time_ms = i * interval_ * 1000;
    k.alpha = i % 2 == 0 ? 0.8 : 0.5;
    blink.frames.push_back(k);
  }
  blink.anchor = anchor_point_;
  blink.anchor_relative = true;
  blink.on_finish = [](engine::Widget& w) { w.Hide(); };
  if (blink.frames.empty()) {
    Hide();
    return;
  }
  RunTransform(std::move(blink));
}

void FlashingEntity::Stop() {
  active_ = false;
  StopTransforms();
  ResetVisual();
  Hide();
}

}  // namespace qm
