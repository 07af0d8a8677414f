// The town map's cover.
#include "game/ui/selectors/town_map_cover.h"

#include <memory>

namespace qm {

void TownMapCover::CreateFog(const engine::Rect& rect) {
  auto fog = engine::Make<engine::Image>("fog_img", "selector_fog_spr");
  fog->SetRect(rect);
  fog->SetFillMode(engine::FillMode::MirroredTiled);
  // Half the rect each way, so the mirrored texture repeats twice across and twice down: a 1000 by
  // 800 rect gets tiles of 500 by 400.
  fog->SetTextureSize(rect.w / 2, rect.h / 2);
  fog->SetFlip(true, true);
  fog->Hide();
  fog_ = map_.Attach(fog);
  map_.SetField("fog_img", fog);
}

void TownMapCover::CreateTouchLock(const engine::Rect& rect) {
  auto lock = engine::Make<engine::Button>("touch_lock");
  lock->SetRect(rect);
  lock->SetZ(map_.GetDialogOrder("touch_lock"));
  lock->Hide();
  lock_ = map_.Attach(lock);
  map_.SetField("touch_lock", lock);
}

void TownMapCover::TouchLock(bool on) {
  if (lock_) lock_->SetVisible(on);
}

// Shown before the transform starts, since CreateFog and HideFog leave the fog hidden; the alpha
// runs from the given value up to 1.
void TownMapCover::FadeInFog(double from, double ms) {
  if (!fog_) return;
  fog_->Show();
  fog_->RunAlphaTransform(from, 1, ms);
}

void TownMapCover::FadeOutFog(double ms) {
  // Starts from full alpha, and hides the widget only once the transform has ended.
  if (fog_) fog_->RunAlphaTransform(1, 0, ms, [this](engine::Widget&) { HideFog(); });
}

void TownMapCover::HideFog() {
  if (fog_) fog_->Hide();
}

}  // namespace qm
