// The ice over the scene's picture.
#include "game/screens/ho/ho_ice_mode_container.h"

namespace qm {

// Keeps the wanted ice mode and the hold as separate flags and enables the layer only when the
// mode is on and no hold applies, so a mode switched during a hold shows when the hold ends.
HOIceModeContainer::HOIceModeContainer(const engine::Rect& rect) : Widget("ho_ice_mode_cnt") {
  SetRect(rect);
  SetMouseTransparent(true);
  ice_ = engine::Make<engine::IceLayer>("ice_layer");
  ice_->SetRect(rect);
  ice_->SetEnabled(false);
}

void HOIceModeContainer::SwitchIceMode(bool enabled, bool /*instant*/) {
  enabled_ = enabled;
  ice_->SetEnabled(enabled && !paused_);
}

void HOIceModeContainer::PauseIceMode(bool value) {
  paused_ = value;
  ice_->SetEnabled(enabled_ && !paused_);
}

void HOIceModeContainer::DisableIceTouch(bool value) {
  ice_->SetIgnoreTouch(value);
}

}  // namespace qm
