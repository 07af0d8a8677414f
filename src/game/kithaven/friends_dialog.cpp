// The friends info notice.
#include "game/kithaven/friends_dialog.h"

#include "engine/screen.h"
#include "game/main/unit_lookup.h"
#include "game/utils/strings.h"

namespace qm {

// Fills the base info dialog with the friends texts. Title and info are set after the base Create
// has run, and an OK click goes through the base handling before the dialog closes.
FriendsDialog::FriendsDialog(std::string id) : BaseInfoDialog(std::move(id)) {
  SetQueueProcess(false);
}

// The copy keeps changes to the returned table away from the one RequireUnit answers.
TableRef FriendsDialog::getUIDescTable() {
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
