// A three-slice framing image: a left and a right side sprite of a given size with a middle sprite
// tiled between them, so that a plate can be stretched to any width. Nothing draws here; the
// widget keeps what it is given, works out the three slices and describes itself in the text view.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/widget.h"

namespace qm::engine {

class FramingImage : public Widget {
 public:
  explicit FramingImage(std::string id = "");
  const char* Kind() const override { return "framing_image"; }

  // An empty sprite id stands for no art ("nill_spr").
  void SetSprites(std::string left, std::string middle, std::string right);
  const std::string& left_sprite() const { return left_; }
  const std::string& middle_sprite() const { return middle_; }
  const std::string& right_sprite() const { return right_; }

  // Size of each side piece (negative numbers count as 0).
  void SetSideSize(double w, double h);
  Point side_size() const { return side_; }
  // Size of one tile of the middle.
  void SetMiddleTextureSize(double w, double h);
  Point middle_texture_size() const { return middle_tex_; }

  // The three slices in screen space. The sides sit at the two ends of the widget's rectangle;
  // the middle fills what lies between them (nothing when the sides meet or overlap).
  Rect LeftRect() const;
  Rect MiddleRect() const;
  Rect RightRect() const;

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 private:
  std::string left_;
  std::string middle_;
  std::string right_;
  Point side_;
  Point middle_tex_;
};

}  // namespace qm::engine
