// The quest layer of the town map.
#include "game/ui/quest/quest_container.h"
#include "game/ui/tutorial/adviser_builders.h"

#include "core/error.h"
#include "engine/field_path.h"
#include "engine/screen.h"
#include "game/data/balance/balance_quests.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/kit/base/script_base_screen.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/ui/quest/quest_check_mode_dialog.h"
#include "game/ui/quest/quest_complete_dialog.h"
#include "game/ui/quest/quest_condition_dialog.h"
#include "game/ui/quest/quest_item.h"
#include "game/ui/quest/quests_panel.h"

namespace qm {

namespace {

// The tutorial's first and second story quests.
constexpr const char* kFirstQuest = "StoryLineQuest_FoundKey";
constexpr const char* kSecondQuest = "StoryLineQuest_FoundWallet";

// The quest the showcases show: two tasks, a giver, a hint and a reward.
constexpr const char* kShowcaseQuest = "StoryLineQuest_StationMaster";

// The town map's quest column, with the showcase quest given; none elsewhere.
QuestContainer* ShowcaseColumn(engine::Screen& screen) {
  // A container made without a map zoom has an empty task map, so it is passed over here and the
  // showcase does nothing.
  auto* column = screen.GetField<QuestContainer>(QuestContainer::kId);
  if (!column || !column->task_map().quests) return nullptr;
  if (!User::IsQuestAssigned(kShowcaseQuest)) QuestManager::Assign(kShowcaseQuest);
  // Checked again after Assign, because the call may leave the quest unassigned; the dialogs are
  // then not opened.
  return User::IsQuestAssigned(kShowcaseQuest) ? column : nullptr;
}

}  // namespace

void QuestContainer::RegisterShowcases() {
  using DialogCreationLinks::ShowcaseScreen;
  DialogCreationLinks::AddShowcase(QuestConditionDialog::kDialogId, ShowcaseScreen::TownMap,
                                   [](engine::Screen& screen) {
                                     if (QuestContainer* column = ShowcaseColumn(screen))
                                       column->OpenQuestConditionDialog(kShowcaseQuest);
                                   });
  DialogCreationLinks::AddShowcase(
      QuestCompleteDialog::kDialogId, ShowcaseScreen::TownMap, [](engine::Screen& screen) {
        if (QuestContainer* column = ShowcaseColumn(screen)) {
          QuestCompleteDialog* dialog = column->createQuestCompleteDialog();
          dialog->SetQuestId(kShowcaseQuest);
          dialog->Open();
        }
      });
  QuestCheckModeDialog::RegisterShowcase();
}

// zoom, dialog_opened and drops may be null. Without zoom the task map stays empty, without drops
// no reward is thrown into the scene, and a missing delegate is replaced by the container's own,
// so that dialog_opened_ can be dereferenced without a test.
QuestContainer::QuestContainer(ScriptBaseScreen* screen, MapZoom* zoom, Delegate<>* dialog_opened,
                               ItemInSceneTarget* drops)
    : engine::Widget(kId),
      scene_(screen),
      map_(zoom ? QuestTaskMap{this, zoom} : QuestTaskMap{}),
      dialog_opened_(dialog_opened ? dialog_opened : &no_dialog_opened_),
      drops_(drops) {}

// Builds the container in two steps: the object first, then its children, since the panel needs a
// pointer to the finished container. The dialogs are left out and made on first use. screen is
// required, because the completion dialog is added to it.
std::shared_ptr<QuestContainer> QuestContainer::Make(ScriptBaseScreen* screen, MapZoom* zoom,
                                                     Delegate<>* dialog_opened,
                                                     ItemInSceneTarget* drops) {
  Assert(screen != nullptr);
  auto container = engine::detail::MakeUnbuilt<QuestContainer>(screen, zoom, dialog_opened, drops);
  container->AddOwnHandlers();
  auto back = engine::Make<engine::Button>("back_btn");
  container->back_btn_ = container->Attach(back);
  container->SetField("back_btn", back);
  std::shared_ptr<QuestsPanel> panel = QuestsPanel::Make(container.get());
  container->panel_ = container->Attach(panel);
  container->SetField("quest_pnl", panel);
  return container;
}

// Takes each handler off before adding it, so repeated calls leave one registration. Make and
// Initialize both call this; with a second registration, one assign notice would put the same
// quest id in the panel's queue twice.
void QuestContainer::AddOwnHandlers() {
  notices_.onQuestItemClickCallback.Remove(this, &QuestContainer::onQuestItemClick);
  notices_.onQuestAssignCallback.Remove(this, &QuestContainer::onQuestAssign);
  notices_.onQuestRemoveCallback.Remove(this, &QuestContainer::onQuestRemove);
  notices_.onQuestCompletedCallback.Remove(this, &QuestContainer::onQuestCompleted);
  notices_.onQuestUpdateCallback.Remove(this, &QuestContainer::onQuestTaskUpdated);
  notices_.onQuestItemClickCallback.Add(this, &QuestContainer::onQuestItemClick);
  notices_.onQuestAssignCallback.Add(this, &QuestContainer::onQuestAssign);
  notices_.onQuestRemoveCallback.Add(this, &QuestContainer::onQuestRemove);
  notices_.onQuestCompletedCallback.Add(this, &QuestContainer::onQuestCompleted);
  notices_.onQuestUpdateCallback.Add(this, &QuestContainer::onQuestTaskUpdated);
}

// ---------------------------------------------------------------- the map's calls

void QuestContainer::Initialize() {
  // The fade-out's clean-up took the handlers off; a new entry to the map has them again.
  AddOwnHandlers();
  panel_->Initialize();
}

void QuestContainer::Deserialize() {
  panel_->Deserialize();
  // Made in advance, so the dialog is already there when the first quest is completed.
  createQuestCompleteDialog();
}

void QuestContainer::Serialize() {
  panel_->Serialize();
}

// Last step of the assign, update, remove and completed handlers. They fill the queue and set the
// process state beforehand, so the panel finds both in place when it reacts.
void QuestContainer::onChangeQuestItem() {
  panel_->onChangeQuestPanel();
}

// RemoveAll clears the callbacks for all listeners, not just for this container. Initialize puts
// the container's own handlers back.
void QuestContainer::RemoveAllDelegate() {
  panel_->onChangeQuestsPanelState.RemoveAll();
  notices_.onQuestItemClickCallback.RemoveAll();
  notices_.onQuestRemoveCallback.RemoveAll();
  notices_.onQuestCompletedCallback.RemoveAll();
  notices_.onQuestUpdateCallback.RemoveAll();
}

// Takes the children out of the tree and forgets them. panel_ is a plain pointer, so it is set to
// null to keep later calls from reaching a detached panel. The notices are cleared as well,
// because their handlers use panel_ without testing it. Either dialog may be missing if it was
// never needed.
void QuestContainer::Unload() {
  if (panel_) panel_->Detach();
  panel_ = nullptr;
  if (complete_dlg_) complete_dlg_->Detach();
  if (condition_dlg_) condition_dlg_->Detach();
  complete_dlg_.reset();
  condition_dlg_.reset();
  notices_.onQuestItemClickCallback.RemoveAll();
  notices_.onQuestAssignCallback.RemoveAll();
  notices_.onQuestRemoveCallback.RemoveAll();
  notices_.onQuestCompletedCallback.RemoveAll();
  notices_.onQuestUpdateCallback.RemoveAll();
}

// Needs a live panel, unlike ShowQuestRow, which quietly does nothing after Unload.
void QuestContainer::ScrollQuestPanelToQuest(const std::string& quest_id) {
  Assert(!quest_id.empty());
  panel_->ScrollToQuest(quest_id);
}

void QuestContainer::ShowQuestRow(const std::string& quest_id) {
  Assert(!quest_id.empty());
  if (panel_) panel_->ShowQuestRow(quest_id);
}

// onQuestGiven is raised whatever the panel answers, even with no panel at all. Use
// AssignToQuestPanel to learn whether the panel accepted the quest and to leave onQuestGiven
// alone.
void QuestContainer::AssignQuest(const std::string& quest_id) {
  if (panel_) panel_->Assign(quest_id);
  onQuestGiven(quest_id);
}

bool QuestContainer::AssignToQuestPanel(const std::string& quest_id) {
  return panel_ && panel_->Assign(quest_id);
}

void QuestContainer::InstantCompleteQuest(const std::string& quest_id) {
  createQuestCompleteDialog()->InstantCompletQuest(quest_id);
}

void QuestContainer::DropQuestReward(double energy, double coins, double stamps, double experience,
                                     const TableRef& items) {
  if (drops_) drops_->AddItemInScene(energy, coins, stamps, experience, items);
}

// The result tells whether a dialog exists, not whether it was open. With make false and no dialog
// made so far it returns false; with make true the dialog is created if needed, closed, and the
// result is true.
bool QuestContainer::CloseQuestConditionDialog(bool make) {
  QuestConditionDialog* dialog = make ? createQuestConditionDialog() : condition_dlg_.get();
  if (!dialog) return false;
  dialog->Close();
  return true;
}

Delegate<>& QuestContainer::dialog_opened_delegate() {
  return *dialog_opened_;
}

// The first story quest goes through AssignQuest and so raises onQuestGiven; the remaining groups
// are left to QuestManager, after it.
void QuestContainer::AddQuest() {
  AssignQuest(kFirstQuest);
  QuestManager::AssignForbiddenQuests();
  QuestManager::AssignQuestsFromUpdate();
  QuestManager::AssignMarketingQuestsAfterUpdate();
  QuestManager::AssignQuestsByLevelUpFromUpdate();
}

void QuestContainer::AddSecondQuest() {
  AssignQuest(kSecondQuest);
}

void QuestContainer::StopQuestHand(const std::string& quest_id) {
  if (QuestItem* cell = panel_ ? panel_->GetCell(quest_id) : nullptr) cell->StopHandAnimation();
}

// A quest can have a row in the panel without a cell to draw it. The state then goes to the row by
// id, so it is not lost while no cell exists.
void QuestContainer::SetQuestOnPanel(const std::string& quest_id) {
  if (QuestItem* cell = panel_ ? panel_->GetCell(quest_id) : nullptr)
    cell->SetState(QuestItem::States::OnPanel);
  else if (panel_)
    panel_->SetRowState(quest_id, QuestItem::States::OnPanel);
}

bool QuestContainer::IsQuestCompleteDialogOpen() const {
  return complete_dlg_ && complete_dlg_->IsOpen();
}

void QuestContainer::PressQuestCompleteOk() {
  if (complete_dlg_) complete_dlg_->onOkBtnClick(false);
}

// Asks for the row, not the cell, so a quest counts even while it has no cell.
bool QuestContainer::HasQuestCell(std::string_view quest_id) const {
  return panel_ && panel_->GetRow(quest_id) != nullptr;
}

// ---------------------------------------------------------------- the dialogs

QuestConditionDialog* QuestContainer::createQuestConditionDialog() {
  if (!condition_dlg_) {
    condition_dlg_ = QuestConditionDialog::Make(this);
    condition_dlg_->onQuestCheckMode.Add(this, [this](const std::string& quest_id, int index) {
      onQuestCheckMode(quest_id, index);
    });
    condition_dlg_->AttachTo(*this);
  }
  return condition_dlg_.get();
}

// Also made once, but this dialog is registered with the scene as a control before it is attached
// here.
QuestCompleteDialog* QuestContainer::createQuestCompleteDialog() {
  if (!complete_dlg_) {
    complete_dlg_ = QuestCompleteDialog::Make(this);
    scene_->AddControl(complete_dlg_);
    complete_dlg_->AttachTo(*this);
  }
  return complete_dlg_.get();
}

void QuestContainer::OpenQuestConditionDialog(const std::string& quest_id) {
  QuestConditionDialog* dialog = createQuestConditionDialog();
  // The quest is set before opening, because the dialog's opening steps read its id for the hint,
  // the timer and the adviser.
  dialog->SetQuestId(quest_id);
  dialog->Open();
}

// ---------------------------------------------------------------- the notices' handlers

void QuestContainer::onQuestItemClick(const std::string& quest_id) {
  Assert(!quest_id.empty());
  OpenQuestConditionDialog(quest_id);
}

// Queues the quest and asks the panel for an update. A removal in progress keeps its state, so the
// new quest waits in the queue until the panel gets to it. onQuestTaskUpdated follows the same
// rule with its own queue.
void QuestContainer::onQuestAssign(const std::string& quest_id) {
  panel_->add_quests_queue().push_back(quest_id);
  if (panel_->getProcessState() != QuestsPanel::ProcessState::Removal)
    panel_->SetProcessState(QuestsPanel::ProcessState::Update);
  onChangeQuestItem();
}

void QuestContainer::onQuestTaskUpdated(const std::string& quest_id) {
  panel_->update_quests_queue().push_back(quest_id);
  if (panel_->getProcessState() != QuestsPanel::ProcessState::Removal)
    panel_->SetProcessState(QuestsPanel::ProcessState::Update);
  onChangeQuestItem();
}

void QuestContainer::onQuestRemove(const std::string& quest_id) {
  Assert(!quest_id.empty());
  // A quest that is not in the panel has nothing to remove, so it is not queued.
  if (!User::IsQuestInPanel(quest_id)) return;
  panel_->remove_quests_queue().push_back(quest_id);
  // Removal starts only from the idle state. If the panel is in Update, the id just waits in the
  // queue and the state stays Update.
  if (panel_->getProcessState() == QuestsPanel::ProcessState::None)
    panel_->SetProcessState(QuestsPanel::ProcessState::Removal);
  onChangeQuestItem();
}

// Closes the condition dialog before the completion dialog opens, so the two do not overlap. The
// condition dialog is not created for this; the completion dialog is, if needed.
void QuestContainer::onQuestCompleted(const std::string& quest_id) {
  if (panel_->getProcessState() == QuestsPanel::ProcessState::None)
    panel_->SetProcessState(QuestsPanel::ProcessState::Removal);
  if (condition_dlg_) condition_dlg_->Close();
  QuestCompleteDialog* dialog = createQuestCompleteDialog();
  dialog->SetQuestId(quest_id);
  dialog->Open();
  onChangeQuestItem();
}

// ---------------------------------------------------------------- the way to a task

void QuestContainer::onQuestCheckMode(const std::string& quest_id, int task_index) {
  // Kept in members because the way to the task may continue later: the check-mode dialog calls
  // onShowPosition, which has no arguments and reads the task from here.
  quest_id_ = quest_id;
  task_index_ = task_index;
  // If the location is in the wrong mode, running advice is ended and the player sees the
  // check-mode dialog first. Otherwise the advice for the task starts at once.
  if (QuestCheckMode()) {
    Adviser::finishAdvice();
    QuestCheckModeDialog::OpenInstance(scene_, quest_id, task_index, [this] { onShowPosition(); });
  } else {
    ActivateAdviceForTask();
  }
}

// True when a RESEARCH task asks for a regime or mode that its location is not in now. Other task
// types, a task without a location, a location without a mastering level and one that is not open
// give false, and the player goes straight to the advice.
bool QuestContainer::QuestCheckMode() const {
  if (!quest_id_ || !task_index_) return false;
  const std::optional<std::string> task_id = QuestsAccess::GetTaskId(*quest_id_, task_index_);
  if (!task_id || Balance::GetQuestTaskType(*quest_id_, *task_id) != QuestType::RESEARCH)
    return false;
  const std::optional<std::string> location =
      Balance::GetQuestTaskConditionLocationId(*quest_id_, *task_id);
  if (!location || !User::GetMasteringLvlValue(*location)) return false;
  const std::optional<int64_t> regime =
      Balance::GetQuestTaskConditionHORegime(*quest_id_, *task_id);
  const Balance::Ref modes = Balance::GetQuestTaskConditionHOMode(*quest_id_, *task_id);
  bool wrong = false;
  // A required regime takes precedence, and the list of modes is read only without one. With
  // neither, wrong stays false. For example, a task with a regime and a mode list is judged by the
  // regime alone.
  if (regime) {
    wrong = !User::IsCurrentHORegimeActive(*location, static_cast<int>(*regime));
  } else if (!modes.IsNil()) {
    std::vector<int> required;
    // Entries that are not integers are skipped, so a list of 2, "x" and 5 becomes 2 and 5.
    for (const Balance::Ref& mode : modes.List())
      if (std::optional<int64_t> m = mode.Int()) required.push_back(static_cast<int>(*m));
    wrong = !User::MatchingHOModeTable(required,
                                       User::GetCurrentScreenHORegimeAndMode(*location).modes);
  }
  if (User::GetLocationState(*location) != LocationLockState::OPEN) return false;
  return wrong;
}

void QuestContainer::onShowPosition() {
  ActivateAdviceForTask();
}

// Does nothing until a task has been chosen. After that the task must exist in the quest's data,
// otherwise the assert fails; value_or keeps the message buildable when the id itself is missing.
void QuestContainer::ActivateAdviceForTask() {
  if (!quest_id_ || !task_index_) return;
  const std::optional<std::string> task_id = QuestsAccess::GetTaskId(*quest_id_, task_index_);
  Assert(task_id && QuestManager::GetQuestTaskData(*quest_id_, *task_id),
         "Quest " + *quest_id_ + "." + task_id.value_or("") + " for advice not found");
  Adviser::activateAdviceForQuest(*quest_id_, *task_id);
}

// Gives an empty place when the panel is gone or the quest has no cell at the moment.
ControlPlace QuestContainer::QuestButtonPlace(const std::string& quest_id) const {
  QuestItem* cell = panel_ ? panel_->GetCell(quest_id) : nullptr;
  return cell ? cell->ButtonPlace() : ControlPlace();
}

// Finds a control by its field path inside one of the two dialogs. The dialog must have been made
// already, as this method does not create it. An empty name merely checks for the dialog and
// returns an empty place.
ControlPlace QuestContainer::QuestDialogPlace(MapQuestColumn::Dialog dialog,
                                              std::string_view name) {
  const bool condition = dialog == MapQuestColumn::Dialog::Condition;
  const char* dialog_name = condition ? "quest_condition_dlg" : "quest_complete_dlg";
  engine::Widget* owner = condition ? static_cast<engine::Widget*>(condition_dlg_.get())
                                    : static_cast<engine::Widget*>(complete_dlg_.get());
  ControlPlace::Required(owner, "The quest column", dialog_name);
  if (name.empty()) return {};
  engine::Widget* control = nullptr;
  // In the condition dialog the first task's row is searched before the dialog itself, so a name
  // found in both refers to the row's control. The dialog is the fallback.
  if (condition)
    if (engine::Widget* task = owner->GetField("task_01_cnt"))
      control = engine::ResolveFieldPath(task, name);
  if (!control) control = engine::ResolveFieldPath(owner, name);
  return ControlPlace::Required(control, std::string("The quest column's ") + dialog_name, name);
}

// Returns the new visibility: true after showing the button, false after hiding it. It is also
// false when the condition dialog has not been made yet, in which case nothing changes.
bool QuestContainer::ToggleQuestCompleteButton() {
  engine::Button* button = condition_dlg_ ? condition_dlg_->support_complete_quest_btn() : nullptr;
  if (!button) return false;
  button->SetVisible(!button->IsVisible());
  return button->IsVisible();
}

}  // namespace qm
