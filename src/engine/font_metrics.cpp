// Our own font metrics and the line breaking of texts.
#include "engine/font_metrics.h"

#include <algorithm>
#include <cmath>

namespace qm::engine {

namespace {
// UTF-8 continuation bytes carry the top bits 10, which is 0x80 to 0xBF. In the pair C3 A9 only A9
// matches, so the pair counts as one glyph.
bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The text cut into UTF-8 characters.
std::vector<std::string_view> Glyphs(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    // The byte at i is taken whatever it is, so that the loop advances even on malformed text.
    std::size_t j = i + 1;
    while (j < text.size() && IsContinuation(static_cast<unsigned char>(text[j]))) ++j;
    out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  std::size_t pos = 0;
  while (true) {
    std::size_t at = text.find(sep, pos);
    // With npos as the count, substr takes the rest. Empty pieces are kept: "a\n" gives "a" and
    // "", and an empty text gives one empty piece.
    out.push_back(text.substr(pos, at == std::string_view::npos ? at : at - pos));
    if (at == std::string_view::npos) break;
    pos = at + 1;
  }
  return out;
}

// Greedy breaking of one paragraph into lines of at most `max` glyphs.
void WrapParagraph(std::string_view paragraph, int max, std::vector<std::string>& lines) {
  std::string current;
  int current_glyphs = 0;
  bool any = false;
  auto flush = [&] {
    lines.push_back(current);
    current.clear();
    current_glyphs = 0;
  };
  for (std::string_view word : Split(paragraph, ' ')) {
    // Leading, trailing and doubled spaces give empty pieces; skipping them leaves single spaces
    // between the words of a wrapped line.
    if (word.empty()) continue;
    any = true;
    int glyphs = GlyphCount(word);
    if (glyphs > max) {
      // An overlong word starts on a line of its own, and its tail stays open for the next word:
      // with max 5, "abcdefg hi" becomes "abcde" and "fg hi".
      if (current_glyphs > 0) flush();
      auto parts = Glyphs(word);
      for (std::size_t i = 0; i < parts.size(); ++i) {
        // Flushing before a glyph is added, not after, leaves no empty line behind when the word
        // fills its last line exactly.
        if (current_glyphs == max) flush();
        current += parts[i];
        ++current_glyphs;
      }
      continue;
    }
    if (current_glyphs == 0) {
      current = std::string(word);
      current_glyphs = glyphs;
    } else if (current_glyphs + 1 + glyphs <= max) {
      current += ' ';
      current += word;
      current_glyphs += 1 + glyphs;
    } else {
      flush();
      current = std::string(word);
      current_glyphs = glyphs;
    }
  }
  // A paragraph without words still gives one empty line, so blank lines keep their height.
  if (current_glyphs > 0 || !any) lines.push_back(current);
}
}  // namespace

FontInfo GetFontInfo(std::string_view font_id) {
  const double size = GetFontStyle(font_id).size;
  return {size, size * kGlyphWidthFactor, size * kLineHeightFactor};
}

int GlyphCount(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

TextMetrics MeasureText(std::string_view text, std::string_view font_id, double wrap_width) {
  TextMetrics m;
  // Without this return, Split would yield one empty paragraph and the text would be one line
  // high.
  if (text.empty()) return m;
  FontInfo font = GetFontInfo(font_id);
  for (std::string_view paragraph : Split(text, '\n')) {
    if (wrap_width <= 0) {
      m.lines.emplace_back(paragraph);
    } else {
      // The small addend keeps a quotient a hair under a whole number from losing a glyph. At size
      // 20 a glyph is 10 wide, so a width of 95 holds 9; a width under one glyph still holds 1,
      // which WrapParagraph needs to progress.
      int max = std::max(1, static_cast<int>(std::floor(wrap_width / font.glyph_width + 1e-9)));
      WrapParagraph(paragraph, max, m.lines);
    }
  }
  int widest = 0;
  for (const auto& line : m.lines) widest = std::max(widest, GlyphCount(line));
  m.width = widest * font.glyph_width;
  m.height = static_cast<double>(m.lines.size()) * font.line_height;
  return m;
}

}  // namespace qm::engine
