// Linear progress bars.
#include "engine/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

// Keeps a value against a maximum and draws the share between them as a front sprite over a back
// one. Setters store raw values, and clamping to 0..1 waits until `progress()` is read, so a value
// above the maximum is kept but draws a full bar. `SetValue` jumps and ends a running fill;
// `FillTo` sets a target that `Tick` then approaches. `FilledRect` turns the share into a box,
// from which `CrestRect` finds the moving edge.
ProgressBar::ProgressBar(std::string id) : Widget(std::move(id)) {}

namespace {

double Finite(double v) {
  return std::isfinite(v) ? v : 0;
}

}  // namespace

void ProgressBar::SetProgress(double progress) {
  // Only NaN differs from itself; it is caught here because `std::clamp` would let it through.
  const double p = progress != progress ? 0 : std::clamp(progress, 0.0, 1.0);
  SetValue(p * (max_value_ > 0 ? max_value_ : 1));
}

double ProgressBar::progress() const {
  if (!(max_value_ > 0) || !std::isfinite(max_value_)) return 0;
  return std::clamp(value_ / max_value_, 0.0, 1.0);
}

void ProgressBar::SetMaxValue(double max_value) {
  max_value_ = Finite(max_value);
}

void ProgressBar::SetValue(double value) {
  filling_ = false;
  value_ = Finite(value);
  target_ = value_;
}

void ProgressBar::FillTo(double target) {
  target_ = Finite(target);
  // A fill with no duration, no positive maximum or no distance to cover ends at once; `Tick` can
  // therefore divide by `fill_ms_`.
  if (!(fill_ms_ > 0) || !(max_value_ > 0) || target_ == value_) {
    value_ = target_;
    filling_ = false;
    return;
  }
  filling_ = true;
  RegisterTicking();
}

void ProgressBar::StopFill() {
  filling_ = false;
  // The bar stays where the fill had brought it.
  target_ = value_;
}

void ProgressBar::Tick(double ms) {
  if (!filling_) return;
  // The speed is constant, a whole bar per `fill_ms_`: with a maximum of 200 and 1000 ms, a 50 ms
  // tick moves 10, so filling half takes 500 ms.
  const double step = max_value_ * ms / fill_ms_;
  // Landing exactly on the target avoids overshooting and swinging around it.
  if (std::abs(target_ - value_) <= step) {
    value_ = target_;
    filling_ = false;
  } else {
    value_ += target_ > value_ ? step : -step;
  }
}

void ProgressBar::SetCrest(std::string sprite, double width, double height, Point offset) {
  crest_ = std::move(sprite);
  crest_w_ = width;
  crest_h_ = height;
  crest_offset_ = offset;
}

Rect ProgressBar::CrestRect() const {
  if (crest_.empty()) return {};
  const Rect filled = FilledRect();
  // The left-to-right case: the middle of the filled part's right side.
  Point edge{filled.x + filled.w, filled.y + filled.h / 2};
  switch (mode_) {
    case RenderMode::LeftToRight:
      break;
    case RenderMode::RightToLeft:
      edge.x = filled.x;
      break;
    case RenderMode::BottomToTop:
      edge = {filled.x + filled.w / 2, filled.y};
      break;
    case RenderMode::TopToBottom:
      edge = {filled.x + filled.w / 2, filled.y + filled.h};
      break;
  }
  // The crest is centred on the edge, then shifted.
  return {edge.x - crest_w_ / 2 + crest_offset_.x, edge.y - crest_h_ / 2 + crest_offset_.y,
          crest_w_, crest_h_};
}

Rect ProgressBar::FilledRect() const {
  const double share = progress();
  Rect r = rect();
  switch (mode_) {
    case RenderMode::LeftToRight:
      r.w *= share;
      break;
    case RenderMode::RightToLeft:
      // The right side stays fixed: at width 200 and share 0.25, x moves by 150 and the width
      // becomes 50.
      r.x += r.w * (1 - share);
      r.w *= share;
      break;
    case RenderMode::BottomToTop:
      r.y += r.h * (1 - share);
      r.h *= share;
      break;
    case RenderMode::TopToBottom:
      r.h *= share;
      break;
  }
  return r;
}

std::string ProgressBar::Describe() const {
  std::string out = "progress=" + DumpNumber(progress());
  if (max_value_ != 1) out += " value=" + DumpNumber(value_) + "/" + DumpNumber(max_value_);
  if (filling_) out += " filling_to=" + DumpNumber(target_);
  if (!front_.empty()) out += " front=" + front_;
  if (!back_.empty()) out += " back=" + back_;
  return out;
}

void ProgressBar::Draw(Painter& painter) const {
  painter.Sprite(back_, rect());
  painter.Sprite(front_, FilledRect());
  if (!crest_.empty()) painter.Sprite(crest_, CrestRect());
}

}  // namespace qm::engine
