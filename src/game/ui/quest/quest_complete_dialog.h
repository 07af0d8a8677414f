// `QuestCompleteDialog` ("quest_complete_dlg"): the town map's dialog of a completed quest: its
// title, giver, completion text, its tasks (all ticked) and its reward row. Its OK (and the close
// button, a tap beside it, the back key) settles the quest: the social post, the reward paid and
// dropped on the map, the cell taken off the column, the quest marked completed, the next quests
// of its chain started, the completion counted for other quests and for the seasonal event.
// Completions that arrive meanwhile wait in the dialog's own quest queue and in the map's dialog
// queue; both survive a restart through the save ({view_state, quest_id_queue}). A quest is paid
// once: a second OK while the dialog closes pays nothing and takes no further quest from the
// queue.
//
// Layout: `quest_complete_dialog_desc` (tablet and phone), each entry with a sub-entry per mode
// (1 to 3 tasks, 4 for a time-limited quest) or, for the rows, per number of tasks.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/quest/quest_dialog_parts.h"
#include "game/ui/quest/task_desc_container.h"

namespace qm {

class QuestContainer;
class RewardContainer;
class SocialWebObject;

class QuestCompleteDialog : public ScriptBaseDialog,
                            public UI::Buildable,
                            public BackKeyOkDialog,
                            public TaskRowOwner {
 public:
  static constexpr const char* kDialogId = "quest_complete_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/quest_complete_dialog_desc";
  static constexpr const char* kQueueKey = "quest_id";
  static constexpr int kOrder = 19;
  static constexpr int kRows = QuestDialogParts::kRows;

  // `container`: the owner (none: a support view's, which opens without being filled).
  static std::shared_ptr<QuestCompleteDialog> Make(QuestContainer* container,
                                                   bool debug_mode = false);

  void SetQuestId(const std::string& quest_id);
  void Initialize();
  virtual void SetCurrentModelposition(int task_count);
  int GetDialogMode(int number_of_tasks) const;
  void onOkBtnClick(bool back_key) override;
  void InstantCompletQuest(const std::string& quest_id);
  std::string PrepareSocialMessage() const;
  void PostSocialWebMessage();
  void socialWebBackUpdate();

  bool StartVariableCorrect() override;
  bool IsStartVariableCorrect(const Value& element) const override;
  std::optional<std::string> StartVariableKey() const override { return std::string(kQueueKey); }
  void Serialize() override;
  bool Deserialize() override;

  // The ids waiting, first to show first.
  std::vector<std::string> QuestQueue() const;

  const std::string& shown_quest_id() const override { return quest_id_; }
  void CloseOwner() override {}
  engine::Screen* OwnerScreen() const override { return GetScreen(); }
  QuestTaskMap OwnerTownMap() const override;
  const std::string& quest_id() const { return quest_id_; }
  TaskDescContainer* task_row(int index) const;
  engine::Label* quest_title_lbl() const { return parts_.title_lbl; }
  engine::Label* quest_desc_lbl() const { return parts_.desc_lbl; }
  engine::Label* quest_giver_lbl() const { return parts_.giver_lbl; }
  engine::Button* ok_btn() const { return parts_.ok_btn; }
  engine::Image* social_web_cover() const { return cover_; }
  SocialWebObject* social_web() const { return social_web_; }
  RewardContainer* reward_cnt() const { return parts_.reward; }

 protected:
  QuestCompleteDialog(std::string id, QuestContainer* container, bool debug_mode);

  void Create() override;
  void onInit() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;
  void OnClosed() override;

  // The layout and the parts built from it, for a dialog that adds to the view.
  const QuestDialogParts& dialog_parts() const { return parts_; }

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool OwnerHasPanel() const;

  QuestContainer* container_;
  bool debug_mode_;
  std::string quest_id_;
  int number_of_tasks_ = 0;
  std::string title_;
  bool settled_ = false;
  QuestDialogParts parts_;
  engine::Image* cover_ = nullptr;
  SocialWebObject* social_web_ = nullptr;
};

}  // namespace qm
