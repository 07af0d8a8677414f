// The notice of a newer game version.
#include "game/ui/dialogs/update_notify_dialog.h"

#include "core/safe_format.h"
#include "engine/link_opener.h"
#include "engine/screen.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_switches.h"
#include "game/profile/user/user_small_records.h"

namespace qm {

UpdateNotifyDialog::UpdateNotifyDialog(std::string id) : BaseInfoDialog(std::move(id)) {}

void UpdateNotifyDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

void UpdateNotifyDialog::Create() {
  BaseInfoDialog::Create();
  SetTitleText(GetString("update_game_title_lbl"));
  SetInfoText(SafeFormat(GetString("other", "game_update_lbl"),
                         Balance::getGameUpdateVersion().value_or("")));
  SetOkButtonText(GetString("update_game_btn_lbl"));
  hideCloseButton(true);
}

void UpdateNotifyDialog::onOkButtonClick() {
  Close();
  engine::OpenLink(Utils::GetStoreUrl());
  User::DisableUpdateGameNotification();
}

void UpdateNotifyDialog::onCloseButtonClick() {
  BaseInfoDialog::onCloseButtonClick();
  User::DisableUpdateGameNotification();
}

void UpdateNotifyDialog::onCloseRoundButtonClick() {
  BaseInfoDialog::onCloseRoundButtonClick();
  User::DisableUpdateGameNotification();
}

}  // namespace qm
