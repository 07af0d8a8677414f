// The congratulation on reaching the highest level. It waits its turn in the map's dialog queue
// and stays open when the game loses focus; the OK button, the round close button and a tap
// beside it close it.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/dialogs/base_info_dialog.h"

namespace qm {

class LevelCapReachedDialog : public BaseInfoDialog, public DialogInstance<LevelCapReachedDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::LevelCapReachedDialog;
  static constexpr const char* kCapLayoutUnit =
      "assets/data/scripts/dialogs/desc/selector_level_cap_reached_dialog_desc";

  static void SupportOpenInstance(engine::Screen& screen);
  void onOkButtonClick() override;

 protected:
  explicit LevelCapReachedDialog(std::string id);
  void Create() override;
  TableRef getUIDescTable() override;
  std::string BackgroundId() const override { return "level_cap_reached_back"; }
};

}  // namespace qm
