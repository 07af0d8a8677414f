// Text labels.
#include "engine/label.h"

#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

namespace {
// The room the plate leaves around the text.
constexpr double kPlateMargin = 2;
}  // namespace

Label::Label(std::string id, std::string text) : Widget(std::move(id)) {
  style_.text = std::move(text);
}

void Label::SetFont(std::string font, std::string shadow_font, Point shadow_offset) {
  style_.font = std::move(font);
  style_.shadow_font = std::move(shadow_font);
  style_.shadow_offset = shadow_offset;
}

void Label::SetWrap(bool wrap, double width) {
  style_.wrap = wrap;
  // A width passed with wrapping off is dropped: SetWrap(false, 200) stores 0, so no old width
  // comes back when wrapping is later turned on without one.
  style_.wrap_width = wrap ? width : 0;
}

Point Label::MeasuredSize() const {
  TextMetrics m = style_.Measure(rect());
  return {m.width, m.height};
}

Point Label::MeasureWrapped(double width) const {
  // Measures the current text and font at the given width only; the label's rectangle and its own
  // wrap settings play no part and stay as they are.
  TextMetrics m = MeasureText(style_.text, style_.font, width);
  return {m.width, m.height};
}

std::vector<std::string> Label::Lines() const {
  return style_.Measure(rect()).lines;
}

std::string Label::Describe() const {
  std::string out = "text=" + DumpText(style_.text);
  if (!style_.font.empty()) out += " font=" + style_.font;
  return out;
}

void Label::Draw(Painter& painter) const {
  // The plate goes down before the caption, so the text lies over it. An empty text gets no plate,
  // even with a colour set.
  if (AlphaOf(plate_) > 0 && !style_.text.empty())
    painter.FillRect(TextRect().Grown(kPlateMargin), plate_);
  DrawCaption(painter, style_, rect());
}

}  // namespace qm::engine
