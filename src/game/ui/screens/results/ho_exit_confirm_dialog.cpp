// The confirmation to leave a hidden-object scene.
#include "game/ui/screens/results/ho_exit_confirm_dialog.h"

#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/pause_host_screen.h"
#include "game/profile/user/user_pieces.h"
#include "game/profile/user/user_session.h"
#include "game/rules/screens/results/result_scene.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

// The leave runs through one flag, do_exit_, shared by the handlers. Opening clears it, OK sets it
// and closes, and OnClosing reads it to decide whether the scene is told of a manual failure; a
// cancel closes with the flag down, so just the host screen hears of it. IsHOExitConfirmed shows
// the same flag to outside callers, and after a confirmed close it stays true until the next
// opening or cancel.
HOExitConfirmDialog::HOExitConfirmDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
}

void HOExitConfirmDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, false);
}

// A screen that has no confirmation dialog counts as not confirmed; a null screen is a caller's
// error and asserts.
bool HOExitConfirmDialog::IsHOExitConfirmed(engine::Screen* screen) {
  Assert(screen != nullptr);
  HOExitConfirmDialog* dialog = GetInstance(screen);
  return dialog != nullptr && dialog->do_exit_;
}

void HOExitConfirmDialog::Create() {
  ScriptBaseDialog::Create();
  RenderShading(true);
  setTransform();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

void HOExitConfirmDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  using LayoutFields::TableAt;
  MessageDialogParts::AddTemplateBackground(*this, "ho_exit_confirm_dialog_back", desc);
  warning_ =
      MessageDialogParts::AddCentredLabel(*this, "warning_lbl", TableAt(desc, "warning_lbl"));
  warning_->SetText(GetString("menu_leave_warning_lbl"));
  message_ =
      MessageDialogParts::AddCentredLabel(*this, "message_lbl", TableAt(desc, "message_lbl"));
  message_->SetText(GetString("menu_leave_progress_warning_lbl"));
  ok_ = MessageDialogParts::AddColouredButton(*this, "ok_btn", TableAt(desc, "ok_btn"), "green",
                                              "btn_menu_ok", [this] { onOkBtnClick(); });
  cancel_ =
      MessageDialogParts::AddColouredButton(*this, "cancel_btn", TableAt(desc, "cancel_btn"), "red",
                                            "ho_exit_cancel", [this] { onCancelBtnClick(); });
  UI::CreateFreeSkin(this, desc);
  close_ = MessageDialogParts::AddRoundCloseButton(*this, TableAt(desc, "close_btn"),
                                                   [this] { onCancelBtnClick(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void HOExitConfirmDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The cast gives null on a screen that is no PauseHostScreen, and the dialog then opens without
  // telling anyone.
  if (auto* host = dynamic_cast<PauseHostScreen*>(GetScreen()))
    host->onDialogOpeningBy(*this, false);
  do_exit_ = false;
}

void HOExitConfirmDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::Screen* screen = GetScreen();
  if (auto* host = dynamic_cast<PauseHostScreen*>(screen)) host->onDialogCloseBy(*this, false);
  // The host has already been told of the close when the scene starts to process the leave.
  if (do_exit_)
    if (auto* scene = dynamic_cast<ResultScene*>(screen)) scene->ProcessManuallyFailed();
}

void HOExitConfirmDialog::onOkBtnClick() {
  // A second tap on OK while the dialog is still closing ends here, so the record and the pieces
  // are cleared once per leave.
  if (do_exit_) return;
  // Set before Close(), because OnClosing tells a leave from a cancel by this flag alone.
  do_exit_ = true;
  // An empty Value takes the screen out of the visit record; without a record there is nothing to
  // clear.
  if (TableRef record = User::FindVisitRecord()) record->Set("screen_id", Value());
  engine::PlaySound(kClickSound);
  Close();
  if (auto* scene = dynamic_cast<ResultScene*>(GetScreen())) {
    scene->StopSceneClock();
    const std::string location = scene->ResultLocationId();
    User::ClearFoundAndNotGainCatPieceOnExitHoScene(location, scene->CatPieces());
    User::ClearFoundAndNotGainStampPieceOnExitHoScene(location, scene->StampPieces());
    scene->EnableScene(false);
  }
}

void HOExitConfirmDialog::onCancelBtnClick() {
  // Cleared before Close(), so that OnClosing takes this close as a return to the scene.
  do_exit_ = false;
  Close();
  engine::PlaySound(kClickSound);
}

}  // namespace qm
