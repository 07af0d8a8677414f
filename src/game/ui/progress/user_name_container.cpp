// The player-name label: fonts, line breaks and the cut with "...".
#include "game/ui/progress/user_name_container.h"

#include <utility>

#include "core/error.h"
#include "engine/font_metrics.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/widget_builder.h"

namespace qm {

namespace {

// The byte length of the last whole UTF-8 character of the text.
std::size_t LastCharacterLength(const std::string& text) {
  // The text must not be empty: for an empty one the length is 0, and a caller that cuts in a loop
  // would make no progress.
  std::size_t at = text.size();
  while (at > 0) {
    --at;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the walk stops at the first byte from
    // the end that is not one. For the bytes 61 C3 A9 it skips A9, stops at C3 and gives 3 - 1 =
    // 2.
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) break;
  }
  return text.size() - at;
}

std::vector<std::string> Words(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  for (char c : name) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace

UserNameContainer::UserNameContainer(TableRef layout, bool multi_line)
    : Widget(kId), desc_t_(std::move(layout)), multi_line_(multi_line) {}

std::shared_ptr<UserNameContainer> UserNameContainer::Make(const TableRef& owner_layout,
                                                           bool multi_line) {
  Assert(owner_layout != nullptr);
  std::shared_ptr<UserNameContainer> container(new UserNameContainer(owner_layout, multi_line));
  container->Build();
  return container;
}

void UserNameContainer::Build() {
  const TableRef entry = LayoutFields::TableOrEmpty(desc_t_, kLabelId);
  const engine::Rect rect = LayoutFields::RectAt(entry);
  SetRect(rect);
  // Every fit below is measured against this width, taken once from the layout; resizing the
  // widget later does not change it.
  width_ = rect.w;
  // The label fills the container (the builder places it from the container's corner).
  TableRef plain = Table::Map({{"rect", LayoutFields::ListOf(engine::Rect{0, 0, rect.w, rect.h})},
                               {"mouse_transparent", true}});
  label_ = GUICreator::AddLabel(this, kLabelId, plain);
  if (std::optional<std::string> alignment = entry->Get("alignment").String())
    label_->SetAlignment(*alignment);
  SetField(kLabelId, label_->shared_from_this());
}

void UserNameContainer::UseFont(const char* key) {
  LayoutFields::ApplyFont(*label_, LayoutFields::TableOrEmpty(desc_t_, kLabelId)->Get(key));
}

double UserNameContainer::TextWidth(const std::string& text) const {
  return engine::MeasureText(text, label_->font()).width;
}

std::string UserNameContainer::CutToWidth(const std::string& text) const {
  Assert(width_ > 0, "Width label less zero.");
  if (TextWidth(text) <= width_) return text;
  std::string front = text;
  while (!front.empty()) {
    // At least one character goes before the first measuring, since the whole text is already
    // known to be too wide. The last candidate is the bare "...".
    front.resize(front.size() - LastCharacterLength(front));
    const std::string shown = front + kEllipsis;
    if (TextWidth(shown) <= width_) return shown;
  }
  return "";
}

// With a width of 100 and 10 per character, "Anna Maria Lopez" gives "Anna ", "Maria " and
// "Lopez": "Anna Maria" measures exactly 100, which counts as too wide here, so "Maria" goes back.
std::vector<std::string> UserNameContainer::BreakIntoLines(const std::string& name) const {
  std::vector<std::string> words = Words(name);
  std::vector<std::string> lines;
  std::size_t next = 0;
  while (next < words.size()) {
    std::string line = words[next++];
    std::size_t in_line = 1;
    while (TextWidth(line) < width_ && next < words.size()) {
      line += " " + words[next++];
      ++in_line;
    }
    if (in_line > 1 && TextWidth(line) >= width_) {
      // The last word goes back; the space before it stays at the line's end.
      --next;
      line.resize(line.size() - words[next].size());
    } else if (in_line == 1 && TextWidth(line) >= width_) {
      lines.push_back(CutToWidth(line));
      break;
    }
    lines.push_back(line);
  }
  return lines;
}

void UserNameContainer::SetName(const std::optional<std::string>& name) {
  Assert(name.has_value());
  // TextWidth measures in the label's current font, so each font is set before its test. Starting
  // with the regular one also undoes the small font left by an earlier, longer name.
  UseFont("font");
  label_->SetText(*name);
  if (TextWidth(*name) <= width_) return;
  UseFont("small_font");
  if (TextWidth(*name) <= width_) return;
  const std::vector<std::string> lines = BreakIntoLines(*name);
  double widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, TextWidth(line));
  // A whitespace-only name gives no lines, and a kept trailing space can push a line over the
  // width; both fall through to the cut.
  if (multi_line_ && widest <= width_ && !lines.empty()) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    label_->SetText(joined);
    return;
  }
  label_->SetText(CutToWidth(*name));
}

}  // namespace qm
