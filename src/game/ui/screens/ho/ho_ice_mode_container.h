// `HOIceModeContainer`: the ice over the one-picture scene view. It owns the engine's ice layer
// (joined to the view's zoom view, so the ice lies on the picture and scales and scrolls with it)
// and the timer that delays the first freeze. It stays empty until the scene switches the ice mode
// on; then, at once or after the balance's start delay, the freeze points of one set drawn from the
// balance freeze the picture, and touches and heat points melt it. Only the instant-ice flag of the
// save remembers that a visit had its ice: a scene built again for the visit forms it anew.
//
// Freeze points are given on the 1024 x 768 picture, placed by the picture's offset in the layer
// (the wide canvas of phones and wide screens); heat points come in the layer's own coordinates.
#pragma once

#include <memory>
#include <optional>

#include "engine/geometry.h"
#include "engine/ice_layer.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/data/balance/balance_access.h"

namespace qm {

class HOIceModeContainer : public engine::Widget {
 public:
  static constexpr const char* kId = "ice_mode_cnt";
  static constexpr double kCellSize = 44;
  static constexpr const char* kIceSprite = "ho_ice_02_spr";

  // A freeze point: x, y (on the picture), radius, strength, duration and delay (ms).
  struct FreezePoint {
    double x = 0, y = 0, radius = 0, strength = 0, duration = 0, delay = 0;
  };
  // A heat point: x, y (in the layer), radius, strength and duration (ms).
  struct HeatPoint {
    double x = 0, y = 0, radius = 0, strength = 0, duration = 0;
  };

  HOIceModeContainer(const engine::Rect& rect, engine::Point picture_offset);
  const char* Kind() const override { return "ho_ice_mode_cnt"; }

  engine::IceLayer* GetIceWidget() const { return ice_.get(); }
  const std::shared_ptr<engine::IceLayer>& ice_layer() const { return ice_; }

  // Switched on: the ice forms (at once or after the start delay) and the save's instant-ice flag
  // is set. Switched off: ice already formed stays.
  void SwitchIceMode(bool enabled, bool instant);
  void FreezeScreen(bool instant);
  void onTimeElapsed();
  // Every freeze point of the scene's set, in the set's order.
  void StartFreezeing();
  void CreateFreezingPoint(const FreezePoint& point);
  void CreateHeatPoint(const HeatPoint& point);
  // Stops (true) or resumes (false) the ice layer; with no value it toggles.
  void Pause(std::optional<bool> pause = std::nullopt);
  bool IsEnabled() const { return enabled_; }
  // While true the player's touches bring no heat.
  void IgnoreTouch(bool value);
  // Teardown: the ice layer goes.
  void DetachIceLayer();

  // The freeze set of this scene (drawn when the ice first forms; none before, or when the
  // balance has no set).
  std::optional<int64_t> set_index() const { return set_index_; }
  engine::Timer* start_timer() const { return start_timer_; }
  // A freeze point from its balance row: six numbers, else none.
  static std::optional<FreezePoint> ReadFreezePoint(const Balance::Ref& row);

 private:
  // The ice settings of the balance; a missing or unreadable value keeps the layer's own (logged).
  void ApplySettings();

  bool enabled_ = false;
  Balance::Ref settings_;
  std::optional<int64_t> set_index_;
  engine::Point picture_offset_;
  engine::Timer* start_timer_ = nullptr;
  std::shared_ptr<engine::IceLayer> ice_;
};

}  // namespace qm
