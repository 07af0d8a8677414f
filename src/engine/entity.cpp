// Entities.
#include "engine/entity.h"

#include "engine/painter.h"
#include "engine/tree_dump.h"
#include "engine/widget_hooks.h"

namespace qm::engine {

Entity::Entity(std::string id, std::string sprite) : Widget(std::move(id)) {
  if (!sprite.empty()) SetSprite(std::move(sprite));
}

// When the resources do not know the sprite, the earlier base size and rectangle stay as they
// were.
void Entity::SetSprite(std::string sprite) {
  sprite_ = std::move(sprite);
  if (auto size = SpriteSize(sprite_)) SetBaseSize(size->x, size->y);
}

void Entity::SetBaseSize(double w, double h) {
  base_size_ = {w, h};
  UpdateRect();
}

void Entity::SetAnchor(double ax, double ay) {
  anchor_ = {ax, ay};
  UpdateRect();
}

void Entity::SetPos(double x, double y) {
  pos_ = {x, y};
  UpdateRect();
}

void Entity::SetScale(double sx, double sy) {
  scale_ = {sx, sy};
  UpdateRect();
}

// With pos (100, 50), anchor (10, 20), base size 30x40 and scale 2, the rectangle starts at (80,
// 10) and measures 60x80. The flag tells OnMoved that this move comes from pos_ itself; without it
// the shift would be added to pos_ a second time.
void Entity::UpdateRect() {
  updating_ = true;
  SetRect(pos_.x - anchor_.x * scale_.x, pos_.y - anchor_.y * scale_.y, base_size_.x * scale_.x,
          base_size_.y * scale_.y);
  updating_ = false;
}

void Entity::OnMoved(double dx, double dy) {
  // Moved from outside (its holder moved, a motion transform): the anchor point goes along.
  if (updating_) return;
  pos_.x += dx;
  pos_.y += dy;
}

std::string Entity::Describe() const {
  std::string out = "sprite=" + (sprite_.empty() ? std::string("none") : sprite_);
  out += " pos=" + DumpNumber(pos_.x) + "," + DumpNumber(pos_.y);
  if (scale_.x != 1 || scale_.y != 1)
    out += " scale=" + DumpNumber(scale_.x) + "x" + DumpNumber(scale_.y);
  if (angle_ != 0) out += " angle=" + DumpNumber(angle_);
  if (draggable_) out += " draggable";
  return out;
}

// The rotation turns the drawing about the anchor point only; rect() stays upright, and so does
// the area that taps are tested against.
void Entity::Draw(Painter& painter) const {
  painter.Rotate(angle_, pos_);
  painter.Sprite(sprite_, rect());
}

}  // namespace qm::engine
