// The text box that the tutorial's explanation dialogs share: a layered back, a dividing line, a
// title, an info and a hint label centred both ways, and the green OK button. The layout names
// each part by its id (the back by `background`, the line by `dividing_line`).
#pragma once

#include <functional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm::TutorialTextBox {

// The ids of the parts; each label's layout entry has its id as its key.
struct Ids {
  std::string background;
  std::string title = "dialog_title_lbl";
  std::string info = "tutorial_ho_info_lbl";
  std::string hint = "tutorial_ho_hint_lbl";
};

struct Parts {
  engine::Label* title = nullptr;
  engine::Label* info = nullptr;
  engine::Label* hint = nullptr;
  engine::Button* ok = nullptr;
};

// Attaches the parts to the dialog in their order, stores each as its field, and runs `on_ok` on
// a tap of OK.
Parts Build(engine::Widget& dialog, const TableRef& desc, const Ids& ids,
            std::function<void()> on_ok);

// Shows the three texts.
void Show(const Parts& parts, const std::string& title, const std::string& info,
          const std::string& hint);

}  // namespace qm::TutorialTextBox
