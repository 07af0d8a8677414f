// The look of a caption shared by labels and buttons: text, font, shadow and alignment, and the
// alignment texts of the layouts ("LEFT|MIDDLE", "CENTER|TOP", "RIGHT", ...).
#pragma once

#include <string>
#include <string_view>

#include "engine/font_metrics.h"
#include "engine/geometry.h"

namespace qm::engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct Alignment {
  HAlign h = HAlign::Left;
  VAlign v = VAlign::Top;
  friend bool operator==(const Alignment&, const Alignment&) = default;
};

// Reads an alignment text: words split by "|", any case. LEFT, CENTER, RIGHT are horizontal and
// TOP, MIDDLE, BOTTOM vertical; CENTER after a "|" means MIDDLE and MIDDLE before it CENTER. An
// axis the text does not name is centred ("CENTER" alone centres both, "RIGHT" is RIGHT|MIDDLE);
// unknown words are ignored. An empty text gives LEFT|TOP.
Alignment ParseAlignment(std::string_view text);
std::string AlignmentText(const Alignment& a);

struct TextStyle {
  std::string text;
  std::string font;
  std::string shadow_font;  // empty: no shadow
  Point shadow_offset;
  Alignment alignment;
  bool wrap = false;      // wrap at the box width
  double wrap_width = 0;  // > 0: wrap at this width instead

  // The width the text wraps at in `box` (0: only at "\n"): the wrap width, or the box's width
  // when wrapping is on or when the box is two lines of the font high or more, as a text box is.
  double WrapWidth(const Rect& box) const;
  // The laid-out text and the rectangle it takes inside `box`.
  TextMetrics Measure(const Rect& box) const;
  Rect TextRect(const Rect& box) const;
};

}  // namespace qm::engine
