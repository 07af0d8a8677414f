// A linear progress bar: a back sprite and a front sprite that fills a share of the rectangle in
// the render direction. The charge mode is kept as the layout gives it.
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

  // Progress from 0 (empty) to 1 (full); values outside are clamped.
  void SetProgress(double progress);
  double progress() const { return progress_; }
  // The part of the rectangle the front sprite covers.
  Rect FilledRect() const;

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 private:
  std::string back_;
  std::string front_;
  RenderMode mode_ = RenderMode::LeftToRight;
  Value charge_mode_;
  double progress_ = 0;
};

}  // namespace qm::engine
