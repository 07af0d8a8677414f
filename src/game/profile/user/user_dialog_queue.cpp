// The saved dialog queues: clearing, appending, top-up and the check of the saved entries.
#include "game/profile/user/user_dialog_queue.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "core/error.h"
#include "game/common/utils/utils_log.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

TableRef Queues() {
  return UserRecords::Ensure(UserSaves::Data(), "queue", "");
}

// The screen's saved list, read through the auto-creating hook (so a missing one is made empty).
TableRef SavedList(std::string_view screen_id) {
  Assert(!screen_id.empty());
  return UserRecords::Ensure(Queues(), Value(screen_id), "queue");
}

// The entry's dialog id, or nothing for an entry that is not {id = text}.
std::optional<std::string> EntryId(const Value& entry) {
  if (!entry.IsTable()) return std::nullopt;
  Value id = entry.TablePtr()->RawGet("id");
  if (!id.IsString()) return std::nullopt;
  return id.AsString();
}

QueuedDialog* FetchDialog(const QueuedDialogs& dialogs, const std::string& id) {
  return dialogs ? dialogs(id) : nullptr;
}

void LogNotFound(const std::string& id) {
  Utils::EngineLog("#Dialog " + id + " not found");
}

}  // namespace

void ClearScreenQueue(std::string_view screen_id) {
  Assert(!screen_id.empty());
  Queues()->Set(Value(screen_id), Table::New());
}

void RemoveDialogFromQueue(std::string_view screen_id, std::optional<std::size_t> index) {
  Assert(!screen_id.empty());
  Assert(index.has_value());
  TableRef list = SavedList(screen_id);
  if (*index >= 1 && *index <= list->Length()) list->RemoveAt(*index);
}

void EnqueueDialog(std::string_view screen_id, std::string_view dialog_id) {
  Assert(!screen_id.empty());
  Assert(!dialog_id.empty());
  GetSavedScreenQueue(screen_id)->Append(Table::Map({{"id", Value(dialog_id)}}));
}

TableRef GetSavedScreenQueue(std::string_view screen_id) {
  return SavedList(screen_id);
}

void UpdateDialogQueue(std::string_view screen_id, const QueuedDialogs& dialogs) {
  TableRef list = SavedList(screen_id);
  // Distinct ids in the order they first appear, with their counts.
  std::vector<std::string> order;
  std::map<std::string, int> counts;
  for (const Value& entry : list->ListPart()) {
    auto id = EntryId(entry);
    if (!id) continue;
    if (counts[*id]++ == 0) order.push_back(*id);
  }
  for (const std::string& id : order) {
    QueuedDialog* dialog = FetchDialog(dialogs, id);
    if (!dialog) {
      LogNotFound(id);
      continue;
    }
    const int more = dialog->GetDialogQueueCorrection(counts[id]);
    for (int i = 0; i < more; ++i) {
      list->Append(Table::Map({{"id", Value(id)}}));
      Utils::EngineLog("#Adding more of a dialog: ", id);
    }
  }
}

ScreenQueueCheck GetScreenQueue(std::string_view screen_id, const QueuedDialogs& dialogs) {
  Assert(!screen_id.empty());
  ScreenQueueCheck result;
  const std::vector<Value> entries = SavedList(screen_id)->ListPart();  // a copy: the list stays
  // Walk from the last entry to the first; gather backwards, then turn both lists round.
  for (std::size_t i = entries.size(); i >= 1; --i) {
    const Value& entry = entries[i - 1];
    auto id = EntryId(entry);
    if (!id) {
      // An entry that names no dialog is kept, so that nothing saved is lost.
      if (entry.IsTable()) result.stayed.push_back(entry.AsTable());
      continue;
    }
    QueuedDialog* dialog = FetchDialog(dialogs, *id);
    if (!dialog) {
      LogNotFound(*id);
      result.stayed.push_back(entry.AsTable());
    } else if (dialog->StartVariableCorrect()) {
      Utils::EngineLog("#Dialog " + *id + " deserialized successfully");
      result.valid.push_back(entry.AsTable());
    } else if (dialog->OnInvalidStartVariableDequeue()) {
      Utils::EngineLog("#Dialog " + *id + " incorrect variable deleted");
    } else {
      Utils::EngineLog("#Dialog " + *id + " has incorrect variables");
      result.stayed.push_back(entry.AsTable());
    }
  }
  std::reverse(result.valid.begin(), result.valid.end());
  std::reverse(result.stayed.begin(), result.stayed.end());
  return result;
}

TableRef GetDialogQuestQueue() {
  Value record = GetPath(UserSaves::Data(), {"dialogs", "quest_complete_dlg"});
  // The dialog's own field; a record the dialog wrote with its start variables keeps it there.
  Value list = GetPath(record, {"quest_id_queue"});
  if (!list.IsTable()) list = GetPath(record, {"start_variable", "quest_id_queue"});
  return list.IsTable() ? list.AsTable() : Table::New();
}

bool IsQuestInDialogQueue(std::string_view quest_id) {
  Assert(!quest_id.empty());
  const TableRef list = GetDialogQuestQueue();
  for (const Value& v : list->ListPart())
    if (v.IsString() && v.AsString() == quest_id) return true;
  return false;
}

}  // namespace qm::User
