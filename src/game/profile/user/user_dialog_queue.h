// The saved dialog queues of the player profile: `queue`[screen id] is the list of that screen's
// waiting entries {id}, front first. Clearing, appending, removing, the top-up of dialogs that
// wait several times, the check of each saved entry against its dialog for the queue restore, and
// the quest-complete dialog's list of quests still to show. Ids are required: an empty one is the
// assertion "\n\nnil value passed.".
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::User {

// What the queue's top-up and check ask of the dialog that a saved entry names.
class QueuedDialog {
 public:
  virtual ~QueuedDialog() = default;
  // How many further entries the dialog wants when `count` entries of it wait.
  virtual int GetDialogQueueCorrection(int count) = 0;
  // Whether its start variables hold what it needs to open.
  virtual bool StartVariableCorrect() = 0;
  // Whether an entry with incorrect start variables is dropped (else it is kept).
  virtual bool OnInvalidStartVariableDequeue() const = 0;
};
// The dialog of an id on the screen whose queue is read (made when the screen makes it on
// request); none when the screen has none.
using QueuedDialogs = std::function<QueuedDialog*(const std::string& dialog_id)>;

// `queue`[screen id] becomes an empty list.
void ClearScreenQueue(std::string_view screen_id);
// Appends {id = dialog id} to `queue`[screen id], making the list when absent.
void EnqueueDialog(std::string_view screen_id, std::string_view dialog_id);
// Removes the entry at the position (1 = first; required); the entries behind it move up. A
// position outside the list removes nothing.
void RemoveDialogFromQueue(std::string_view screen_id, std::optional<std::size_t> index);
// The saved list of the screen (made empty there when absent).
TableRef GetSavedScreenQueue(std::string_view screen_id);

// For each distinct dialog id of the saved list (in the order of its first entry), appends as many
// further entries as the dialog's GetDialogQueueCorrection(count of its entries) says, fetching
// dialogs through `dialogs`; logs "#Adding more of a dialog: , <id>" for each and "#Dialog <id>
// not found" for a missing dialog. An id with several entries is topped up once: the correction
// already counts all of them.
void UpdateDialogQueue(std::string_view screen_id, const QueuedDialogs& dialogs);

struct ScreenQueueCheck {
  std::vector<TableRef> valid;   // saved order, front first
  std::vector<TableRef> stayed;  // saved order: entries neither valid nor dropped
};
// Judges a copy of the saved list from its last entry to its first (the saved list itself is not
// changed): a missing dialog keeps its entry, a correct one is valid, an incorrect one is dropped
// when the dialog asks for it and kept otherwise.
ScreenQueueCheck GetScreenQueue(std::string_view screen_id, const QueuedDialogs& dialogs);

// `quest_id_queue` of the quest-complete dialog's saved record ("quest_complete_dlg" in
// `dialogs`; the dialog's own field, else the one among its start variables); a new empty list
// when the record or the list is missing.
TableRef GetDialogQuestQueue();
// True when the quest id (required) stands in that list.
bool IsQuestInDialogQueue(std::string_view quest_id);

}  // namespace qm::User
