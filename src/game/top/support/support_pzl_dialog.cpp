// The mini-game support menu.
#include "game/top/support/support_pzl_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/screens/puzzles/puzzle_game.h"
#include "game/top/support/support_layout.h"

namespace qm {

namespace {

// Writes the reason to the log with a "[support]" prefix and shows it on the screen without one.
void SayNo(const char* why) {
  engine::WriteLog(std::string("[support] ") + why);
  DebugMessage(why);
}

}  // namespace

std::shared_ptr<SupportPzlDialog> SupportPzlDialog::Make(const TesterView& view) {
  Assert(view.screen != nullptr);
  return engine::MakeDialog<SupportPzlDialog>(std::string(kDialogId), view);
}

SupportPzlDialog::SupportPzlDialog(std::string id, const TesterView& view)
    : SupportHubDialog(std::move(id), kLayoutUnit, Flags()), view_(view) {}

// The shared layout unit itself: the menu changes nothing of it.
TableRef SupportPzlDialog::Layout() {
  return RequireUnit(kLayoutUnit);
}

void SupportPzlDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  SlideIn(desc, "support_main_dlg", kDesignCentre);

  const TableRef back = Entry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  // Lets a tap on the strip beside the buttons pass through the picture instead of being taken by
  // it.
  back_img->SetMouseTransparent(true);
  const engine::Rect strip = LayoutFields::RectAt(back);
  // Stretches the strip to the layout's screen width and keeps its position and height. A strip
  // 1024 wide and 120 high with a screen_width of 1366 becomes 1366 by 120; without that key it
  // stays 1024 wide.
  back_img->SetRect(strip.x, strip.y, LayoutFields::NumberAt(desc, "screen_width", strip.w),
                    strip.h);

  const TableRef buttons = Entry(desc, "buttons");
  complete_pzl_ = AddMenuButton(buttons, "complete_pzl", kCompleteText,
                                &SupportPzlDialog::OnCompletePuzzleButtonClick);
  next_mastering_ = AddMenuButton(buttons, "next_mastering", kNextMasteringText,
                                  &SupportPzlDialog::OnNextMasteringButtonClick);

  const TableRef close = Entry(desc, "close_btn");
  close_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "close_btn", close,
                            [this](engine::Widget*, const engine::Event&) { onCloseBtnClick(); }));
  // Overrides the rect from the layout entry, so the close button follows the right edge of the
  // screen.
  close_btn_->SetRect(SupportLayout::AtRightEdge(close->Get("rect")));
}

// Both menu buttons come from here and differ in id, text and handler. The handler is a member
// pointer, captured by value and called on this dialog at each tap. An id missing from the
// `buttons` table throws an error that names it, so a broken layout shows when the menu is built,
// not at the first tap.
engine::Button* SupportPzlDialog::AddMenuButton(const TableRef& buttons, const char* id,
                                                const char* text,
                                                void (SupportPzlDialog::*handler)()) {
  const TableRef entry = LayoutFields::TableAt(buttons, id);
  if (!entry) throw GameError(std::string("support_pzl_dialog_desc has no button ") + id);
  engine::Button* button =
      AddToolButtonAt(entry, id, text, [this, handler] { (this->*handler)(); });
  // Only the third state has a picture of its own, the pressed one; the other four share the
  // normal picture.
  button->SetSprites("medium_green_btn_up_spr", "medium_green_btn_up_spr",
                     "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                     "medium_green_btn_up_spr");
  button->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  return button;
}

// A non-null result means the game may still be completed; on null the tester has already been
// told why, so callers just stop. The missing mini-game is tested first because Game() needs the
// object.
PuzzleTester* SupportPzlDialog::GameToComplete() const {
  PuzzleTester* puzzle = view_.puzzle;
  if (!puzzle) {
    SayNo(kNoPuzzle);
    return nullptr;
  }
  const PuzzleGame& game = puzzle->Game();
  // Settled is asked besides solved and failed, so a game already on its way to its end is refused
  // as well and is not completed a second time.
  if (game.solved() || game.failed() || game.IsSettled()) {
    SayNo(kGameOver);
    return nullptr;
  }
  return puzzle;
}

// The menu closes even when the game cannot be completed, and the refusal then appears without it.
// `view_` is read after the close, so the dialog has to survive its own closing; the field on the
// overlay keeps it alive.
void SupportPzlDialog::OnCompletePuzzleButtonClick() {
  onCloseBtnClick();
  if (PuzzleTester* puzzle = GameToComplete()) puzzle->SupportInstantSolve();
}

// Follows the same close and check order as the other button; only the final call on the mini-game
// differs.
void SupportPzlDialog::OnNextMasteringButtonClick() {
  onCloseBtnClick();
  if (PuzzleTester* puzzle = GameToComplete()) puzzle->SupportInstantSolveWithMaxSubMastering();
}

}  // namespace qm
