// `TaskDescContainer`: one task of a quest as a row of a quest dialog: the task's icon on a small
// frame, its text, its count or a done tick, a location or action button, and a skip button that
// completes a step of the task for coins or stamps. It reads everything from the registry, the
// templates, the save and the balance each time it is filled, and keeps nothing between runs.
//
// Layout: `quest_task_container_desc` (tablet and phone): task_cnt (the row's frame) and, in the
// same frame, `delta_pos` of every child (and `delta_pos_alone` of the button group), with the
// children's sprites and fonts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/delegate.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/rules/managers/quest_records.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

namespace engine {
class Screen;
}

// What a row needs of its dialog: the quest it shows, its closing and the screen it stands on.
class TaskRowOwner {
 public:
  virtual ~TaskRowOwner() = default;
  virtual const std::string& shown_quest_id() const = 0;
  virtual void CloseOwner() = 0;
  // The screen the owner stands on (the one a task button's action is handed), or none.
  virtual engine::Screen* OwnerScreen() const = 0;
  // The slices of the town map the owner stands on, which a task button's action is handed.
  virtual QuestTaskMap OwnerTownMap() const = 0;
};

class TaskDescContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/quest_task_container_desc";
  static constexpr const char* kCountFormat = "%d/%d";

  static std::shared_ptr<TaskDescContainer> Make(const std::string& id, TaskRowOwner* owner);

  void setObjectOffset(double dx, double dy);
  void setRect(double x, double y, double width, double height);
  void SetTaskData(const std::string& quest_id, const std::string& task_id,
                   const QuestTaskRecord* task, int task_index);
  void Update();
  void onTaskPositionBtnClick();
  void onTaskBuyBtnClick();
  // The price and its currency ("premium" or "money").
  static std::pair<double, std::string> GetTaskPrice(const std::string& quest_id,
                                                     const std::string& task_id);
  static bool BuyTask(const std::string& quest_id, const std::string& task_id);
  void processTaskCompletion();

  // Raised with (quest id, task index) by the location button.
  Delegate<std::string, int> onQuestCheckMode;

  const std::string& quest_id() const { return quest_id_; }
  const std::string& task_id() const { return task_id_; }
  int task_index() const { return task_index_; }
  engine::Image* task_img() const { return task_img_; }
  engine::Image* corner_decor() const { return corner_; }
  engine::Label* task_desc_lbl() const { return desc_lbl_; }
  engine::Label* task_condition_lbl() const { return condition_lbl_; }
  engine::Image* task_complete_img() const { return complete_img_; }
  engine::Button* task_position_button() const { return position_btn_; }
  engine::Button* task_buy_button() const { return buy_btn_; }
  engine::Image* stamp_icon() const { return stamp_icon_; }
  engine::Label* price_value_lbl() const { return price_lbl_; }

 protected:
  // Use Make.
  TaskDescContainer(std::string id, TaskRowOwner* owner);

 private:
  struct Child {
    engine::Widget* widget = nullptr;
    engine::Rect offset;
    std::optional<engine::Rect> alone;
    bool follows_object_offset = false;
  };
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  Child& AddChild(engine::Widget* widget, const TableRef& entry, bool follows_object_offset);
  void Place();
  void UpdateCount();
  void OfferSkip(bool offered);
  void UpdatePositionButton();
  void UpdateActionButton();
  void UpdateEventMark();
  double Amount() const;

  TaskRowOwner* owner_;
  TableRef desc_t_;
  engine::Rect rect_;
  engine::Rect base_rect_;
  double dx_ = 0;
  double dy_ = 0;
  std::string quest_id_;
  std::string task_id_;
  int task_index_ = 0;
  QuestTaskRecord task_data_;
  std::vector<Child> children_;
  bool buy_alone_ = false;
  bool position_alone_ = false;
  engine::Image* task_img_ = nullptr;
  engine::Image* corner_ = nullptr;
  engine::Label* desc_lbl_ = nullptr;
  engine::Label* condition_lbl_ = nullptr;
  engine::Image* complete_img_ = nullptr;
  engine::Button* position_btn_ = nullptr;
  engine::Button* buy_btn_ = nullptr;
  engine::Image* stamp_icon_ = nullptr;
  engine::Label* price_lbl_ = nullptr;
  engine::ListenerId position_listener_ = 0;
};

}  // namespace qm
