// `UserNameContainer`: a player's name inside a fixed width. A name too wide for the regular font
// is tried in the small font; still too wide, a multi-line container breaks it into lines at
// spaces when every line then fits, and otherwise the name is cut to the width with a trailing
// "...". The cut always ends: when not even "..." fits, the label shows nothing.
//
// The owner's layout gives the entry "user_name_lbl" (`rect`, whose width is the room, `alignment`,
// `font` and `small_font`, each a pair {font, shadow font}).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class UserNameContainer : public engine::Widget {
 public:
  static constexpr const char* kId = "user_name_container";
  static constexpr const char* kLabelId = "user_name_lbl";
  static constexpr const char* kEllipsis = "...";

  // A missing layout is the nil-value assertion.
  static std::shared_ptr<UserNameContainer> Make(const TableRef& owner_layout,
                                                 bool multi_line = false);

  // Fits and shows the name; no name is the nil-value assertion.
  void SetName(const std::optional<std::string>& name);

  engine::Label* user_name_lbl() const { return label_; }
  bool multi_line() const { return multi_line_; }
  double width() const { return width_; }

  // The width the text takes in the label's font now.
  double TextWidth(const std::string& text) const;
  // The longest front part of the text (whole characters) that, followed by "...", fits the
  // width; the text itself when it fits; "" when not even "..." fits.
  std::string CutToWidth(const std::string& text) const;
  // The name broken into lines at spaces, each line kept below the width where it can be; a single
  // word too wide is cut and ends the lines.
  std::vector<std::string> BreakIntoLines(const std::string& name) const;

 protected:
  UserNameContainer(TableRef layout, bool multi_line);

 private:
  void Build();
  void UseFont(const char* key);

  TableRef desc_t_;
  bool multi_line_ = false;
  double width_ = 0;
  engine::Label* label_ = nullptr;
};

}  // namespace qm
