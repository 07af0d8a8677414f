// `PzlExitConfirmDialog`: asks whether to leave a running mini-game; a confirmed leave counts as a
// failure. OK clears the saved current screen at once and, once the dialog has closed, reports the
// mission's end as "exit", marks the game failed and opens the failure dialog (the two actions the
// screen hands in). Cancel, the round close button and the back key return to the game, which then
// goes on; a confirmed leave does not start it again. It waits in the queue but is never saved.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class PuzzleScreen;

class PzlExitConfirmDialog : public ScriptBaseDialog,
                             public UI::Buildable,
                             public DialogInstance<PzlExitConfirmDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::PzlExitConfirmDialog;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Puzzle;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/pzl_exit_confirm_dialog_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr engine::Color kShadingColor = 0xF5000000u;

  // Its own opening: the dialog keeps the puzzle screen and the two actions.
  // Makes the screen's instance when missing, keeps the two actions (replacing earlier ones) and
  // opens it through the queue. A missing argument is the nil-value assertion.
  static PzlExitConfirmDialog* OpenInstance(PuzzleScreen* screen, std::function<void()> set_failed,
                                            std::function<void()> open_failed_dialog);
  // The support mode's way in: the current mini-game's confirmation, as its exit button opens it.
  static void SupportOpenInstance(engine::Screen& screen);

  void onOkBtnClick();
  void onCancelBtnClick();
  bool do_exit() const { return do_exit_; }

 protected:
  explicit PzlExitConfirmDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  PuzzleScreen* screen_ = nullptr;
  bool do_exit_ = false;
  std::function<void()> set_puzzle_failed_functor_;
  std::function<void()> open_pzl_failed_dialog_functor_;
};

}  // namespace qm
