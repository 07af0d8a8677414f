// A one-line text field: a label whose text the player edits, held to a number of characters
// (UTF-8 code points). Keys arrive as key codes: a key listener sees each code first and may take
// it; otherwise 8 (backspace) removes the last character and a printable character is added.
// Text put in whole (typed, pasted or set) is cut to the limit.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/label.h"

namespace qm::engine {

class TextField : public Label {
 public:
  explicit TextField(std::string id = "", std::size_t max_length = 100);
  const char* Kind() const override { return "text_field"; }

  std::size_t max_length() const { return max_length_; }
  // Replaces the text, cut to the limit.
  void SetText(std::string text);
  // Adds the text at the end, as far as the limit allows.
  void TypeText(std::string_view text);
  // A key code pressed while the field has the keys.
  void PressKeyCode(int code);
  // The listener that sees each key code first; true when it took the key.
  void SetKeyListener(std::function<bool(int code)> listener) {
    key_listener_ = std::move(listener);
  }

  // The text cut to at most `max_length` code points, never inside a character.
  static std::string CutToLength(std::string text, std::size_t max_length);

  std::string Describe() const override;

 private:
  std::size_t max_length_;
  std::function<bool(int)> key_listener_;
};

}  // namespace qm::engine
