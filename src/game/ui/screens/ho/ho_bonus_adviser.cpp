// The bonus adviser of a scene.
#include "game/ui/screens/ho/ho_bonus_adviser.h"

namespace qm {

HoBonusAdviser::HoBonusAdviser() : Widget("ho_bonus_adviser") {}

void HoBonusAdviser::EnsurePointer() {
  // The pointer is made on first need and kept, so Initialize and Start work on the same one.
  if (!pointer_) pointer_ = PointerObject::Make(this, false);
}

void HoBonusAdviser::Initialize(const engine::Rect& rect) {
  EnsurePointer();
  pointer_->Initialize(rect, PointerObject::down);
}

void HoBonusAdviser::Start() {
  if (shown_) return;
  EnsurePointer();
  pointer_->StartAni();
  shown_ = true;
}

void HoBonusAdviser::Stop() {
  // shown_ stays as it is, so an adviser stopped early does not play again.
  if (pointer_) pointer_->StopAni();
}

bool HoBonusAdviser::IsActive() const {
  return pointer_ && pointer_->IsActive();
}

}  // namespace qm
