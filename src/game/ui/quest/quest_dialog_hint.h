// `QuestDialogHint`: a quest's hint in the condition dialog. On tablets the caption and the hint
// stand in the dialog on one line whose height follows the dialog's mode; on phones a small
// button shows them only while it is held, in place of the quest's story text.
//
// Layout: `quest_dialog_hint_desc` (tablet and phone): hint_btn (rect), hint_lbl and
// quest_hint_lbl (one sub-entry per dialog mode with its rect, the first with the font); each
// entry's `closed` flag closes the widget when it is built.
#pragma once

#include <memory>
#include <string>

#include "core/delegate.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class QuestDialogHint : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/quest_dialog_hint_desc";

  static std::shared_ptr<QuestDialogHint> Make(const std::string& id);
  // The wide-screen move of the quest dialogs' layouts: every rectangle of every sub-entry of
  // every entry, a place and size or a place alone (the close button's), moves right by dx.
  static void MoveSubEntryRects(const TableRef& desc, double dx);

  void SetHintText(const std::string& text);
  void SetCurrentModelposition(int mode);
  void onHintButtonDown();
  void onHintButtonUp();

  // Raised with true when the button is pressed, false when it is released.
  Delegate<bool> on_hint_btn_click_callback;

  engine::Button* hint_btn() const { return hint_btn_; }
  engine::Label* hint_lbl() const { return hint_lbl_; }
  engine::Label* quest_hint_lbl() const { return quest_hint_lbl_; }

 protected:
  // Use Make.
  explicit QuestDialogHint(std::string id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void ConvertPosition(double dx);

  TableRef ui_desc_t_;
  engine::Button* hint_btn_ = nullptr;
  engine::Label* hint_lbl_ = nullptr;
  engine::Label* quest_hint_lbl_ = nullptr;
};

}  // namespace qm
