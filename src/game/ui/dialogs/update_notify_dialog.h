// The notice that a newer version of the game is out: it names the version and its OK button
// opens the game's store page. Any of its buttons, or a tap beside it, silences it for the rest
// of the run. The town map opens it through GameUpdateManager.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/dialogs/base_info_dialog.h"

namespace qm {

class UpdateNotifyDialog : public BaseInfoDialog,
                           public BackKeyCancelDialog,
                           public DialogInstance<UpdateNotifyDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::UpdateNotifyDialog;

  // Opens the current screen's instance (the support mode's list of dialogs).
  static void SupportOpenInstance(engine::Screen& screen);

  // Closes without the base's click sound, opens the store page and silences the notice.
  void onOkButtonClick() override;
  // The base's sound and close, then the notice is silenced.
  void onCloseButtonClick() override;
  void onCloseRoundButtonClick() override;
  // The back key silences the notice as the close button does.
  void OnCancelBtnClick(bool /*back_key*/) override { onCloseRoundButtonClick(); }

 protected:
  explicit UpdateNotifyDialog(std::string id);

  void Create() override;
};

}  // namespace qm
