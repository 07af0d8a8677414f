// `QuestZoom`: the hook of the zoom quest ("StoryLineQuest_ZoomInOut") on one zoom view. Attached
// to the town map's view it counts the map task, attached to a scene's view the scene task (as
// dynamic counts, which a scene takes); once the view has seen a zoom-in and a zoom-out, every
// further zoom-in or zoom-out counts once more until the task is done.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/events.h"
#include "engine/widget.h"

namespace qm {

class QuestZoom {
 public:
  QuestZoom() = default;
  ~QuestZoom() { Unload(); }
  QuestZoom(const QuestZoom&) = delete;
  QuestZoom& operator=(const QuestZoom&) = delete;

  // Attaches for the map task; then, when the scene task counts as done and the screen has a quest
  // container, raises its update notice for the quest.
  void TryAddToSelector(engine::Widget* zoom_view);
  // Attaches for the scene task.
  void TryAddToHO(engine::Widget* zoom_view);
  void onZoomIn();
  void onZoomOut();
  // Stops listening to the view.
  void Unload();

  const std::optional<std::string>& task() const { return task_; }
  bool is_dynamic_condition() const { return is_dynamic_condition_; }

 private:
  // Only while the quest is assigned and open, and once per hook.
  void Attach(engine::Widget* zoom_view, const char* task_id, bool dynamic);
  void CountWhenBothSeen();

  std::optional<std::string> task_;
  std::weak_ptr<engine::Widget> zoom_container_;
  bool is_dynamic_condition_ = false;
  bool zoom_in_ = false;
  bool zoom_out_ = false;
  engine::ListenerId in_listener_ = 0;
  engine::ListenerId out_listener_ = 0;
  engine::Lifetime life_;
};

}  // namespace qm
