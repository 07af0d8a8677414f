// The LOAD or SAVE choice of a filled checkpoint slot.
#include "game/top/support/support_check_points_choise_dialog.h"

#include <utility>

#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/store/support/check_point_slots.h"
#include "game/top/support/support_check_points_dialog.h"

namespace qm {

namespace {

// The "\n" marks fix where the lines break. The last sentence is the only warning before SAVE
// replaces the slot, since no second question follows.
constexpr const char* kChoiceText =
    "Would you like to load\n check point or\n save your progress to this slot?\n\n"
    "(If you save your progress to this slot all previous data will be lost!)";

}  // namespace

std::shared_ptr<SupportCheckPointsChoiseDialog> SupportCheckPointsChoiseDialog::Make(
    SupportCheckPointsDialog& grid) {
  auto dialog = engine::MakeDialog<SupportCheckPointsChoiseDialog>(std::string(kDialogId));
  // The grid is known only after construction, so the constructor must not use `grid_`. The
  // pointer does not own the grid.
  dialog->grid_ = &grid;
  return dialog;
}

SupportCheckPointsChoiseDialog::SupportCheckPointsChoiseDialog(std::string id)
    : BaseInfoDialog(std::move(id)) {
  SetOrder(SupportCheckPointsDialog::kOrder + 1);
  SetQueueProcess(false);
}

TableRef SupportCheckPointsChoiseDialog::getUIDescTable() {
  TableRef desc = BaseInfoDialog::getUIDescTable();
  const TableRef own = RequireUnit(kChoiseLayoutUnit);
  // Lays this dialog's entries over the message box's, device by device. An entry replaces its
  // namesake whole, and a device the base layout lacks is skipped. The deep copy keeps changes to
  // the result out of the shared unit.
  own->ForEachKeyed([&](const Value& device, const Value& entries) {
    const TableRef layout = LayoutFields::TableAt(desc, device);
    if (!layout || !entries.IsTable()) return;
    entries.TablePtr()->ForEachKeyed(
        [&](const Value& key, const Value& entry) { layout->Set(key, DeepCopy(entry)); });
  });
  return desc;
}

void SupportCheckPointsChoiseDialog::Create() {
  BaseInfoDialog::Create();
  SetTitleText("Attention");
  SetInfoText(kChoiceText);
  SetOkButtonText("LOAD");
  SetCloseButtonText("SAVE");
}

void SupportCheckPointsChoiseDialog::OnOpening() {
  // One dialog serves every slot, so SAVE is hidden or shown again at each opening. The index must
  // therefore be set before `Open`.
  hideCloseButton(Support::IsProtectedCheckPoint(index_));
  BaseInfoDialog::OnOpening();
}

void SupportCheckPointsChoiseDialog::onOkButtonClick() {
  if (!IsOpened()) return;
  Close();
  grid_->LoadCheckPoint(file_);
}

void SupportCheckPointsChoiseDialog::onCloseButtonClick() {
  if (!IsOpened() || IsCloseButtonHidden()) return;
  BaseInfoDialog::onCloseButtonClick();
  grid_->saveData(index_);
}

void SupportCheckPointsChoiseDialog::OnCancelBtnClick(bool /*back_key*/) {
  // Cancelling goes to the round button's handler because `onCloseButtonClick` means SAVE here and
  // would overwrite the slot.
  onCloseRoundButtonClick();
}

}  // namespace qm
