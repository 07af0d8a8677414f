// The tester's preview of a quest's completion.
#include "game/top/support/support_quest_complete_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "game/common/support/support_values.h"
#include "game/kit/utils/ui.h"
#include "game/rules/support/support_quests.h"
#include "game/top/support/support_owner.h"
#include "game/top/support/support_quest_condition_dialog.h"
#include "game/top/support/support_quest_walk_buttons.h"
#include "game/ui/social/social_web_object.h"

namespace qm {

namespace {

constexpr const char* kClickSound = "all_button_click_snd";

}  // namespace

std::shared_ptr<SupportQuestCompleteDialog> SupportQuestCompleteDialog::Make(
    SupportOwner& overlay) {
  return engine::MakeDialog<SupportQuestCompleteDialog>(std::string(kDialogId), &overlay);
}

SupportQuestCompleteDialog::SupportQuestCompleteDialog(std::string id, SupportOwner* overlay)
    : QuestCompleteDialog(std::move(id), nullptr, true), overlay_(overlay) {
  Assert(overlay != nullptr);
  SetDoSerialize(false);
  // Opens at once over whatever is open, never through the screen's queue.
  SetQueueProcess(false);
  SetBackButtonClose(true);
}

void SupportQuestCompleteDialog::Create() {
  QuestCompleteDialog::Create();
  ok_btn()->Hide();
  auto holder = engine::Make<engine::Widget>(kHolderId);
  holder->SetMouseTransparent(true);
  holder_ = Attach(holder);
  SetField(kHolderId, holder);
  const QuestDialogParts& parts = dialog_parts();
  next_btn_ =
      SupportQuestWalk::AddButton(*holder_, parts, "next_btn", [this] { onNextBtnClick(); });
  get_id_btn_ =
      SupportQuestWalk::AddButton(*holder_, parts, "get_id_btn", [this] { onGetIdBtnClick(); });
  quest_id_btn_ = SupportQuestWalk::AddButton(*holder_, parts, "quest_id_btn", nullptr, true);
  get_id_btn_->SetText("Get Id");
  // The buttons are reached from the dialog as from the holder.
  for (engine::Button* button : {next_btn_, get_id_btn_, quest_id_btn_})
    SetField(button->id(), button->shared_from_this());
}

void SupportQuestCompleteDialog::SetQuestId(const std::string& quest_id) {
  Assert(!quest_id.empty());
  SetStartVariable(Value(kQueueKey), Value(Table::List({Value(quest_id)})));
}

std::optional<std::string> SupportQuestCompleteDialog::HeldQuest() const {
  const Value first = TopStartVariable(Value(kQueueKey));
  if (!first.IsString() || first.AsString().empty()) return std::nullopt;
  return first.AsString();
}

void SupportQuestCompleteDialog::OnOpening() {
  // The base stops after its sound and its opening notice: there is no quest column here.
  QuestCompleteDialog::OnOpening();
  do_show_next_ = false;
  next_quest_id_.clear();
  if (!HeldQuest()) return;
  Initialize();
  quest_index_ = SupportQuestWalk::SupportNumberOf(quest_id());
  social_web()->Show();
  social_web()->initialize();
  socialWebBackUpdate();
  next_btn_->SetText("Quest #" + std::to_string(quest_index_) + "\n Next");
}

void SupportQuestCompleteDialog::SetCurrentModelposition(int task_count) {
  holder_->SetPosition(0, 0);
  QuestCompleteDialog::SetCurrentModelposition(task_count);
  // The base moved the dialog, holder and all, by the wide-screen offset; the buttons stand at
  // their variant from the origin and the holder then takes the same offset.
  holder_->SetPosition(0, 0);
  const QuestDialogParts& parts = dialog_parts();
  for (engine::Button* button : {next_btn_, get_id_btn_, quest_id_btn_})
    SupportQuestWalk::Place(*button, parts);
  quest_id_btn_->SetText(quest_id());
  for (int row = 1; row <= kRows; ++row) SupportQuestWalk::ShowOnly(task_row(row));
  const engine::Point offset = UI::GetAlignmentOffset(parts.desc);
  holder_->Move(offset.x, offset.y);
}

std::optional<std::string> SupportQuestCompleteDialog::NextQuestOfWalk(long long shown_index) {
  const std::string& mode = Support::QuestViewMode();
  if (mode == Support::QuestView::VERSION) return SupportQuests::getQuestIdFromVersionList();
  if (mode == Support::QuestView::SUPPORT_TYPE)
    return SupportQuests::getQuestIdFromSupportTypeList();
  return SupportQuests::getQuestIdBySupportIndex(static_cast<double>(shown_index + 1));
}

void SupportQuestCompleteDialog::onNextBtnClick() {
  // One step a preview: a second tap while it closes takes no further quest from a list.
  if (IsClosed() || GetViewState() == engine::ViewState::Closing) return;
  engine::PlaySound(kClickSound);
  // Chosen at once, before the preview has finished closing.
  if (const std::optional<std::string> shown = HeldQuest()) {
    Support::ViewedQuests()->Set(*shown, 1);
    if (std::optional<std::string> next = NextQuestOfWalk(quest_index_)) {
      SetStartVariable(Value(kQueueKey), Value(Table::New()));
      next_quest_id_ = *next;
      do_show_next_ = true;
    }
  }
  Close();
}

void SupportQuestCompleteDialog::onGetIdBtnClick() {
  SupportQuestWalk::CopyQuestId(quest_id());
}

void SupportQuestCompleteDialog::OnClosing() {
  // The tutorial is not told: the preview's close settles no quest of its play.
  ScriptBaseDialog::OnClosing();
}

void SupportQuestCompleteDialog::OnClosed() {
  QuestCompleteDialog::OnClosed();
  if (!do_show_next_) return;
  do_show_next_ = false;
  auto* condition =
      dynamic_cast<SupportQuestConditionDialog*>(overlay_->CreateTool(SupportTool::QuestCondition));
  if (!condition) return;
  condition->SetQuestId(next_quest_id_);
  condition->Open();
}

}  // namespace qm
