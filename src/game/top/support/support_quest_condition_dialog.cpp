// The tester's view of a quest's condition.
#include "game/top/support/support_quest_condition_dialog.h"

#include <utility>

#include "core/error.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/top/support/support_owner.h"
#include "game/top/support/support_quest_complete_dialog.h"
#include "game/top/support/support_quest_walk_buttons.h"

namespace qm {

std::shared_ptr<SupportQuestConditionDialog> SupportQuestConditionDialog::Make(
    SupportOwner& overlay) {
  return engine::MakeDialog<SupportQuestConditionDialog>(std::string(kDialogId), &overlay);
}

SupportQuestConditionDialog::SupportQuestConditionDialog(std::string id, SupportOwner* overlay)
    : QuestConditionDialog(std::move(id), nullptr), overlay_(overlay) {
  Assert(overlay != nullptr);
  // The back key closes it as its close button does, the tutorial running or not.
  SetBackButtonClose(true);
}

void SupportQuestConditionDialog::Create() {
  QuestConditionDialog::Create();
  ok_btn()->Hide();
  const QuestDialogParts& parts = dialog_parts();
  complete_btn_ =
      SupportQuestWalk::AddButton(*this, parts, "complete_btn", [this] { onCompleteBtnClick(); });
  get_id_btn_ =
      SupportQuestWalk::AddButton(*this, parts, "get_id_btn", [this] { onGetIdBtnClick(); });
  quest_id_btn_ = SupportQuestWalk::AddButton(*this, parts, "quest_id_btn", nullptr, true);
  get_id_btn_->SetText("Get Id");
}

void SupportQuestConditionDialog::SetCurrentModelposition(int task_count) {
  QuestConditionDialog::SetCurrentModelposition(task_count);
  if (!complete_btn_) return;
  const QuestDialogParts& parts = dialog_parts();
  for (engine::Button* button : {complete_btn_, get_id_btn_, quest_id_btn_})
    SupportQuestWalk::Place(*button, parts);
  quest_id_btn_->SetText(quest_id());
  for (int row = 1; row <= kRows; ++row) SupportQuestWalk::ShowOnly(task_row(row));
}

void SupportQuestConditionDialog::OnOpening() {
  QuestConditionDialog::OnOpening();
  quest_count_ = SupportQuestWalk::SupportNumberOf(quest_id());
  complete_btn_->SetText("Complete " + std::to_string(quest_count_));
  do_complete_ = false;
}

void SupportQuestConditionDialog::OnOpened() {
  // The tutorial and the adviser are not told: the tester's view is no step of their play.
  ScriptBaseDialog::OnOpened();
}

void SupportQuestConditionDialog::onCompleteBtnClick() {
  do_complete_ = true;
  Close();
}

void SupportQuestConditionDialog::onGetIdBtnClick() {
  SupportQuestWalk::CopyQuestId(quest_id());
}

void SupportQuestConditionDialog::OnClosed() {
  // The engine dialog's own close alone: no notices, no record in the save.
  engine::Dialog::OnClosed();
  if (quest_id().empty() || !do_complete_) return;
  auto* preview =
      dynamic_cast<SupportQuestCompleteDialog*>(overlay_->CreateTool(SupportTool::QuestComplete));
  if (!preview) return;
  preview->SetQuestId(quest_id());
  preview->Open();
}

}  // namespace qm
