// The notice of a save written into a checkpoint slot.
#include "game/top/support/support_check_points_info_dialog.h"

#include <utility>

#include "game/top/support/support_check_points_dialog.h"

namespace qm {

// Fills the base info dialog with fixed texts to confirm a slot save; nothing in it depends on
// which slot was written.
std::shared_ptr<SupportCheckPointsInfoDialog> SupportCheckPointsInfoDialog::Make() {
  return engine::MakeDialog<SupportCheckPointsInfoDialog>(std::string(kDialogId));
}

SupportCheckPointsInfoDialog::SupportCheckPointsInfoDialog(std::string id)
    : BaseInfoDialog(std::move(id)) {
  // Works out at 16 against the grid's 15, so the notice takes an order of its own, one above the
  // grid that it reports on.
  SetOrder(SupportCheckPointsDialog::kOrder + 1);
  SetQueueProcess(false);
}

void SupportCheckPointsInfoDialog::Create() {
  BaseInfoDialog::Create();
  SetTitleText("Success!");
  SetInfoText("Check point saved successfully");
  SetOkButtonText("OK");
  hideCloseButton(true);
}

void SupportCheckPointsInfoDialog::onOkButtonClick() {
  BaseInfoDialog::onOkButtonClick();
  // The base handler runs first, and the dialog is closed only after it returns.
  Close();
}

void SupportCheckPointsInfoDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCloseRoundButtonClick();
}

}  // namespace qm
