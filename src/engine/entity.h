// An entity: a sprite object inside an entity holder, placed by its position (the point where
// its anchor stands), with scale, angle and alpha, optionally draggable with the cursor. Its
// rectangle is the sprite's size (known from the resources, or set) scaled about the anchor.
#pragma once

#include <string>

#include "engine/widget.h"

namespace qm::engine {

class Entity : public Widget {
 public:
  explicit Entity(std::string id = "", std::string sprite = "");
  const char* Kind() const override { return "entity"; }

  // The sprite; the entity takes its size from the resources when they know it.
  void SetSprite(std::string sprite);
  const std::string& sprite() const { return sprite_; }
  // The unscaled size (for a sprite the resources do not know).
  void SetBaseSize(double w, double h);
  Point base_size() const { return base_size_; }
  // The anchor, relative to the unscaled top-left corner.
  void SetAnchor(double ax, double ay);
  Point anchor() const { return anchor_; }
  // Where the anchor stands in screen space.
  void SetPos(double x, double y);
  Point pos() const { return pos_; }
  void SetScale(double s) { SetScale(s, s); }
  void SetScale(double sx, double sy);
  Point scale() const { return scale_; }
  void SetAngle(double degrees) { angle_ = degrees; }
  double angle() const { return angle_; }

  void SetDraggable(bool draggable) { draggable_ = draggable; }
  bool draggable() const { return draggable_; }

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 protected:
  void OnMoved(double dx, double dy) override;

 private:
  void UpdateRect();

  std::string sprite_;
  Point base_size_;
  Point anchor_;
  Point pos_;
  Point scale_{1, 1};
  double angle_ = 0;
  bool draggable_ = false;
  bool updating_ = false;
};

}  // namespace qm::engine
