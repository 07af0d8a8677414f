// The tester's daily award tools.
#include "game/top/support/support_daily_award_dlg.h"

#include <utility>

#include "core/error.h"
#include "engine/screen.h"
#include "game/common/support/support_values.h"
#include "game/rules/daily_award/daily_award_manager.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_main_dialog.h"

namespace qm {

std::shared_ptr<SupportDailyAwardDlg> SupportDailyAwardDlg::Make(SupportContainer& owner) {
  return engine::MakeDialog<SupportDailyAwardDlg>(std::string(kDialogId), &owner);
}

SupportDailyAwardDlg::SupportDailyAwardDlg(std::string id, SupportContainer* owner)
    : SupportStripDialog(std::move(id), kLayoutUnit, "support_main_dlg", kOrder), owner_(owner) {
  Assert(owner != nullptr, "\n\nnil value passed.");
}

std::string SupportDailyAwardDlg::ModeText() {
  return Support::DailyRewardBuyAllowed() ? "Buy enabled" : "Buy disabled";
}

void SupportDailyAwardDlg::CreateTools(const TableRef& desc) {
  AddToolButton(desc, "daily_award_btn", "Give daily award",
                &SupportDailyAwardDlg::OnGiveDailyAwardBtnClick);
  AddToolButton(desc, "daily_award_mode_btn", ModeText(),
                &SupportDailyAwardDlg::OnDailyAwardModeBtnClick);
  AddToolButton(desc, "daily_award_fail_btn", "Fail daily award",
                &SupportDailyAwardDlg::OnDailyAwardFailBtnClick);
}

engine::Screen* SupportDailyAwardDlg::Scene() const {
  return owner_->scene() ? owner_->scene() : GetScreen();
}

void SupportDailyAwardDlg::CloseSupportMainDialog() {
  SupportMainDialog::CloseInstance(*owner_);
}

void SupportDailyAwardDlg::OnGiveDailyAwardBtnClick() {
  onCloseBtnClick();
  CloseSupportMainDialog();
  if (engine::Screen* screen = Scene()) DailyAwardManager::NextDailyAward(*screen);
}

void SupportDailyAwardDlg::OnDailyAwardModeBtnClick() {
  Support::SetDailyRewardBuyAllowed(!Support::DailyRewardBuyAllowed());
  if (engine::Button* mode = Button("daily_award_mode_btn")) mode->SetText(ModeText());
}

void SupportDailyAwardDlg::OnDailyAwardFailBtnClick() {
  onCloseBtnClick();
  CloseSupportMainDialog();
  if (engine::Screen* screen = Scene()) DailyAwardManager::ResetDailyAward(*screen);
}

}  // namespace qm
