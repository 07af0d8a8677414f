// The confirmation to quit the game, reached with the back key on the town map: OK counts the
// play time, saves through the screen's exit step and ends the application; cancel, the round
// close button and a tap outside only close it. It opens at once, never waiting in the queue.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/dialogs/base_info_dialog.h"

namespace qm {

class ExitGameDialog : public BaseInfoDialog, public DialogInstance<ExitGameDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ExitGameDialog;
  static constexpr const char* kExitLayoutUnit =
      "assets/data/scripts/dialogs/desc/exit_game_dialog_desc";

  // Opens the current screen's instance (the support mode's list of dialogs).
  static void SupportOpenInstance(engine::Screen& screen);

  void onExitGameBtnClick();
  void onOkButtonClick() override { onExitGameBtnClick(); }
  void onCloseRoundButtonClick() override { onCloseButtonClick(); }

 protected:
  explicit ExitGameDialog(std::string id);

  void Create() override;
  TableRef getUIDescTable() override;
  std::string BackgroundId() const override { return "exit_game_dialog_back"; }
};

}  // namespace qm
