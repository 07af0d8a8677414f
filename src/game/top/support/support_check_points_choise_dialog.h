// `SupportCheckPointsChoiseDialog`: asked on a tap on a filled slot of the local checkpoint grid,
// it loads the slot's save (LOAD) or writes the current save over it (SAVE). A protected slot
// offers LOAD alone. The round close button, a tap beside it and the back key close it and do
// nothing else. A child of its grid, neither queued nor saved.
#pragma once

#include <memory>
#include <string>

#include "game/kit/base/back_key_dialog.h"
#include "game/ui/dialogs/base_info_dialog.h"

namespace qm {

class SupportCheckPointsDialog;

class SupportCheckPointsChoiseDialog : public BaseInfoDialog, public BackKeyCancelDialog {
 public:
  static constexpr const char* kDialogId = "support_check_points_choise_dlg";
  // The entries that differ from the message box's layout.
  static constexpr const char* kChoiseLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_check_points_choise_dialog_desc";

  // The choice of the grid, which it loads from or saves into.
  static std::shared_ptr<SupportCheckPointsChoiseDialog> Make(SupportCheckPointsDialog& grid);

  void SetCheckPointIndex(int index) { index_ = index; }
  void SetCheckPointFile(std::string file) { file_ = std::move(file); }
  int CheckPointIndex() const { return index_; }
  const std::string& CheckPointFile() const { return file_; }

  // LOAD: the grid goes and the slot's save is loaded through the support splash screen.
  void onOkButtonClick() override;
  // SAVE: the current save is written into the slot.
  void onCloseButtonClick() override;
  void OnCancelBtnClick(bool back_key) override;

 protected:
  explicit SupportCheckPointsChoiseDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  TableRef getUIDescTable() override;

 private:
  SupportCheckPointsDialog* grid_ = nullptr;
  int index_ = 0;
  std::string file_;
};

}  // namespace qm
