// The friends info notice: a title, a text and an OK button on the item-info frame with its
// season decorations and the season's close button. It tells the player that the friends service
// is not available, and is the base of the town map's small notices that look the same. Not
// queued, not saved; a tap beside it, the OK button and the close button close it.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/dialogs/base_info_dialog.h"

namespace qm {

class FriendsDialog : public BaseInfoDialog {
 public:
  static constexpr const char* kFriendsLayoutUnit =
      "assets/data/scripts/dialogs/desc/friends_dialog_desc";

  void onOkButtonClick() override;

 protected:
  explicit FriendsDialog(std::string id);

  void Create() override;
  // A fresh copy of the friends dialog's layout.
  TableRef getUIDescTable() override;
  std::string BackgroundId() const override { return "friends_dialog_back"; }
  // `friends_title_lbl`, `friends_info_lbl`, `ok_btn` and the season's `close_btn`; no cancel.
  WidgetNames Names() const override;
};

// The notice itself, as the friends button opens it when the service is not available.
class FriendsInfoDialog : public FriendsDialog, public DialogInstance<FriendsInfoDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::FriendsDialog;
  static void SupportOpenInstance(engine::Screen& screen);

 protected:
  using FriendsDialog::FriendsDialog;
};

}  // namespace qm
