// A circular progress bar: a back sprite, a full sprite revealed as a sector that grows from the
// start angle toward the end angle (clockwise or counter-clockwise), and a crest sprite at the
// sector's moving edge. Its value lies in a range (0 to 1 unless set) and can be set at once or
// run toward a target at a fill speed on the frame pump, so that a countdown drains by itself.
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
  // The angles in degrees (0 points right, 90 down) between which a full bar sweeps: from -90 (the
  // top) once round to 270 unless set.
  void SetAngles(double start, double end);
  double start_angle() const { return start_angle_; }
  double end_angle() const { return end_angle_; }

  // The range of values; a range whose ends are equal or swapped is taken in order, and the value
  // and the target are clamped into it.
  void SetRange(double min, double max);
  double min_value() const { return min_; }
  double max_value() const { return max_; }
  // Sets the value at once (clamped); a run toward a target ends there.
  void SetValue(double value);
  double value() const { return value_; }
  // Runs the value toward `target` (clamped) at the fill speed.
  void SetTargetValue(double target);
  double target_value() const { return target_; }
  bool IsFilling() const { return value_ != target_; }
  // Range units per second at which the value runs toward its target; 0 holds it where it is
  // until the speed is set again, an infinite speed (a run of no time) reaches it at once.
  // Negative speeds count as 0.
  void SetFillSpeed(double units_per_second);
  double fill_speed() const { return fill_speed_; }

  // The value as a share of the range, from 0 (empty) to 1 (full); setting it sets the value at
  // once (values outside are clamped).
  void SetProgress(double progress);
  double progress() const;
  // The angle the filled sector spans, in degrees.
  double SweepDegrees() const;

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 protected:
  void Tick(double ms) override;

 private:
  double Clamp(double v) const;

  std::string back_ = "nill_spr";
  std::string full_ = "nill_spr";
  std::string crest_ = "nill_spr";
  CircleDirection direction_ = CircleDirection::Clockwise;
  double start_angle_ = -90;
  double end_angle_ = 270;
  double min_ = 0;
  double max_ = 1;
  double value_ = 0;
  double target_ = 0;
  double fill_speed_ = 0;
};

}  // namespace qm::engine
