// The tester's daily award tools.
#include "game/top/support/support_daily_award_dlg.h"

#include <utility>

#include "core/error.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/common/support/support_values.h"
#include "game/kit/base/script_base_screen.h"
#include "game/rules/daily_award/daily_award_manager.h"
#include "game/top/support/support_owner.h"

namespace qm {

std::shared_ptr<SupportDailyAwardDlg> SupportDailyAwardDlg::Make(SupportOwner& owner) {
  // The dialog keeps the owner as a plain pointer, so the owner has to outlive it.
  return engine::MakeDialog<SupportDailyAwardDlg>(std::string(kDialogId), &owner);
}

SupportDailyAwardDlg::SupportDailyAwardDlg(std::string id, SupportOwner* owner)
    : SupportStripDialog(std::move(id), kLayoutUnit, "support_main_dlg", kOrder), owner_(owner) {
  Assert(owner != nullptr);
}

std::string SupportDailyAwardDlg::ModeText() {
  // The caption names the setting now in force, not what a tap would change it to.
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

// Reads the owner's view afresh at each tap. Off the town map it leaves a notice, logs it, shows
// it and returns null, which callers take as the sign to stop.
engine::Screen* SupportDailyAwardDlg::Map() {
  const TesterView& view = owner_->view();
  engine::Screen* map = view.kind == TesterView::Kind::TownMap ? view.screen : nullptr;
  if (!map) {
    // The award's dialog lives on the town map and pays there.
    notice_ = "Daily award: the award is given on the town map only";
    engine::LogWarning("[support.daily_award] " + notice_);
    DebugMessage(notice_, 2);
  }
  return map;
}

void SupportDailyAwardDlg::CloseSupportMainDialog() {
  // Goes through the owner by id, so a main menu that was never built stays unbuilt.
  owner_->CloseTool(SupportTool::Main);
}

void SupportDailyAwardDlg::OnGiveDailyAwardBtnClick() {
  // Asked for before anything closes, so off the town map this dialog stays open under the notice.
  // On the map, both support dialogs are told to close before the award starts.
  engine::Screen* map = Map();
  if (!map) return;
  onCloseBtnClick();
  CloseSupportMainDialog();
  DailyAwardManager::NextDailyAward(*map);
}

void SupportDailyAwardDlg::OnDailyAwardModeBtnClick() {
  Support::SetDailyRewardBuyAllowed(!Support::DailyRewardBuyAllowed());
  // The text is read back from the setting just flipped, so caption and setting agree. No map is
  // needed for this tool.
  if (engine::Button* mode = Button("daily_award_mode_btn")) mode->SetText(ModeText());
}

void SupportDailyAwardDlg::OnDailyAwardFailBtnClick() {
  // The same guard and closing order as for giving the award; only the final call differs.
  engine::Screen* map = Map();
  if (!map) return;
  onCloseBtnClick();
  CloseSupportMainDialog();
  DailyAwardManager::ResetDailyAward(*map);
}

}  // namespace qm
