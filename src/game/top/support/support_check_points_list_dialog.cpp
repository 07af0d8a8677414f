// The support mode's list of the prepared saves.
#include "game/top/support/support_check_points_list_dialog.h"

#include <utility>

#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/support/check_point_files.h"
#include "game/common/support/support_values.h"
#include "game/kit/managers/screen_manager.h"
#include "game/top/support/support_owner.h"

namespace qm {

// Turns the table of prepared saves into a row of buttons and each tap into one of two exits: a
// chosen save file and a fade to the splash screen, or the local grid on the same overlay. Both
// exits close the list before they act. The list passes nothing to the splash screen directly; the
// chosen file name is left in the shared support values.
std::shared_ptr<SupportCheckPointsListDialog> SupportCheckPointsListDialog::Make(
    SupportOwner& owner) {
  auto dialog = engine::MakeDialog<SupportCheckPointsListDialog>(std::string(kDialogId));
  // Kept as a plain pointer, so the owner has to outlive the list: the "Local slots" tap calls it.
  dialog->owner_ = &owner;
  return dialog;
}

SupportCheckPointsListDialog::SupportCheckPointsListDialog(std::string id)
    : SupportStripDialog(std::move(id), kLayoutUnit, "support_main_dlg", kOrder) {}

std::string SupportCheckPointsListDialog::ButtonId(std::string_view key) {
  std::string id = "check_point_";
  for (char c : key) id += c == '.' ? '_' : c;
  return id + "_btn";
}

void SupportCheckPointsListDialog::CreateTools(const TableRef& desc) {
  for (const Support::CheckPointFile& row : Support::GameSaveFilesList) {
    // The tap handler captures this view and not a copy, so the table's key text must live as long
    // as the buttons.
    const std::string_view key = row.key;
    AddToolButton(desc, ButtonId(key).c_str(), "ver. " + std::string(key),
                  [this, key] { onSlotCheckPointButtonClick(key); });
  }
  AddToolButton(desc, "local_check_points_btn", "Local slots",
                &SupportCheckPointsListDialog::onLocalCheckPointsBtnClick);
}

void SupportCheckPointsListDialog::onLocalCheckPointsBtnClick() {
  onCloseBtnClick();
  owner_->OpenTool(SupportTool::LocalCheckPoints);
}

void SupportCheckPointsListDialog::onSlotCheckPointButtonClick(std::string_view key) {
  const std::optional<std::string_view> file = Support::CheckPointFileOf(key);
  // A key without a file leaves the list open and the earlier choice unchanged.
  if (!file) return;
  onCloseBtnClick();
  // Stored before the fade starts, so that the choice is already in place when the splash screen
  // comes up.
  Support::SetGlobalCheckPointFile(std::string(*file));
  engine::WriteLog("[support] check point '" + std::string(key) +
                   "' chosen: " + std::string(*file));
  ScreenManager::Fade(SupportLocationsId::SplashScreen);
}

}  // namespace qm
