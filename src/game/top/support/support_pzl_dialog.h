// `SupportPzlDialog` ("support_ho_dlg"): the mini-game support menu, a strip across the top of a
// mini-game that slides down from above. "Complete Puzzle" ends the running game as solved through
// the game's own completion (its complete dialog, its rewards, one mastery sub-level); "Next
// Mastering" does the same with a whole mastery level's worth of sub-levels. Both close the menu
// first. A tap beside the buttons closes it, and so do its close button and the back key. On a
// screen that is no mini-game, or on a game that has ended or is ending already, the buttons do
// nothing and say so. Neither queued nor saved.
//
// Layout: `support_pzl_dialog_desc` (tablet and phone): support_main_dlg (offset), back_img,
// close_btn and `buttons` (complete_pzl, next_mastering).
#pragma once

#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/screen.h"
#include "game/kit/support/tester_view.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_hub_dialog.h"

namespace qm {

class SupportPzlDialog : public SupportHubDialog {
 public:
  static constexpr const char* kDialogId = "support_ho_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_pzl_dialog_desc";
  static constexpr const char* kCompleteText = "Complete Puzzle";
  static constexpr const char* kNextMasteringText = "Next Mastering";
  // What the buttons say when they cannot act.
  static constexpr const char* kNoPuzzle = "No mini-game on this screen";
  static constexpr const char* kGameOver = "This game has ended already";

  // The menu of the mini-game screen, which must be given ("\n\nnil value passed.").
  static std::shared_ptr<SupportPzlDialog> Make(const TesterView& view);

  engine::Screen* screen() const { return view_.screen; }
  engine::Button* complete_pzl() const { return complete_pzl_; }
  engine::Button* next_mastering() const { return next_mastering_; }
  engine::Button* close_btn() const { return close_btn_; }

  void OnCompletePuzzleButtonClick();
  void OnNextMasteringButtonClick();

 protected:
  SupportPzlDialog(std::string id, const TesterView& view);
  TableRef Layout() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Button* AddMenuButton(const TableRef& buttons, const char* id, const char* text,
                                void (SupportPzlDialog::*handler)());
  // The mini-game that can still complete, or none (said on the screen and in the log).
  PuzzleTester* GameToComplete() const;

  TesterView view_;
  engine::Button* complete_pzl_ = nullptr;
  engine::Button* next_mastering_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
