// Font metrics of our own, simple and deterministic: a font's size is its size in the font table
// on the current device (font_table.h; the default size for a font the table does not hold). A
// glyph (one UTF-8 character) is 0.5 x size wide and a line is 1.15 x size high. Wrapping breaks
// at spaces and breaks a word longer than the width between glyphs; "\n" always breaks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/font_table.h"

namespace qm::engine {

inline constexpr double kGlyphWidthFactor = 0.5;
inline constexpr double kLineHeightFactor = 1.15;

struct FontInfo {
  double size = kDefaultFontSize;
  double glyph_width = kDefaultFontSize * kGlyphWidthFactor;
  double line_height = kDefaultFontSize * kLineHeightFactor;
};

struct TextMetrics {
  std::vector<std::string> lines;
  double width = 0;   // the widest line
  double height = 0;  // lines x line height (0 for an empty text)
};

FontInfo GetFontInfo(std::string_view font_id);
// Number of glyphs (UTF-8 characters) of a text.
int GlyphCount(std::string_view text);
// Lays the text out in lines; `wrap_width` 0 or less wraps only at "\n".
TextMetrics MeasureText(std::string_view text, std::string_view font_id, double wrap_width = 0);

}  // namespace qm::engine
