// The dialog queue of a playing screen: dialogs that open through it show one at a time in queue
// order, and the waiting ones with their records are written into the save (`queue`[screen id],
// entries {id}) so that they appear again after a restart. One dialog may stand in it several
// times, once per request waiting for it.
#pragma once

#include <memory>
#include <vector>

#include "core/queue.h"
#include "core/value.h"

namespace qm {

class DialogHostScreen;
class ScriptBaseDialog;

using DialogPtr = std::shared_ptr<ScriptBaseDialog>;

class SerializableQueue : public Queue<DialogPtr> {
 public:
  // The queue of `owner` (the screen whose saved list it writes and whose dialogs it rebuilds);
  // without an owner the current screen serves.
  explicit SerializableQueue(DialogHostScreen* owner = nullptr);

  // Refuse an absent dialog with "\n\nNill value passed.", then as Queue.
  void Insert(DialogPtr item, std::size_t position) override;
  void Push(DialogPtr item) override;

  // The opening rule: nothing when empty or when any dialog of the queue is processing (opening,
  // open or closing); otherwise the front dialog's `Process` opens it.
  void Process();
  // True when a dialog of the queue is processing.
  bool AnyProcessing() const;

  // Writes the queue into the save: the screen's saved list is emptied, every live entry whose
  // dialog serializes is appended (and the dialog writes its record, once per entry), then the
  // held-back entries of the last restore.
  void Serialize();
  // Rebuilds the queue from the save: tops up list dialogs, judges each saved entry, keeps the
  // invalid ones held back, appends the valid ones and opens (or finishes closing) the front one.
  void Deserialize();

  // Saved entries {id} that the last restore did not rebuild, in their saved order.
  const std::vector<TableRef>& HeldBack() const { return invalid_queue_; }

 private:
  DialogHostScreen* Owner() const;

  DialogHostScreen* owner_;
  std::vector<TableRef> invalid_queue_;
};

}  // namespace qm
