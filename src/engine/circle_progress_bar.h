// A circular progress bar: a back sprite, a full sprite revealed as a sector that grows clockwise
// or counter-clockwise from the top, and a crest sprite at the sector's moving edge. The fill
// speed is the share per second at which an animated fill moves (0: the share is set at once).
#pragma once

#include <string>

#include "engine/widget.h"

namespace qm::engine {

enum class CircleDirection { Clockwise = 0, CounterClockwise = 1 };

class CircleProgressBar : public Widget {
 public:
  explicit CircleProgressBar(std::string id = "");
  const char* Kind() const override { return "circle_progress_bar"; }

  void SetBackSprite(std::string sprite) { back_ = std::move(sprite); }
  void SetFullSprite(std::string sprite) { full_ = std::move(sprite); }
  void SetCrestSprite(std::string sprite) { crest_ = std::move(sprite); }
  const std::string& back_sprite() const { return back_; }
  const std::string& full_sprite() const { return full_; }
  const std::string& crest_sprite() const { return crest_; }
  void SetDirection(CircleDirection direction) { direction_ = direction; }
  CircleDirection direction() const { return direction_; }
  void SetFillSpeed(double share_per_second) { fill_speed_ = share_per_second; }
  double fill_speed() const { return fill_speed_; }

  // Progress from 0 (empty) to 1 (full); values outside are clamped.
  void SetProgress(double progress);
  double progress() const { return progress_; }
  // The angle the filled sector spans, in degrees (0 to 360).
  double SweepDegrees() const { return progress_ * 360; }

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 private:
  std::string back_ = "nill_spr";
  std::string full_ = "nill_spr";
  std::string crest_ = "nill_spr";
  CircleDirection direction_ = CircleDirection::Clockwise;
  double fill_speed_ = 0;
  double progress_ = 0;
};

}  // namespace qm::engine
