// `SupportCheckPointsInfoDialog`: tells the tester that a save went into a slot of the local
// checkpoint grid. OK, the round close button, a tap beside it and the back key close it. A child
// of its grid, neither queued nor saved.
#pragma once

#include <memory>
#include <string>

#include "game/kit/base/back_key_dialog.h"
#include "game/ui/dialogs/base_info_dialog.h"

namespace qm {

class SupportCheckPointsInfoDialog : public BaseInfoDialog, public BackKeyCancelDialog {
 public:
  static constexpr const char* kDialogId = "support_check_points_info_dlg";

  static std::shared_ptr<SupportCheckPointsInfoDialog> Make();

  void onOkButtonClick() override;
  void OnCancelBtnClick(bool back_key) override;

 protected:
  explicit SupportCheckPointsInfoDialog(std::string id);
  void Create() override;
};

}  // namespace qm
