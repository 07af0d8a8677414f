// The text box of the tutorial's hint overlay (`TutorialHintInnerDialog`): a background, a title
// plate and label, the explanation and the hint under a dividing line, and an OK button. The
// overlay places it for each hint and opens it only when the hint has a text to show; its OK acts
// as a tap on the lit spot.
#pragma once

#include <functional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/kit/utils/ui.h"

namespace qm {

class ComplexTitleContainer;
class DynamicComplexBackground;

class TutorialHintInnerDialog : public engine::Dialog, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/tutorial_hint_inner_dialog_desc";

  // What the OK button calls (the overlay's tap on the lit spot).
  void SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }
  // The record of the hint and where the box stands and how large it is.
  void SetInnerDialogSettings(const TableRef& settings, engine::Point position, engine::Point size);
  // Closes the box at once, then shows it again when the record has a text to show.
  void OpenDialogIfNeeded();
  // The box's size in the layout (width and height as x and y).
  engine::Point LayoutSize() const { return size_; }

  engine::Label* info_txt_lbl() const { return info_; }
  engine::Label* hint_txt_lbl() const { return hint_; }
  engine::Label* dialog_title_lbl() const { return title_; }
  engine::Button* ok_btn() const { return ok_; }
  engine::Image* dividing_line_img() const { return line_; }
  engine::Widget* dialog_title() const;

 protected:
  explicit TutorialHintInnerDialog(std::string id);
  void Create() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // Moves the box and its parts to the position, sets its texts and which parts show.
  void UpdateDialog();
  // Places a part at the box position plus its layout `offset_ex`; `w`, `h` as given.
  static void Place(engine::Widget* part, engine::Point at, const engine::Rect& offset_ex, double w,
                    double h);

  TableRef desc_;
  TableRef settings_;
  engine::Point position_;
  engine::Point size_;
  std::function<void()> callback_;
  DynamicComplexBackground* background_ = nullptr;
  ComplexTitleContainer* title_plate_ = nullptr;
  engine::Image* line_ = nullptr;
  engine::Label* info_ = nullptr;
  engine::Label* hint_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Button* ok_ = nullptr;
  engine::Rect info_ex_, hint_ex_, title_ex_, ok_ex_;
  engine::Rect line_rect_;
  engine::Point placed_at_;  // where the parts stand now (they are built at the box's origin)
  Value layout_fonts_;
};

}  // namespace qm
