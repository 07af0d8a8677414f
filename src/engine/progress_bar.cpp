// Linear progress bars.
#include "engine/progress_bar.h"

#include <algorithm>

#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

ProgressBar::ProgressBar(std::string id) : Widget(std::move(id)) {}

void ProgressBar::SetProgress(double progress) {
  progress_ = progress != progress ? 0 : std::clamp(progress, 0.0, 1.0);
}

Rect ProgressBar::FilledRect() const {
  Rect r = rect();
  switch (mode_) {
    case RenderMode::LeftToRight:
      r.w *= progress_;
      break;
    case RenderMode::RightToLeft:
      r.x += r.w * (1 - progress_);
      r.w *= progress_;
      break;
    case RenderMode::BottomToTop:
      r.y += r.h * (1 - progress_);
      r.h *= progress_;
      break;
    case RenderMode::TopToBottom:
      r.h *= progress_;
      break;
  }
  return r;
}

std::string ProgressBar::Describe() const {
  std::string out = "progress=" + DumpNumber(progress_);
  if (!front_.empty()) out += " front=" + front_;
  if (!back_.empty()) out += " back=" + back_;
  return out;
}

void ProgressBar::Draw(Painter& painter) const {
  painter.Sprite(back_, rect());
  painter.Sprite(front_, FilledRect());
}

}  // namespace qm::engine
