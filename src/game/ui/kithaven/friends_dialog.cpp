// The friends info notice.
#include "game/ui/kithaven/friends_dialog.h"

#include "engine/screen.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

// Fills the general info dialog with the friends texts and layout, and closes it on OK once the
// base has handled the click.
FriendsDialog::FriendsDialog(std::string id) : BaseInfoDialog(std::move(id)) {
  SetQueueProcess(false);
}

TableRef FriendsDialog::getUIDescTable() {
  // The copy keeps changes made to this dialog's table out of the layout unit that the next one
  // starts from.
  return DeepCopy(RequireUnit(kFriendsLayoutUnit));
}

void FriendsDialog::Create() {
  BaseInfoDialog::Create();
  SetTitleText(GetString("friends_title_lbl"));
  SetInfoText(GetString("friends_info_lbl"));
}

BaseInfoDialog::WidgetNames FriendsDialog::Names() const {
  return {"friends_title_lbl", "friends_info_lbl", std::nullopt, "close_btn"};
}

void FriendsDialog::onOkButtonClick() {
  BaseInfoDialog::onOkButtonClick();
  Close();
}

void FriendsInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

}  // namespace qm
