// The message box of the game.
#include "game/ui/dialogs/base_info_dialog.h"

#include "core/run.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/season_button.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

}  // namespace

// The table is loaded at the first call in a run and then shared by the message boxes that use it.
// Whoever wants to change it must work on a copy, as `getUIDescTable` does.
const TableRef& BaseInfoDialog::UIDesc() {
  State& s = Run().Get<State>();
  if (!s.UIDesc) s.UIDesc = RequireUnit(kLayoutUnit);
  return s.UIDesc;
}

BaseInfoDialog::BaseInfoDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  // The box stays open when it loses the focus, and it is left out of the saved dialogs.
  SetCloseOnFocusLost(false);
  SetDoSerialize(false);
}

TableRef BaseInfoDialog::getUIDescTable() {
  return DeepCopy(UIDesc());
}

void BaseInfoDialog::Create() {
  ScriptBaseDialog::Create();
  // The handler is virtual and looked up at the moment of the tap, so a subclass's
  // `onTouchOutside` takes effect.
  CreateShaded(getUIDescTable(), [this](engine::Dialog&) { onTouchOutside(); });
}

void BaseInfoDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  // The names come from a virtual method, so they are read while building and not in the
  // constructor, where a subclass's override would not be reached yet.
  names_ = Names();
  MessageDialogParts::AddTemplateBackground(*this, BackgroundId(), desc);
  title_ = MessageDialogParts::AddCentredLabel(*this, names_.title, TableAt(desc, names_.title));
  info_ = MessageDialogParts::AddCentredLabel(*this, names_.info, TableAt(desc, names_.info));
  // Without a cancel name `close_btn_` stays null. `update` and `SetCloseButtonText` test for
  // that.
  if (names_.cancel)
    close_btn_ = MessageDialogParts::AddColouredButton(
        *this, *names_.cancel, TableAt(desc, *names_.cancel), "red", "ho_exit_cancel",
        [this] { onCloseButtonClick(); });
  ok_btn_ = MessageDialogParts::AddColouredButton(*this, "ok_btn", TableAt(desc, "ok_btn"), "green",
                                                  "btn_menu_ok", [this] { onOkButtonClick(); });
  UI::CreateFreeSkin(this, desc);
  auto round = engine::Make<engine::Button>(names_.close_round);
  close_round_btn_ = Attach(round);
  SetField(names_.close_round, round);
  SeasonButton::ApplySettings(close_round_btn_, TableAt(desc, names_.close_round));
  // The handler captures `this`, so it is bound to the dialog's lifetime.
  close_round_btn_->OnClick([this](const engine::Event&) { onCloseRoundButtonClick(); },
                            &lifetime());
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
  // Building resets the flag, so `hideCloseButton` has to be called after the widgets exist.
  hide_close_btn_ = false;
}

void BaseInfoDialog::SetTitleText(const std::optional<std::string>& text) {
  // Before the widgets are built there is no label, and the text is dropped rather than kept for
  // later. The other text setters work the same way.
  if (title_) title_->SetText(text.value_or(""));
}

void BaseInfoDialog::SetInfoText(const std::optional<std::string>& text) {
  if (info_) info_->SetText(text.value_or(""));
}

void BaseInfoDialog::SetOkButtonText(const std::optional<std::string>& text) {
  if (ok_btn_) ok_btn_->SetText(text.value_or(""));
}

void BaseInfoDialog::SetCloseButtonText(const std::optional<std::string>& text) {
  if (close_btn_) close_btn_->SetText(text.value_or(""));
}

void BaseInfoDialog::hideCloseButton(bool hide) {
  // Only the flag changes here. The buttons follow at the next `update`, which `OnOpening` runs.
  hide_close_btn_ = hide;
}

// OK only plays its sound and leaves the box open. A subclass that wants it to close must call
// `Close` itself.
void BaseInfoDialog::onOkButtonClick() {
  engine::PlaySound(kPagesSound);
}

void BaseInfoDialog::onCloseButtonClick() {
  engine::PlaySound(kPagesSound);
  Close();
}

void BaseInfoDialog::onCloseRoundButtonClick() {
  engine::PlaySound(kPagesSound);
  Close();
}

void BaseInfoDialog::update() {
  if (!ok_btn_) return;
  const bool alone = hide_close_btn_ || !close_btn_;
  // `rect2` is for a cancel button that exists but is hidden. With the button visible, or with a
  // dialog that never had one, `rect` is used, so such a layout needs no second rectangle.
  engine::Rect r =
      LayoutFields::RectAt(TableAt(desc_t_, "ok_btn"), alone && close_btn_ ? "rect2" : "rect");
  // Layout rectangles are in design coordinates: shift by the wide-screen offset.
  r.x += UI::GetAlignmentOffset(desc_t_).x;
  ok_btn_->SetRect(r);
  if (close_btn_) close_btn_->SetVisible(!hide_close_btn_);
}

void BaseInfoDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // Placing the buttons at each opening lets a reused dialog pick up a changed hide flag.
  update();
  engine::PlaySound(kOpenSound);
}

void BaseInfoDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
}

}  // namespace qm
