// The zoom quest's hook.
#include "game/ui/quest/quest_zoom.h"

#include "engine/zoom_view.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/managers/quest_host.h"
#include "game/rules/managers/quest_manager.h"

namespace qm {

// Ties one zoom view to one quest task: a TryAdd call picks the task, Attach stores it and
// subscribes, and both event handlers feed one shared check that raises the counter. The stored
// task doubles as the mark of an attached hook, and Unload leaves it set, so a hook that was
// unloaded does not attach again.
void QuestZoom::Attach(engine::Widget* zoom_view, const char* task_id, bool dynamic) {
  if (!zoom_view || task_) return;
  if (!User::IsQuestAssigned(QuestManager::kZoomQuest) ||
      User::IsQuestCompleted(QuestManager::kZoomQuest))
    return;
  task_ = task_id;
  is_dynamic_condition_ = dynamic;
  zoom_container_ = zoom_view->shared_from_this();
  in_listener_ = zoom_view->AddListener(
      engine::kEventZoomIn, [this](const engine::Event&) { onZoomIn(); }, &life_);
  out_listener_ = zoom_view->AddListener(
      engine::kEventZoomOut, [this](const engine::Event&) { onZoomOut(); }, &life_);
}

void QuestZoom::TryAddToSelector(engine::Widget* zoom_view) {
  Attach(zoom_view, QuestManager::kZoomMapTask, false);
  if (User::IsQuestTaskCompleted(QuestManager::kZoomQuest, QuestManager::kZoomSceneTask))
    QuestManager::GetDelegates().onQuestUpdated(QuestManager::kZoomQuest);
}

void QuestZoom::TryAddToHO(engine::Widget* zoom_view) {
  Attach(zoom_view, QuestManager::kZoomSceneTask, true);
}

void QuestZoom::onZoomIn() {
  zoom_in_ = true;
  CountWhenBothSeen();
}

void QuestZoom::onZoomOut() {
  zoom_out_ = true;
  CountWhenBothSeen();
}

// Neither flag is cleared, so the event that completes the pair counts too: in, in, out, in makes
// 0, 0, 1 and 2 calls in total.
void QuestZoom::CountWhenBothSeen() {
  if (task_ && zoom_in_ && zoom_out_)
    QuestManager::IncreaseTaskCounter(QuestManager::kZoomQuest, *task_, is_dynamic_condition_);
}

void QuestZoom::Unload() {
  // A view already destroyed locks to null and has nothing to remove; so does a second call, such
  // as the destructor's after an explicit one.
  if (std::shared_ptr<engine::Widget> view = zoom_container_.lock()) {
    view->RemoveListener(in_listener_);
    view->RemoveListener(out_listener_);
  }
  zoom_container_.reset();
}

}  // namespace qm
