// A straight line between two points of the screen space, in a colour and a width. Its rectangle
// is the box the two ends span, so moving it (or its container) moves both ends. It takes no taps.
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/widget.h"

namespace qm::engine {

class Line : public Widget {
 public:
  explicit Line(std::string id = "");
  const char* Kind() const override { return "line"; }

  // Sets both ends (screen space) and the rectangle they span.
  void SetPoints(Point from, Point to);
  Point from() const;
  Point to() const;
  void SetColor(Color color) { color_ = color; }
  Color color() const { return color_; }
  // A width of 0 or less draws nothing.
  void SetLineWidth(double width) { width_ = width; }
  double line_width() const { return width_; }

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 private:
  // The ends as offsets from the rectangle's top-left corner.
  Point from_;
  Point to_;
  Color color_ = 0xFF000000u;
  double width_ = 1;
};

}  // namespace qm::engine
