// The text form of a widget tree.
#include "engine/tree_dump.h"

#include <cmath>

#include <fmt/format.h>

#include "core/text_escape.h"
#include "engine/widget.h"
#include "engine/widget_visitor.h"

namespace qm::engine {

// Writes a widget tree as text, one line per widget, indented by depth. DumpTree hands a
// DumpVisitor to VisitTree, and Enter appends each line to the shared string as the walk reaches
// the widget. Numbers go through DumpNumber, which rounds to two decimals and drops needless
// zeros, so tiny differences do not show.
std::string DumpNumber(double value) {
  if (!std::isfinite(value)) return value != value ? "nan" : (value > 0 ? "inf" : "-inf");
  double rounded = std::round(value * 100) / 100;
  if (rounded == 0) rounded = 0;  // no "-0"
  // Whole results print without a decimal point, so 3.004 gives 3. The limit keeps the cast within
  // the range of long long.
  if (rounded == std::floor(rounded) && std::abs(rounded) < 1e15)
    return fmt::format("{}", static_cast<long long>(rounded));
  // 12.5 is formatted as 12.50 and then trimmed to 12.5.
  std::string s = fmt::format("{:.2f}", rounded);
  while (s.back() == '0') s.pop_back();
  return s;
}

std::string DumpText(std::string_view text) {
  return QuoteText(text);
}

namespace {
// Prints one line a widget as the walk enters it.
class DumpVisitor : public WidgetVisitor {
 public:
  // Keeps references only, so the note and the string must outlive the visitor.
  DumpVisitor(const DumpNote& note, std::string& out) : note_(note), out_(out) {}

  bool Enter(const Widget& w, int depth) override {
    const Rect& r = w.rect();
    out_.append(static_cast<std::size_t>(depth) * 2, ' ');
    out_ += w.Kind();
    out_ += fmt::format(" {} ({},{} {}x{})", DumpText(w.id()), DumpNumber(r.x), DumpNumber(r.y),
                        DumpNumber(r.w), DumpNumber(r.h));
    // From here on, a state is printed only when it differs from the default, which keeps ordinary
    // lines short.
    if (!w.IsVisible()) out_ += " hidden";
    if (w.IsMouseTransparent()) out_ += " transparent";
    if (w.z() != 0) out_ += " z=" + std::to_string(w.z());
    if (w.alpha() != 1) out_ += " alpha=" + DumpNumber(w.alpha());
    if (w.frozen()) out_ += " frozen";
    const VisualState& v = w.visual();
    if (!v.Identity()) {
      out_ += " look=(";
      out_ += DumpNumber(v.dx) + "," + DumpNumber(v.dy) + " scale " + DumpNumber(v.scale_x) + "x" +
              DumpNumber(v.scale_y) + " angle " + DumpNumber(v.angle) + " alpha " +
              DumpNumber(v.alpha) + ")";
    }
    std::string details = w.Describe();
    if (!details.empty()) out_ += " " + details;
    // The note is optional; an empty function is skipped, as calling it would throw.
    if (note_) {
      std::string extra = note_(w);
      if (!extra.empty()) out_ += " " + extra;
    }
    out_ += '\n';
    return true;
  }

 private:
  const DumpNote& note_;
  std::string& out_;
};
}  // namespace

std::string DumpTree(const Widget& root, bool skip_hidden, const DumpNote& note) {
  std::string out;
  DumpVisitor visitor(note, out);
  VisitTree(root, visitor, skip_hidden ? HiddenWidgets::Skip : HiddenWidgets::Include);
  return out;
}

}  // namespace qm::engine
