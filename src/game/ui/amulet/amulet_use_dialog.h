// `AmuletUseDialog`: the offer to use the amulet that came with a compiled artifact collection.
// Its left button uses the amulet while the player still holds it, its right one only closes. It
// waits its turn in the screen's dialog queue and is never saved with it.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/dialogs/common_amulet_info_dialog.h"

namespace qm {

class AmuletUseDialog : public CommonAmuletInfoDialog, public DialogInstance<AmuletUseDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::AmuletUseDialog;
  static constexpr const char* kUpdateUnit =
      "assets/data/scripts/dialogs/desc/amulet_use_dialog_desc";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";

  static void SupportOpenInstance(engine::Screen& screen);

  void OnLeftButtonClick() override;

 protected:
  explicit AmuletUseDialog(std::string id);
  TableRef GetUIDesc() override;
  void UpdateInfoLabel() override;
  void OnClosing() override;
};

}  // namespace qm
