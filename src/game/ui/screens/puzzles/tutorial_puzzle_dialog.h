// The first-time explanation of a mini-game (`TutorialPuzzleDialog`): its name, what to do and a
// hint, from the mini-game's location record. It waits in the screen's dialog queue, holds the
// game and the tutorial's active flag while it shows, and closes on OK, a tap beside its box or
// the back key; the tour of the controls follows it in the queue.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/tutorial/tutorial_text_box.h"

namespace qm {

class TutorialPuzzleDialog : public ScriptBaseDialog,
                             public DialogInstance<TutorialPuzzleDialog>,
                             public UI::Buildable,
                             public BackKeyOkDialog {
 public:
  static constexpr std::string_view kDialogId = DialogId::TutorialPuzzleDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/tutorial_puzzle_dialog_desc";
  static constexpr const char* kBackgroundId = "tutorial_puzzle_back_img";
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Puzzle;

  static void SupportOpenInstance(engine::Screen& screen) { OpenInstance(&screen); }

  // OK, a tap beside the box and the back key.
  void onOkButtonClick();
  void onOkBtnClick(bool /*back_key*/) override { onOkButtonClick(); }

  const TutorialTextBox::Parts& parts() const { return parts_; }

 protected:
  explicit TutorialPuzzleDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TutorialTextBox::Parts parts_;
};

}  // namespace qm
