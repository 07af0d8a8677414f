// The three-slice framing image.
#include "engine/framing_image.h"

#include <algorithm>

#include "engine/image.h"
#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

namespace {
// Stores the no-art id in place of an empty string, so that the text view always shows a name for
// each slice.
std::string SpriteOr(std::string sprite) {
  return sprite.empty() ? std::string(kEmptySprite) : std::move(sprite);
}
}  // namespace

FramingImage::FramingImage(std::string id)
    : Widget(std::move(id)), left_(kEmptySprite), middle_(kEmptySprite), right_(kEmptySprite) {}

void FramingImage::SetSprites(std::string left, std::string middle, std::string right) {
  left_ = SpriteOr(std::move(left));
  middle_ = SpriteOr(std::move(middle));
  right_ = SpriteOr(std::move(right));
}

void FramingImage::SetSideSize(double w, double h) {
  // Negative sizes become 0 here, so the slice rectangles below can use the sides without checking
  // them again.
  side_ = {std::max(0.0, w), std::max(0.0, h)};
}

void FramingImage::SetMiddleTextureSize(double w, double h) {
  middle_tex_ = {std::max(0.0, w), std::max(0.0, h)};
}

Rect FramingImage::LeftRect() const {
  return {x(), y(), side_.x, side_.y};
}

Rect FramingImage::RightRect() const {
  // Measured back from the right edge: at x 0, a width of 100 and sides of 20 put this slice at 80
  // and leave the middle 20 to 80.
  return {x() + width() - side_.x, y(), side_.x, side_.y};
}

Rect FramingImage::MiddleRect() const {
  // With a width of 30 and sides of 20 the difference is -10, and the middle gets width 0. It
  // takes the widget's full height, whereas the sides keep their own.
  return {x() + side_.x, y(), std::max(0.0, width() - 2 * side_.x), height()};
}

std::string FramingImage::Describe() const {
  return "left=" + left_ + " middle=" + middle_ + " right=" + right_ +
         " side=" + DumpNumber(side_.x) + "x" + DumpNumber(side_.y) +
         " tile=" + DumpNumber(middle_tex_.x) + "x" + DumpNumber(middle_tex_.y);
}

void FramingImage::Draw(Painter& painter) const {
  // The right side comes last, so it covers the left one where a narrow widget makes them overlap.
  painter.Sprite(left_, LeftRect());
  painter.Sprite(middle_, MiddleRect());
  painter.Sprite(right_, RightRect());
}

}  // namespace qm::engine
