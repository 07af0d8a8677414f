// A text label: text, font with an optional shadow font and offset, alignment in its rectangle,
// wrapping, and the size its text measures with our font metrics. A badge's label may stand on a
// plate of its own: a filled rectangle just around its text, drawn under it.
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/text_style.h"
#include "engine/widget.h"

namespace qm::engine {

class Label : public Widget {
 public:
  explicit Label(std::string id = "", std::string text = "");
  const char* Kind() const override { return "label"; }

  void SetText(std::string text) { style_.text = std::move(text); }
  const std::string& text() const { return style_.text; }
  // Font id, and optionally the shadow's font id and offset.
  void SetFont(std::string font) { style_.font = std::move(font); }
  void SetFont(std::string font, std::string shadow_font, Point shadow_offset);
  const std::string& font() const { return style_.font; }
  const std::string& shadow_font() const { return style_.shadow_font; }
  Point shadow_offset() const { return style_.shadow_offset; }
  void SetAlignment(std::string_view text) { style_.alignment = ParseAlignment(text); }
  void SetAlignment(Alignment a) { style_.alignment = a; }
  Alignment alignment() const { return style_.alignment; }
  // Wrapping at the label's width (or at `width` when given and above 0). A label two lines of
  // its font high or more wraps at its width without it.
  void SetWrap(bool wrap, double width = 0);
  bool wrap() const { return style_.wrap; }
  const TextStyle& style() const { return style_; }
  // The colour of the plate under the text (0, the default: no plate).
  void SetPlate(Color color) { plate_ = color; }
  Color plate() const { return plate_; }

  // Size of the text as laid out now, and laid out at another wrap width.
  Point MeasuredSize() const;
  Point MeasureWrapped(double width) const;
  std::vector<std::string> Lines() const;
  // Where the text stands inside the rectangle after alignment.
  Rect TextRect() const { return style_.TextRect(rect()); }

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 private:
  TextStyle style_;
  Color plate_ = 0;
};

}  // namespace qm::engine
