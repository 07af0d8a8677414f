// `QuestConditionDialog`: one open quest: its title, the giver's portrait and name, its story, its
// hint, a row per task with its progress and buttons, the reward row, a countdown for a
// time-limited quest and the player's coins and stamps. It opens at once over the map (never
// through the dialog queue); the quest container makes one and reuses it for every quest:
// `SetQuestId`, then `Open`. It keeps nothing between runs.
//
// It lays itself out in one of four modes: 1 to 3 for the quest's number of tasks, 4 for a quest
// with a time limit; the task rows, the money panel and the font tests follow the number of tasks.
// Layout: `quest_dialog_desc` (tablet and phone), each entry with a sub-entry per mode or count.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/delegate.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/timer.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/quest/quest_dialog_parts.h"
#include "game/ui/quest/task_desc_container.h"

namespace qm {

class MoneyUIContainer;
class QuestContainer;
class QuestDialogHint;
class QuestGiverContainer;
class RewardContainer;

class QuestConditionDialog : public ScriptBaseDialog,
                             public UI::Buildable,
                             public BackKeyCancelDialog,
                             public TaskRowOwner {
 public:
  static constexpr const char* kDialogId = "quest_condition_dlg";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/dialogs/desc/quest_dialog_desc";
  static constexpr double kTimerUpdateTime = 1000;
  static constexpr int kOrder = 19;
  static constexpr int kRows = QuestDialogParts::kRows;

  // The container's dialog (none: a support view's).
  static std::shared_ptr<QuestConditionDialog> Make(QuestContainer* container);

  void SetQuestId(const std::string& quest_id);
  virtual void SetCurrentModelposition(int task_count);
  int GetDialogMode(int task_count) const;
  void UpdateHints();
  void UpdateOkButton();
  void onOkBtnClick(bool back_key);
  void OnCancelBtnClick(bool back_key) override;
  void HideQuestDesc(bool hide);
  void onQuestCheckModeRaised(const std::string& quest_id, int task_index);
  void onMoneyBuyBtnClick();
  void UpdateTimerLabel();
  double GetQuestTimeLeftValue() const;
  void OnTimerElapsed();
  void SupportCompleteQuest();

  // Raised with (quest id, task index) when a task row's location button is tapped.
  Delegate<std::string, int> onQuestCheckMode;

  const std::string& shown_quest_id() const override { return quest_id_; }
  void CloseOwner() override { Close(); }
  engine::Screen* OwnerScreen() const override { return GetScreen(); }
  QuestTaskMap OwnerTownMap() const override;
  const std::string& quest_id() const { return quest_id_; }
  int number_of_tasks() const { return number_of_tasks_; }
  TaskDescContainer* task_row(int index) const;
  engine::Label* quest_title_lbl() const { return parts_.title_lbl; }
  engine::Label* quest_giver_lbl() const { return parts_.giver_lbl; }
  engine::Label* quest_desc_lbl() const { return parts_.desc_lbl; }
  engine::Label* timer_lbl() const { return timer_lbl_; }
  engine::Button* ok_btn() const { return parts_.ok_btn; }
  engine::Button* cancel_btn() const { return parts_.cancel_btn; }
  engine::Button* support_complete_quest_btn() const { return support_btn_; }
  QuestDialogHint* quest_hint() const { return hint_; }
  QuestGiverContainer* quest_giver_cnt() const { return parts_.giver; }
  RewardContainer* reward_cnt() const { return parts_.reward; }
  MoneyUIContainer* money_cnt() const { return money_; }
  QuestContainer* container() const { return container_; }

 protected:
  QuestConditionDialog(std::string id, QuestContainer* container);

  void Create() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;
  void OnClosed() override;

  // The layout and the parts built from it, for a dialog that adds to the view.
  const QuestDialogParts& dialog_parts() const { return parts_; }

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void ConvertPosition(double dx);
  void setSpecificQuestDescFont();
  void SetSpecificQuestTitleFont();
  void closeAllContainers();
  void AdviserAction(const char* action);

  QuestContainer* container_;
  std::string quest_id_;
  int number_of_tasks_ = 0;
  QuestDialogParts parts_;
  QuestDialogHint* hint_ = nullptr;
  engine::Button* support_btn_ = nullptr;
  engine::Label* timer_lbl_ = nullptr;
  engine::Timer* timer_ = nullptr;
  MoneyUIContainer* money_ = nullptr;
};

}  // namespace qm
