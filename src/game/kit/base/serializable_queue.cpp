// The dialog queue of a playing screen and its save form.
#include "game/kit/base/serializable_queue.h"

#include <utility>

#include "core/error.h"
#include "engine/screen.h"
#include "engine/view_state.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/profile/user/user_dialog_queue.h"

namespace qm {

namespace {
// Keeps a screen's waiting dialogs in order and carries them over a restart. Insert and Push
// refuse null, so the other methods use entries unchecked. Serialize rewrites the owner's saved
// list and Deserialize refills the queue from it. Entries that a restore judged invalid wait in
// invalid_queue_ between the two, so the next save writes them back instead of losing them.
constexpr const char* kNillValuePassed = "\n\nNill value passed.";
}

SerializableQueue::SerializableQueue(DialogHostScreen* owner) : owner_(owner) {}

DialogHostScreen* SerializableQueue::Owner() const {
  if (owner_) return owner_;
  // A queue made without an owner serves whichever screen shows.
  return dynamic_cast<DialogHostScreen*>(engine::CurrentScreen());
}

void SerializableQueue::Insert(DialogPtr item, std::size_t position) {
  Assert(item != nullptr, kNillValuePassed);
  Queue::Insert(std::move(item), position);
}

void SerializableQueue::Push(DialogPtr item) {
  Assert(item != nullptr, kNillValuePassed);
  Queue::Push(std::move(item));
}

bool SerializableQueue::AnyProcessing() const {
  for (const DialogPtr& dialog : Items())
    if (dialog->IsProcessing()) return true;
  return false;
}

void SerializableQueue::Process() {
  if (Size() == 0 || AnyProcessing()) return;
  DialogPtr front = Items().front();  // kept alive while it opens
  front->Process();
}

void SerializableQueue::Serialize() {
  DialogHostScreen* owner = Owner();
  if (!owner) return;
  const std::string& screen_id = owner->GetScreenId();
  // Emptied first, or each save would append the same entries again. With A, B, A queued and B not
  // serializing, the list becomes A, A, followed by the held-back entries.
  User::ClearScreenQueue(screen_id);
  const std::vector<DialogPtr> items = Items();  // a dialog's record write must not move the list
  for (const DialogPtr& dialog : items) {
    if (!dialog->DoSerialize()) continue;
    User::EnqueueDialog(screen_id, dialog->GetId());
    dialog->Serialize();
  }
  TableRef saved = User::GetSavedScreenQueue(screen_id);
  for (const TableRef& entry : invalid_queue_) saved->Append(entry);
}

void SerializableQueue::Deserialize() {
  DialogHostScreen* owner = Owner();
  if (!owner) return;
  const std::string screen_id = owner->GetScreenId();
  const User::QueuedDialogs dialogs = [owner](const std::string& id) -> User::QueuedDialog* {
    return dynamic_cast<ScriptBaseDialog*>(owner->GetDialog(id));
  };
  // Runs before the check so that entries it adds are judged along with the rest.
  User::UpdateDialogQueue(screen_id, dialogs);
  User::ScreenQueueCheck check = User::GetScreenQueue(screen_id, dialogs);
  invalid_queue_ = std::move(check.stayed);
  for (const TableRef& entry : check.valid) {
    Value id = entry->RawGet("id");
    auto* dialog = dynamic_cast<ScriptBaseDialog*>(owner->GetDialog(id.AsString()));
    if (dialog) Queue::Push(dialog->SharedSelf());
  }
  if (Size() == 0) return;
  DialogPtr front = Items().front();
  // A front dialog saved in mid-close only has its closing finished, so it does not appear again.
  // Otherwise it is opened directly, without the AnyProcessing test of the queue's own Process.
  if (front->SavedViewState() == engine::ViewState::Closing && !front->IsProcessing())
    front->DoClosed();
  else
    front->Process();
}

}  // namespace qm
