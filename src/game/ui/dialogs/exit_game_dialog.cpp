// The quit confirmation.
#include "game/ui/dialogs/exit_game_dialog.h"

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/main/exit_step.h"

namespace qm {

ExitGameDialog::ExitGameDialog(std::string id) : BaseInfoDialog(std::move(id)) {
  SetQueueProcess(false);
}

void ExitGameDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

TableRef ExitGameDialog::getUIDescTable() {
  return RequireUnit(kExitLayoutUnit);
}

void ExitGameDialog::Create() {
  BaseInfoDialog::Create();
  SetTitleText(GetString("exit_game_title_lbl"));
  SetInfoText(GetString("exit_game_info_lbl"));
  hideCloseButton(false);
}

void ExitGameDialog::onExitGameBtnClick() {
  auto* exit_step = dynamic_cast<ScreenExitStep*>(GetScreen());
  Close();
  // The exit step counts the play time and saves; whatever it does, the application ends.
  if (exit_step) engine::Guard([exit_step] { exit_step->Exit(); });
  engine::Display().close_requested = true;
}

}  // namespace qm
