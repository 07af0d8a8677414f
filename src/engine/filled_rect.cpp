// Filled rectangles.
#include "engine/filled_rect.h"

#include <fmt/format.h>

#include "engine/painter.h"

namespace qm::engine {

FilledRect::FilledRect(std::string id, Color color) : Widget(std::move(id)), color_(color) {}

void FilledRect::SetOutline(bool outline, Color color) {
  outline_ = outline;
  outline_color_ = color;
}

std::string FilledRect::Describe() const {
  // Eight hex digits padded with zeros, alpha first: 0xAA000000 prints in full, and a color of 0
  // prints as 0x00000000.
  std::string out = fmt::format("color=0x{:08X}", color_);
  if (!filled_) out += " unfilled";
  if (outline_) out += fmt::format(" outline=0x{:08X}", outline_color_);
  return out;
}

void FilledRect::Draw(Painter& painter) const {
  // The fill goes first, so that the outline drawn along the same rectangle stays visible on top
  // of it.
  if (filled_) painter.FillRect(rect(), color_);
  if (outline_) painter.StrokeRect(rect(), outline_color_, 1);
}

}  // namespace qm::engine
