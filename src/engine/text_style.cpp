// Alignment texts and the placement of a caption in its box.
#include "engine/text_style.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace qm::engine {

namespace {
std::string Upper(std::string_view s) {
  std::string out;
  for (char c : s) {
    // Spaces go wherever they stand, so "left | top" becomes "LEFT|TOP" and a text of spaces alone
    // counts as empty.
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}
}  // namespace

Alignment ParseAlignment(std::string_view text) {
  std::string t = Upper(text);
  if (t.empty()) return {};
  Alignment a{HAlign::Center, VAlign::Middle};
  std::size_t bar = t.find('|');
  // Without a bar, `bar` is npos and substr takes the whole text as the first word.
  std::string first = t.substr(0, bar);
  std::string second = bar == std::string::npos ? "" : t.substr(bar + 1);
  auto horizontal = [&](const std::string& w) {
    if (w == "LEFT")
      a.h = HAlign::Left;
    else if (w == "RIGHT")
      a.h = HAlign::Right;
    else if (w == "CENTER" || w == "MIDDLE")
      a.h = HAlign::Center;
    else
      return false;
    return true;
  };
  auto vertical = [&](const std::string& w) {
    if (w == "TOP")
      a.v = VAlign::Top;
    else if (w == "BOTTOM")
      a.v = VAlign::Bottom;
    else if (w == "MIDDLE" || w == "CENTER")
      a.v = VAlign::Middle;
    else
      return false;
    return true;
  };
  // The first word is horizontal unless only a vertical word fits; the second is vertical
  // unless only a horizontal word fits ("TOP|LEFT" reads as LEFT|TOP).
  if (!horizontal(first)) vertical(first);
  // In "TOP|LEFT" the first word has set the vertical axis, and LEFT, which is no vertical word,
  // sets the horizontal one. A second bar stays inside this word, so "LEFT|TOP|X" matches nothing
  // here and stays LEFT|MIDDLE.
  if (!second.empty() && !vertical(second)) horizontal(second);
  return a;
}

std::string AlignmentText(const Alignment& a) {
  // Both axes are written out, so ParseAlignment reads the text back to the same alignment.
  const char* h = a.h == HAlign::Left ? "LEFT" : a.h == HAlign::Right ? "RIGHT" : "CENTER";
  const char* v = a.v == VAlign::Top ? "TOP" : a.v == VAlign::Bottom ? "BOTTOM" : "MIDDLE";
  return std::string(h) + "|" + v;
}

double TextStyle::WrapWidth(const Rect& box) const {
  if (wrap_width > 0) return wrap_width;
  // With a line height of 20, a box 40 high wraps at its width even when `wrap` is off, while one
  // 39 high does not.
  if (wrap || box.h >= 2 * GetFontInfo(font).line_height) return box.w;
  return 0;
}

TextMetrics TextStyle::Measure(const Rect& box) const {
  return MeasureText(text, font, WrapWidth(box));
}

Rect TextStyle::TextRect(const Rect& box) const {
  TextMetrics m = Measure(box);
  Rect r{box.x, box.y, m.width, m.height};
  // A text larger than its box is not clamped: 140 wide in a box of 100, it starts 20 left of the
  // box when centred and 40 left when right-aligned.
  if (alignment.h == HAlign::Center) r.x = box.x + (box.w - m.width) / 2;
  if (alignment.h == HAlign::Right) r.x = box.x + box.w - m.width;
  if (alignment.v == VAlign::Middle) r.y = box.y + (box.h - m.height) / 2;
  if (alignment.v == VAlign::Bottom) r.y = box.y + box.h - m.height;
  return r;
}

}  // namespace qm::engine
