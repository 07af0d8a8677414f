// Circular progress bars.
#include "engine/circle_progress_bar.h"

#include <algorithm>

#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

CircleProgressBar::CircleProgressBar(std::string id) : Widget(std::move(id)) {}

void CircleProgressBar::SetProgress(double progress) {
  progress_ = progress != progress ? 0 : std::clamp(progress, 0.0, 1.0);
}

std::string CircleProgressBar::Describe() const {
  std::string out = "progress=" + DumpNumber(progress_);
  out += direction_ == CircleDirection::Clockwise ? " cw" : " ccw";
  out += " full=" + full_ + " back=" + back_ + " crest=" + crest_;
  return out;
}

void CircleProgressBar::Draw(Painter& painter) const {
  painter.Sprite(back_, rect());
  const double sweep = SweepDegrees();
  painter.SpriteSector(full_, rect(), 0, direction_ == CircleDirection::Clockwise ? sweep : -sweep);
}

}  // namespace qm::engine
