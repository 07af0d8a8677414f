// `PuzzleFailedDialog`: the summary of a mini-game that ended without success (its limit used up,
// or left through the exit confirmation): the mini-game's name, the failure title, the unchanged
// medal, rank and progress, an award of nothing and no found items. The game settles the failure
// once when it closes (the reports with the reason, the moves reset), then the way leads to the
// town map. Nothing is paid and the mastery does not change.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/screens/puzzles/puzzle_result_dialog.h"

namespace qm {

class PuzzleFailedDialog : public PuzzleResultDialog, public DialogInstance<PuzzleFailedDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::PuzzleFailedDialog;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Puzzle;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/pzl_failed_dialog_desc";

  // Its own opening: a new instance is given its puzzle screen.
  // The screen's instance, made on first use, opened through the queue.
  static PuzzleFailedDialog* OpenInstance(PuzzleScreen* screen);
  // The support mode's sample: the current mini-game's failure.
  static void SupportOpenInstance(engine::Screen& screen);

 protected:
  explicit PuzzleFailedDialog(std::string id);
  void OnOpening() override;
  void OnClosing() override;
};

}  // namespace qm
