// A linear progress bar: a back sprite and a front sprite that fills a share of the rectangle in
// the render direction, optionally with a crest sprite at the filled edge. The share is a value
// out of a full value (1 unless set); the owner sets the value at once or lets the bar fill to a
// target over time on the frame pump (held while the subtree is frozen). A target above the full
// value draws a full bar. The charge mode is kept as the layout gives it.
#pragma once

#include <string>

#include "core/value.h"
#include "engine/widget.h"

namespace qm::engine {

enum class RenderMode { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class ProgressBar : public Widget {
 public:
  explicit ProgressBar(std::string id = "");
  const char* Kind() const override { return "progress_bar"; }

  void SetBackSprite(std::string sprite) { back_ = std::move(sprite); }
  void SetFrontSprite(std::string sprite) { front_ = std::move(sprite); }
  const std::string& back_sprite() const { return back_; }
  const std::string& front_sprite() const { return front_; }
  void SetRenderMode(RenderMode mode) { mode_ = mode; }
  RenderMode render_mode() const { return mode_; }
  void SetChargeMode(Value mode) { charge_mode_ = std::move(mode); }
  const Value& charge_mode() const { return charge_mode_; }

  // Progress from 0 (empty) to 1 (full); values outside are clamped. Stops a fill.
  void SetProgress(double progress);
  // The value over the full value, clamped to 0..1 (0 while the full value is not above 0).
  double progress() const;

  // ---- values ----
  // The full value (a value of this much is a full bar).
  void SetMaxValue(double max_value);
  double max_value() const { return max_value_; }
  // Shows the value at once; stops a fill.
  void SetValue(double value);
  double value() const { return value_; }
  // Fills (or empties) from the value shown towards the target; a whole bar takes the fill time.
  void FillTo(double target);
  // Stops a fill where it is.
  void StopFill();
  bool IsFilling() const { return filling_; }
  double fill_target() const { return target_; }
  // Milliseconds a fill from empty to full takes (1000 unless set; 0 or less fills at once).
  void SetFillTime(double ms) { fill_ms_ = ms; }
  double fill_time() const { return fill_ms_; }

  // ---- crest: a sprite of the size centred on the filled edge, moved by the offset ----
  void SetCrest(std::string sprite, double width, double height, Point offset = {});
  const std::string& crest_sprite() const { return crest_; }
  // The crest's rectangle; empty when the bar has no crest.
  Rect CrestRect() const;
  // The part of the rectangle the front sprite covers.
  Rect FilledRect() const;

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 protected:
  void Tick(double ms) override;

 private:
  std::string back_;
  std::string front_;
  RenderMode mode_ = RenderMode::LeftToRight;
  Value charge_mode_;
  double value_ = 0;
  double max_value_ = 1;
  double target_ = 0;
  double fill_ms_ = 1000;
  bool filling_ = false;
  std::string crest_;
  double crest_w_ = 0;
  double crest_h_ = 0;
  Point crest_offset_;
};

}  // namespace qm::engine
