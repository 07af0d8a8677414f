// The notice that the Twitter login or a tweet did not succeed: one OK button. It closes at once
// when the game loses focus.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/dialogs/base_info_dialog.h"

namespace qm {

class TwitterLoginDialog : public BaseInfoDialog, public DialogInstance<TwitterLoginDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::TwitterLoginDialog;

  // Makes the screen's instance when missing, then closes it.
  static void CloseInstance(engine::Screen* screen);
  static void SupportOpenInstance(engine::Screen& screen);
  void onOkButtonClick() override;

 protected:
  explicit TwitterLoginDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  TableRef getUIDescTable() override;

 private:
  engine::Screen* focus_screen_ = nullptr;  // the screen whose focus loss closes the notice
};

}  // namespace qm
