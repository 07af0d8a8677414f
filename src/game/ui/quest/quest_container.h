// `QuestContainer`: the quest layer of the town map (`quests_cnt`). It owns the quest column, the
// condition dialog and the complete dialog (both made on first use and kept for the map's life)
// and the five notices through which the quest engine, the dialogs and the cells report: a cell
// tapped, a quest assigned, one to remove, one completed, one advanced. It turns the notices into
// the column's queued work and opens the dialogs, routes a task row's request for a task's place
// (the check-mode dialog or the adviser's hint) and passes the map's restore and save calls on to
// the column. It is the column the quest engine is handed (`QuestHost`); on the town map it is
// the map's quest column slice too, and its cells' verbs for the tutorial and the support mode's
// complete button (`QuestColumnTester`) are its own.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/delegate.h"
#include "engine/button.h"
#include "engine/widget.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/rules/managers/quest_host.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class QuestCompleteDialog;
class QuestConditionDialog;
class QuestsPanel;
class ScriptBaseScreen;

class QuestContainer : public engine::Widget,
                       public MapQuestColumn,
                       public QuestColumnTester,
                       public QuestHost {
 public:
  static constexpr const char* kId = "quests_cnt";

  // Builds the container of the screen: its notices with their handlers, the tap-blocking button
  // and the column. On the town map (`zoom` given) its dialogs' task buttons are handed the
  // container itself and the map's zoom, and `dialog_opened` is the map's notice of any dialog
  // opened on it. A paid quest's reward drops onto `drops` (none: nowhere).
  static std::shared_ptr<QuestContainer> Make(ScriptBaseScreen* screen, MapZoom* zoom = nullptr,
                                              Delegate<>* dialog_opened = nullptr,
                                              ItemInSceneTarget* drops = nullptr);
  // The layout check's openings of the quest dialogs on the town map, with a quest given to the
  // player for them.
  static void RegisterShowcases();

  QuestNotices& notices() { return notices_; }

  // ---- what the quest engine asks of the column
  QuestNotices& GetQuestNotices() override { return notices_; }
  bool AssignToQuestPanel(const std::string& quest_id) override;
  void InstantCompleteQuest(const std::string& quest_id) override;
  void DropQuestReward(double energy, double coins, double stamps, double experience,
                       const TableRef& items) override;

  void Initialize();
  void Deserialize();
  void Serialize();
  void onChangeQuestItem();
  QuestConditionDialog* createQuestConditionDialog();
  QuestCompleteDialog* createQuestCompleteDialog();

  // ---- the map's quest column slice
  // Gives the quest through the column, then raises onQuestGiven (whether or not it was given).
  void AssignQuest(const std::string& quest_id) override;
  void ScrollQuestPanelToQuest(const std::string& quest_id) override;
  void ShowQuestRow(const std::string& quest_id) override;
  // Opens the condition dialog for the quest, made when missing.
  void OpenQuestConditionDialog(const std::string& quest_id) override;
  bool CloseQuestConditionDialog(bool make) override;
  Delegate<>& dialog_opened_delegate() override;
  ControlPlace QuestButtonPlace(const std::string& quest_id) const override;
  ControlPlace QuestDialogPlace(MapQuestColumn::Dialog dialog, std::string_view name) override;
  bool ToggleQuestCompleteButton() override;
  // After each AssignQuest, the quest's id: the map's diary button and zoom quest follow it.
  Delegate<std::string> onQuestGiven;

  // ---- the verbs of the tutorial on the column
  void AddQuest() override;
  void AddSecondQuest() override;
  // The quest's cell, when built: its pointing hand stops; it stands on the panel.
  void StopQuestHand(const std::string& quest_id) override;
  void SetQuestOnPanel(const std::string& quest_id) override;
  // The complete dialog: whether it is open; its OK.
  bool IsQuestCompleteDialogOpen() const override;
  void PressQuestCompleteOk() override;

  // The request for a task's place (task index from 1): the check-mode dialog when the task's
  // location is open but set to another regime or mode, else the adviser's hint.
  void onQuestCheckMode(const std::string& quest_id, int task_index);
  bool QuestCheckMode() const;
  void onShowPosition();
  void FocusGain() {}
  void RemoveAllDelegate();
  void Unload();

  // The notices' own handlers.
  void onQuestItemClick(const std::string& quest_id);
  void onQuestAssign(const std::string& quest_id);
  void onQuestTaskUpdated(const std::string& quest_id);
  void onQuestRemove(const std::string& quest_id);
  void onQuestCompleted(const std::string& quest_id);

  // Whether the quest has a row in the column.
  bool HasQuestCell(std::string_view quest_id) const override;

  ScriptBaseScreen* scene() const { return scene_; }
  // The slices of the town map the column stands on (none on another screen).
  const QuestTaskMap& task_map() const { return map_; }
  QuestsPanel* quest_pnl() const { return panel_; }
  QuestConditionDialog* quest_condition_dlg() const { return condition_dlg_.get(); }
  QuestCompleteDialog* quest_complete_dlg() const { return complete_dlg_.get(); }
  engine::Button* back_btn() const { return back_btn_; }
  const std::optional<std::string>& quest_id() const { return quest_id_; }
  std::optional<int> task_index() const { return task_index_; }

 protected:
  // Use Make.
  QuestContainer(ScriptBaseScreen* screen, MapZoom* zoom, Delegate<>* dialog_opened,
                 ItemInSceneTarget* drops);

 private:
  void AddOwnHandlers();
  void ActivateAdviceForTask();

  ScriptBaseScreen* scene_;
  QuestTaskMap map_;
  Delegate<>* dialog_opened_;
  ItemInSceneTarget* drops_;
  // The notice of dialogs opened off the map, which nothing raises.
  Delegate<> no_dialog_opened_;
  QuestNotices notices_;
  engine::Button* back_btn_ = nullptr;
  QuestsPanel* panel_ = nullptr;
  std::shared_ptr<QuestConditionDialog> condition_dlg_;
  std::shared_ptr<QuestCompleteDialog> complete_dlg_;
  std::optional<std::string> quest_id_;
  std::optional<int> task_index_;
};

}  // namespace qm
