// A one-line text field.
#include "engine/text_field.h"

#include <utility>

namespace qm::engine {

namespace {

bool IsContinuationByte(unsigned char c) {
  // UTF-8 marks the second and later bytes of a character as 10xxxxxx, so "é" (C3 A9) has one such
  // byte, A9.
  return (c & 0xC0) == 0x80;
}

}  // namespace

TextField::TextField(std::string id, std::size_t max_length)
    : Label(std::move(id)), max_length_(max_length) {}

std::string TextField::CutToLength(std::string text, std::size_t max_length) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(static_cast<unsigned char>(text[i]))) continue;
    // Tested only at a character's first byte, so the last kept character still has its
    // continuation bytes: "éa" cut to 1 keeps both bytes of "é".
    if (count == max_length) {
      text.resize(i);
      break;
    }
    ++count;
  }
  return text;
}

void TextField::SetText(std::string text) {
  Label::SetText(CutToLength(std::move(text), max_length_));
}

void TextField::TypeText(std::string_view text) {
  SetText(this->text() + std::string(text));
}

void TextField::PressKeyCode(int code) {
  if (key_listener_ && key_listener_(code)) return;
  if (code == 8) {
    std::string text = this->text();
    // Backspace drops the trailing continuation bytes here and the lead byte after the loop; on an
    // empty text both steps do nothing.
    while (!text.empty() && IsContinuationByte(static_cast<unsigned char>(text.back())))
      text.pop_back();
    if (!text.empty()) text.pop_back();
    Label::SetText(std::move(text));
    return;
  }
  if (code >= 32 && code < 127) TypeText(std::string(1, static_cast<char>(code)));
}

std::string TextField::Describe() const {
  return Label::Describe() + " max_length=" + std::to_string(max_length_);
}

}  // namespace qm::engine
