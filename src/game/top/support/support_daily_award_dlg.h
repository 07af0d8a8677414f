// `SupportDailyAwardDlg` ("support_daily_award_dlg"): the tester's strip of daily award tools,
// opened from the main support menu, which stays open beneath it. "Give daily award" gives the
// next award of the streak now, "Fail daily award" treats today as a day after a missed one, and
// the mode button switches the paid buy-back of a broken streak on and off (`DailyRewardBuyAllowed`
// of the support state, off at every start). The first two close the strip and the menu and act
// through the daily award manager, as the town map's date rule does; the award lives on the town
// map, so elsewhere they only say so.
//
// Layout: `support_daily_award_dlg_desc` (tablet and phone): support_main_dlg (offset, offset_2),
// back_img, daily_award_btn, daily_award_mode_btn, daily_award_fail_btn and close_btn.
#pragma once

#include <memory>
#include <string>

#include "game/top/support/support_strip_dialog.h"

namespace qm {

class SupportOwner;

class SupportDailyAwardDlg : public SupportStripDialog {
 public:
  static constexpr const char* kDialogId = "support_daily_award_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_daily_award_dlg_desc";
  static constexpr int kOrder = 1000;

  // The strip of the overlay (required), built closed.
  static std::shared_ptr<SupportDailyAwardDlg> Make(SupportOwner& owner);

  // The mode button's text for the buy-back switch as it stands.
  static std::string ModeText();

  void OnGiveDailyAwardBtnClick();
  void OnDailyAwardModeBtnClick();
  void OnDailyAwardFailBtnClick();
  // Closes the main support menu of the overlay.
  void CloseSupportMainDialog();
  // What the last tool tap that could not act said (empty when none).
  const std::string& notice() const { return notice_; }

 protected:
  SupportDailyAwardDlg(std::string id, SupportOwner* owner);
  void CreateTools(const TableRef& desc) override;

 private:
  // The town map the award is given on; none elsewhere, which the notice says.
  engine::Screen* Map();

  SupportOwner* owner_ = nullptr;
  std::string notice_;
};

}  // namespace qm
