// The first guided visit's find-the-rest message.
#include "game/ui/tutorial/tutorial_find_the_rest_items_dialog.h"

#include "engine/audio.h"
#include "engine/image.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// Adds a centred label that wraps its text, which is looked up by text_id in the "tutorial"
// strings. The id becomes the label's name in the dialog.
engine::Label* TextLabel(engine::Widget& dialog, const std::string& id, const TableRef& entry,
                         const char* text_id) {
  engine::Label* label = MessageDialogParts::AddCentredLabel(dialog, id, entry);
  label->SetWrap(true);
  label->SetText(GetString("tutorial", text_id));
  return label;
}

}  // namespace

TutorialFindTheRestItemsDialog::TutorialFindTheRestItemsDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
  // The dialog can be closed without the OK button, so the log entry and the tutorial's action
  // belong in OnClosing and OnClosed, not in the button's handler.
  SetBackButtonClose(true);
}

void TutorialFindTheRestItemsDialog::Create() {
  ScriptBaseDialog::Create();
  // Shaded, with no catcher of its own: a tap beside the box does nothing.
  CreateShaded(DeepCopy(RequireUnit(kLayoutUnit)), [](engine::Dialog&) {});
}

// Places all parts in the layout's own coordinates and aligns them together at the end, so a part
// added here needs no alignment of its own.
void TutorialFindTheRestItemsDialog::CreateUIWithDesc(const TableRef& desc,
                                                      const UI::Args& /*args*/) {
  // A layout without a background entry is accepted and yields an empty table.
  MessageDialogParts::AddBackground(*this, "tutorial_find_rest_itemd_back",
                                    LayoutFields::TableOrEmpty(desc, "background"));
  auto line = engine::Make<engine::Image>("dividing_line_img", "dividing_line_spr");
  line->SetRect(LayoutFields::RectAt(TableAt(desc, "dividing_line")));
  Attach(line);
  SetField("dividing_line_img", line);
  TextLabel(*this, "dialog_title_lbl", TableAt(desc, "dialog_title_lbl"),
            "tutorial_tap_on_third_item_title");
  TextLabel(*this, "info_txt_lbl", TableAt(desc, "info_txt_lbl"), "tutorial_tap_on_third_item");
  TextLabel(*this, "hint_txt_lbl", TableAt(desc, "hint_txt_lbl"),
            "tutorial_tap_on_third_item_hint");
  MessageDialogParts::AddColouredButton(*this, "ok_btn", TableAt(desc, "ok_btn"), "green",
                                        "btn_menu_ok", [this] { OnCancelBtnClick(); });
  // Has to stay last: moving the dialog carries along the parts already attached, and a part added
  // afterwards would miss the shift.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void TutorialFindTheRestItemsDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  KalvoLogTutorialStageComplete(std::string(kOpenLogId));
}

void TutorialFindTheRestItemsDialog::OnCancelBtnClick() {
  // Ignores a tap that arrives during the closing animation, which would otherwise play the sound
  // and call Close again.
  if (!IsOpen() || GetViewState() == engine::ViewState::Closing) return;
  engine::PlaySound("all_button_click_snd");
  Close();
}

// Logs the end of the stage when closing begins. The tutorial itself moves on later, in OnClosed,
// once the dialog has gone.
void TutorialFindTheRestItemsDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  KalvoLogTutorialStageComplete(std::string(kCloseLogId));
}

// Tells the tutorial that the message is done, however the dialog came to be closed.
void TutorialFindTheRestItemsDialog::OnClosed() {
  // The next stage starts before the base's close runs.
  Tutorial::processAction(Tutorial::Action_DialogClosed);
  ScriptBaseDialog::OnClosed();
}

}  // namespace qm
