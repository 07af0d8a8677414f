// `HOIceModeContainer`: the ice over the one-picture scene view: the engine's ice layer over the
// picture, joined to the view's zoom view, off until the scene switches the ice mode on, and held
// while the scene is held.
#pragma once

#include <memory>

#include "engine/geometry.h"
#include "engine/ice_layer.h"
#include "engine/widget.h"

namespace qm {

class HOIceModeContainer : public engine::Widget {
 public:
  explicit HOIceModeContainer(const engine::Rect& rect);
  const char* Kind() const override { return "ho_ice_mode_cnt"; }

  const std::shared_ptr<engine::IceLayer>& ice_layer() const { return ice_; }
  void SwitchIceMode(bool enabled, bool instant);
  void PauseIceMode(bool value);
  bool IsIceEnabled() const { return enabled_; }
  void DisableIceTouch(bool value);

 private:
  std::shared_ptr<engine::IceLayer> ice_;
  bool enabled_ = false;
  bool paused_ = false;
};

}  // namespace qm
