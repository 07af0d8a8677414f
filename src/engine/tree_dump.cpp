// The text form of a widget tree.
#include "engine/tree_dump.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/widget.h"

namespace qm::engine {

std::string DumpNumber(double value) {
  if (!std::isfinite(value)) return value != value ? "nan" : (value > 0 ? "inf" : "-inf");
  double rounded = std::round(value * 100) / 100;
  if (rounded == 0) rounded = 0;  // no "-0"
  if (rounded == std::floor(rounded) && std::abs(rounded) < 1e15)
    return fmt::format("{}", static_cast<long long>(rounded));
  std::string s = fmt::format("{:.2f}", rounded);
  while (s.back() == '0') s.pop_back();
  return s;
}

std::string DumpText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

namespace {
void DumpOne(const Widget& w, int depth, bool skip_hidden, const DumpNote& note, std::string& out) {
  if (w.IsDeleted()) return;
  if (skip_hidden && !w.IsVisible()) return;
  const Rect& r = w.rect();
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += w.Kind();
  out += fmt::format(" {} ({},{} {}x{})", DumpText(w.id()), DumpNumber(r.x), DumpNumber(r.y),
                     DumpNumber(r.w), DumpNumber(r.h));
  if (!w.IsVisible()) out += " hidden";
  if (w.IsMouseTransparent()) out += " transparent";
  if (w.z() != 0) out += " z=" + std::to_string(w.z());
  if (w.alpha() != 1) out += " alpha=" + DumpNumber(w.alpha());
  if (w.frozen()) out += " frozen";
  const VisualState& v = w.visual();
  if (!v.Identity()) {
    out += " look=(";
    out += DumpNumber(v.dx) + "," + DumpNumber(v.dy) + " scale " + DumpNumber(v.scale_x) + "x" +
           DumpNumber(v.scale_y) + " angle " + DumpNumber(v.angle) + " alpha " +
           DumpNumber(v.alpha) + ")";
  }
  std::string details = w.Describe();
  if (!details.empty()) out += " " + details;
  if (note) {
    std::string extra = note(w);
    if (!extra.empty()) out += " " + extra;
  }
  out += '\n';
  for (const auto& c : w.children()) DumpOne(*c, depth + 1, skip_hidden, note, out);
}
}  // namespace

std::string DumpTree(const Widget& root, bool skip_hidden, const DumpNote& note) {
  std::string out;
  DumpOne(root, 0, skip_hidden, note, out);
  return out;
}

}  // namespace qm::engine
