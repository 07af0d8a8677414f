// `FlashingEntity`: the blinking overlay of the scene's timer panel in its alarm look. `Start`
// shows it and blinks it between alpha 0.5 and 0.8 every interval for as long as the alarm's
// start time (`getHOAlarmStartTime` of the balance, read when it is built), then hides it; it
// stays active until `Stop`, so a further `Start` shows nothing before then.
#pragma once

#include <string>

#include "engine/entity.h"

namespace qm {

class FlashingEntity : public engine::Entity {
 public:
  explicit FlashingEntity(std::string id);
  const char* Kind() const override { return "flashing_entity"; }

  void SetAnchorPoint(engine::Point anchor) { anchor_point_ = anchor; }
  void SetFlashInterval(double interval) { interval_ = interval; }
  void Start();
  void Stop();
  bool IsActive() const { return active_; }
  double flash_time() const { return time_; }

 private:
  engine::Point anchor_point_;
  bool active_ = false;
  double interval_ = 0.5;
  double time_;
};

}  // namespace qm
