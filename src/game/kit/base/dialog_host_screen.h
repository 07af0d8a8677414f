// What a playing screen offers its dialogs and the rest of the game: the dialog queue, the single
// instances of its dialogs, the notices of dialogs opening and closing, the dialog stack that the
// bank uses and the empty-queue listeners. Callers find it on the current screen with
// dynamic_cast; screens built directly on the engine's screen class do not have it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/delegate.h"

namespace qm::engine {
class Dialog;
class Widget;
}  // namespace qm::engine

namespace qm {

class ScriptBaseDialog;
class SerializableQueue;

class DialogHostScreen {
 public:
  virtual ~DialogHostScreen() = default;

  // The screen's id (its key in the saved queues).
  virtual const std::string& GetScreenId() const = 0;

  virtual SerializableQueue& GetDialogQueue() = 0;
  // True when the queue has no first entry.
  virtual bool IsDialogQueueEmpty() = 0;
  // Runs the registered creator of the id on this screen (which makes the single instance when it
  // is missing), then gives the control of that id, else the screen's field of that name; none
  // when there is neither.
  virtual engine::Widget* GetDialog(std::string_view dialog_id) = 0;
  // The z-order of a dialog on this screen (`DialogsOrder`); 1 when the screen names none.
  virtual int GetDialogOrder(std::string_view dialog_id) const = 0;

  // Every game dialog after it has opened and after it has closed.
  virtual void OnDialogOpened(engine::Dialog& dialog) = 0;
  virtual void OnDialogClosed(engine::Dialog& dialog) = 0;
  // A queued dialog's close left the queue empty (the town map then fires its empty-queue
  // listeners, refreshes its quest panel and starts its custom tutorials).
  virtual void OnDialogQueueEmptied() = 0;
  // After every dialog's close, queued or not, before the dialog writes its record (the town map
  // switches its input back on).
  virtual void UIDisabledManager() = 0;

  // The dialog stack: dialogs closed to make room for another one and reopened after it.
  virtual Delegate<std::shared_ptr<ScriptBaseDialog>>& onOpenDialogPushStack() = 0;
  virtual Delegate<>& onOpenDialogPopStack() = 0;
  // Listeners of the town map's empty dialog queue.
  virtual Delegate<>& onEmptyDialogQueueCallback() = 0;
  void SubscribeToEmptyDialogCallback(const void* owner, std::function<void()> listener) {
    onEmptyDialogQueueCallback().Add(owner, std::move(listener));
  }
  void UnSubscribeFromEmptyDialogCallback(const void* owner) {
    onEmptyDialogQueueCallback().Remove(owner);
  }
};

}  // namespace qm
