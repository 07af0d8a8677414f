// A filled rectangle: a colour number (red in the lowest byte, then green, blue, and alpha in the
// highest; 0xAA000000 is black at opacity 170), filled and/or outlined.
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/widget.h"

namespace qm::engine {

class FilledRect : public Widget {
 public:
  explicit FilledRect(std::string id = "", Color color = 0);
  const char* Kind() const override { return "filled_rect"; }

  void SetColor(Color color) { color_ = color; }
  Color color() const { return color_; }
  void SetFilled(bool filled) { filled_ = filled; }
  bool filled() const { return filled_; }
  void SetOutline(bool outline, Color color = 0xFF000000u);
  bool outline() const { return outline_; }
  Color outline_color() const { return outline_color_; }

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 private:
  Color color_;
  bool filled_ = true;
  bool outline_ = false;
  Color outline_color_ = 0xFF000000u;
};

}  // namespace qm::engine
