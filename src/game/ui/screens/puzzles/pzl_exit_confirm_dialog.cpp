// The confirmation to leave a mini-game.
#include "game/ui/screens/puzzles/pzl_exit_confirm_dialog.h"

#include "core/error.h"
#include "engine/audio.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_session.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm {

// Asks for confirmation before a mini-game is abandoned and carries out the answer in two stages.
// The buttons only record the choice in do_exit_ and call Close; OnClosing reads the flag to
// decide whether the game resumes, and OnClosed reads it again to report and fail the mission. The
// flag must therefore be set before Close and stay unchanged until OnClosed has run. The screen
// supplies both failure actions, so the dialog itself knows nothing of how a game is failed.
PzlExitConfirmDialog::PzlExitConfirmDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
}

PzlExitConfirmDialog* PzlExitConfirmDialog::OpenInstance(PuzzleScreen* screen,
                                                         std::function<void()> set_failed,
                                                         std::function<void()> open_failed_dialog) {
  Assert(screen != nullptr && set_failed && open_failed_dialog);
  PzlExitConfirmDialog* dialog = CreateInstance(screen);
  // The screen and both actions are stored before Open because OnOpening already uses the screen
  // to pause the game.
  dialog->screen_ = screen;
  dialog->set_puzzle_failed_functor_ = std::move(set_failed);
  dialog->open_pzl_failed_dialog_functor_ = std::move(open_failed_dialog);
  dialog->Open();
  return dialog;
}

void PzlExitConfirmDialog::SupportOpenInstance(engine::Screen& shown) {
  // Goes through the screen's own back handler, since the two failure actions have to come from
  // the screen.
  if (auto* screen = dynamic_cast<PuzzleScreen*>(&shown))
    screen->onBackBtnClick();
  else
    ShowNoSupportOpenInstance();
}

void PzlExitConfirmDialog::Create() {
  ScriptBaseDialog::Create();
  RenderShading(true);
  SetShadingColor(kShadingColor);
  setTransform();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

void PzlExitConfirmDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  using LayoutFields::TableAt;
  MessageDialogParts::AddTemplateBackground(*this, "pzl_exit_confirm_dialog_back", desc);
  MessageDialogParts::AddCentredLabel(*this, "warning_lbl", TableAt(desc, "warning_lbl"))
      ->SetText(GetString("menu_leave_warning_lbl"));
  MessageDialogParts::AddCentredLabel(*this, "message_lbl", TableAt(desc, "message_lbl"))
      ->SetText(GetString("menu_leave_progress_warning_lbl"));
  MessageDialogParts::AddColouredButton(*this, "ok_btn", TableAt(desc, "ok_btn"), "green",
                                        "btn_menu_ok", [this] { onOkBtnClick(); });
  MessageDialogParts::AddColouredButton(*this, "cancel_btn", TableAt(desc, "cancel_btn"), "red",
                                        "ho_exit_cancel", [this] { onCancelBtnClick(); });
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(*this, TableAt(desc, "close_btn"),
                                          [this] { onCancelBtnClick(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void PzlExitConfirmDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The instance can be reused: a flag left from an earlier OK would make onOkBtnClick return at
  // once and keep OnClosing from resuming the game.
  do_exit_ = false;
  if (screen_) screen_->StopActivity();
}

void PzlExitConfirmDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // A confirmed leave ends the game: only a cancel lets it go on.
  if (screen_ && !do_exit_) screen_->StartActivity();
}

void PzlExitConfirmDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  // A cancelled dialog stops here, its game already resumed by OnClosing.
  if (!do_exit_ || !screen_) return;
  // The mission's end is reported first, then the game is marked failed, and only then does the
  // failure dialog open, so it opens on a game already in its failed state.
  KalvoLogMissionEnd(screen_->Game().MissionId(), false, "exit");
  if (set_puzzle_failed_functor_) set_puzzle_failed_functor_();
  if (open_pzl_failed_dialog_functor_) open_pzl_failed_dialog_functor_();
}

void PzlExitConfirmDialog::onOkBtnClick() {
  // A second tap while the dialog is still closing is ignored, so the visit record, the sound and
  // Close are not repeated.
  if (do_exit_) return;
  do_exit_ = true;
  // An empty value clears the saved screen; with no visit record there is nothing to clear and the
  // exit goes on.
  if (TableRef record = User::FindVisitRecord()) record->Set("screen_id", Value());
  engine::PlaySound(kClickSound);
  Close();
}

void PzlExitConfirmDialog::onCancelBtnClick() {
  do_exit_ = false;
  Close();
  engine::PlaySound(kClickSound);
}

}  // namespace qm
