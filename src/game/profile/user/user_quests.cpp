// Quest records and the quest panel's saved state.
#include "game/profile/user/user_quests.h"

#include <cmath>

#include "core/error.h"
#include "core/run.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_quests.h"
#include "game/profile/user/user_seams.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

constexpr const char* kNoQuest = "No quest_id given";
constexpr const char* kNoTask = "No task_id given";

std::string Id(std::string_view id) {
  return std::string(id);
}

TableRef Quests() {
  return UserRecords::Ensure(UserSaves::Data(), "quests", "");
}

TableRef Section(const char* key) {
  return UserRecords::Ensure(Quests(), key, "quests");
}

// Plain lookup that gives nullptr for an unknown quest. The readers that tolerate a missing record
// build on this one, the writers on NeedQuest.
TableRef QuestRecord(std::string_view quest_id) {
  return UserRecords::Child(Section("data"), Value(quest_id), "quests.data");
}

// The quest record an accessor needs.
TableRef NeedQuest(std::string_view quest_id) {
  Assert(!quest_id.empty(), "assertion failed!");
  TableRef record = QuestRecord(quest_id);
  Assert(record != nullptr, "[user] quest '" + Id(quest_id) + "' has no record");
  return record;
}

// Goes down two levels, from the quest to its `tasks` and then to the task; nullptr when either is
// missing. The path strings name the place in the save for the lookup helper.
TableRef TaskRecord(const TableRef& quest, std::string_view quest_id, std::string_view task_id) {
  TableRef tasks = UserRecords::Child(quest, "tasks", "quests.data." + Id(quest_id));
  return tasks ? UserRecords::Child(tasks, Value(task_id), "quests.data." + Id(quest_id) + ".tasks")
               : nullptr;
}

// Checks the task id, then the quest, then the task, so the failure names the outermost part that
// is missing.
TableRef NeedTask(std::string_view quest_id, std::string_view task_id) {
  Assert(!task_id.empty(), "assertion failed!");
  TableRef task = TaskRecord(NeedQuest(quest_id), quest_id, task_id);
  Assert(task != nullptr, "[user] quest '" + Id(quest_id) + "' has no task '" + Id(task_id) + "'");
  return task;
}

std::string TaskPath(std::string_view quest_id, std::string_view task_id) {
  return "quests.data." + Id(quest_id) + ".tasks." + Id(task_id);
}

// Panel entries live apart from the quest records in `data`: a quest can have a record and no
// panel entry, and NeedQuest passing says nothing about this one.
TableRef NeedEntry(std::string_view quest_id) {
  Assert(!quest_id.empty(), "assertion failed!");
  TableRef entry = UserRecords::Child(Section("in_panel"), Value(quest_id), "quests.in_panel");
  Assert(entry != nullptr, "[user] quest '" + Id(quest_id) + "' has no panel entry");
  return entry;
}

// Asked anew on each call, so the split of a queue or of the panel into allowed and not allowed
// can differ between two reads of the same save.
bool Allowed(const std::string& quest_id) {
  return IsQuestAllowed(quest_id);
}

// Only looks, so reading a queue that was never written does not create `queue_quest`.
TableRef StoredQueue(const char* key) {
  TableRef queue = UserRecords::Child(Quests(), "queue_quest", "quests");
  return queue ? UserRecords::Child(queue, key, "quests.queue_quest") : nullptr;
}

// The allowed quest ids of a stored queue, in stored order.
std::vector<std::string> AllowedQueue(const char* key) {
  std::vector<std::string> out;
  if (TableRef list = StoredQueue(key))
    for (const Value& id : list->ListPart())
      if (id.IsString() && Allowed(id.AsString())) out.push_back(id.AsString());
  return out;
}

// The other half of AllowedQueue: with [a, b, c] stored and b not allowed, that one gives [a, c]
// and this one [b]. Both skip elements that are not strings. The result is a new table, so
// SetQueue can append to it without changing the queue it was read from.
TableRef NotAllowedQueue(const char* key) {
  TableRef out = Table::New();
  if (TableRef list = StoredQueue(key))
    for (const Value& id : list->ListPart())
      if (id.IsString() && !Allowed(id.AsString())) out->Append(id);
  return out;
}

bool ListHolds(const Table& list, std::string_view id) {
  for (const Value& v : list.ListPart())
    if (v.IsString() && v.AsString() == id) return true;
  return false;
}

void RemoveFirst(const TableRef& list, std::string_view id) {
  if (!list) return;
  // The list is changed only right before returning, so the loop never goes on over items that
  // have shifted.
  const auto& items = list->ListPart();
  for (std::size_t at = 0; at < items.size(); ++at)
    if (items[at].IsString() && items[at].AsString() == id) {
      // The loop counts from 0 and RemoveAt from 1, so a match in the first item removes position
      // 1.
      list->RemoveAt(at + 1);
      return;
    }
}

// Replaces the whole stored queue: an id in neither argument is gone. A caller that wants to keep
// the quests waiting for permission has to pass the list from the matching not-allowed getter.
void SetQueue(const char* key, const TableRef& not_allowed,
              const std::vector<std::string>& new_ids) {
  TableRef list = not_allowed ? not_allowed : Table::New();
  // The table goes into the save before the new ids are appended; the appends below reach the save
  // because it is the same table, and the caller's list grows with it.
  UserRecords::Ensure(Quests(), "queue_quest", "quests")->Set(key, list);
  // The check runs against the growing list, so repeats within the new ids are dropped too: [b]
  // followed by a, b, a becomes [b, a].
  for (const std::string& id : new_ids)
    if (!ListHolds(*list, id)) list->Append(Value(id));
}

// An absent index counts as 0, so a step of -1 stores -1. There is no lower bound, and the other
// quests' entries are not shifted.
void AddToEntryIndex(std::string_view quest_id, int64_t delta) {
  TableRef entry = NeedEntry(quest_id);
  const int64_t index =
      UserRecords::WholeNumber(*entry, "index", "quests.in_panel." + Id(quest_id)).value_or(0);
  entry->Set("index", index + delta);
}

}  // namespace

// ---------------------------------------------------------------- quest and task records

TableRef GetAllQuestData() {
  return Section("data");
}

void InitializeQuestData(std::string_view quest_id) {
  Assert(!quest_id.empty(), "assertion failed!");
  // Counted for a reset as well as for a new record, since both change what readers derived from
  // the records.
  ++Run().Get<QuestRecordChanges>().revision;
  TableRef data = Section("data");
  TableRef record = QuestRecord(quest_id);
  if (!record) {
    record = Table::New();
    data->Set(Value(quest_id), record);
  } else {
    // Only logged: the reset below still runs on the existing record.
    engine::WriteLog("Quest '" + Id(quest_id) + "' has been already initialized");
  }
  // The old task records go with their progress, so each task needs InitializeQuestTask again.
  // Fields not written here survive, so an earlier `finish_time` still answers GetQuestFinishTime
  // until a new one is set.
  record->Set("tasks", Table::New());
  record->Set("assigned", true);
  record->Set("completed", false);
  record->Set("shown", false);
  record->Set("index", -1);
}

// InitializeQuestData has to come first: without the quest record NeedQuest fails, and run
// afterwards it would throw these tasks away.
void InitializeQuestTask(std::string_view quest_id, int64_t /*task_index*/,
                         const QuestTaskDefinition& task) {
  Assert(!quest_id.empty() && !task.id.empty());
  TableRef quest = NeedQuest(quest_id);
  const std::optional<std::string> type = Balance::GetQuestTaskType(quest_id, task.id);
  const std::optional<double> amount = Balance::GetQuestTaskAmount(quest_id, task.id);
  // Put off until a score branch asks for it, so a counter task may come without a score function.
  auto score = [&] {
    Assert(static_cast<bool>(task.user_score),
           "[user] task '" + task.id + "' of quest '" + Id(quest_id) + "' has no score");
    return task.user_score();
  };
  TableRef record = Table::New();
  // With a score of 40 at assignment, a relative task stores start 40 and current 0, while an
  // absolute one stores current 40 and no start. A task whose type the balance does not give
  // matches neither branch and becomes a counter task.
  if (type == QuestType::RELATIVE_COUNT) {
    record->Set("start_score", score());
    record->Set("current_score", 0);
  } else if (type == QuestType::ABSOLUITE_COUNT) {
    record->Set("current_score", score());
  } else {
    record->Set("counter", 0);
    record->Set("data", Table::New());
  }
  // Without a balance amount the field is nil, and GetQuestTaskAmount then returns nothing rather
  // than 0.
  record->Set("amount", amount ? Value(*amount) : Value());
  record->Set("assigned", true);
  record->Set("completed", false);
  // Written last, so a failed score assertion leaves an earlier record of the same task in place;
  // otherwise the new record replaces it with its progress.
  UserRecords::Ensure(quest, "tasks", "quests.data." + Id(quest_id))->Set(Value(task.id), record);
}

bool IsQuestCompleted(std::string_view quest_id) {
  TableRef record = QuestRecord(quest_id);
  return record && IsTrue(record->Get("completed"));
}

bool IsQuestAssigned(std::string_view quest_id) {
  TableRef record = QuestRecord(quest_id);
  return record && IsTrue(record->Get("assigned"));
}

void SetQuestCompleted(std::string_view quest_id) {
  NeedQuest(quest_id)->Set("completed", true);
}

TableRef QuestGetUseData(std::string_view quest_id) {
  return QuestRecord(quest_id);
}

TableRef GetQuestData(std::string_view quest_id) {
  Assert(!quest_id.empty(), kNoQuest);
  return QuestRecord(quest_id);
}

// Clears only the record in `data`; the quest's panel entry stays until RemoveQuestFromPanel. The
// revision moves even if there was no record.
void QuestRemoveUseData(std::string_view quest_id) {
  Section("data")->Set(Value(quest_id), Value());
  ++Run().Get<QuestRecordChanges>().revision;
}

// A reader keeps the number and rebuilds when it differs. Changes to fields, such as
// SetQuestCompleted or the task setters, do not move it.
std::uint64_t GetQuestRecordsRevision() {
  return Run().Get<QuestRecordChanges>().revision;
}

// Stricter than GetQuestTaskData: a missing quest fails here, while there it gives nullptr.
TableRef GetTaskUseData(std::string_view quest_id, std::string_view task_id) {
  return TaskRecord(NeedQuest(quest_id), quest_id, task_id);
}

TableRef GetQuestTaskData(std::string_view quest_id, std::string_view task_id) {
  Assert(!quest_id.empty(), kNoQuest);
  Assert(!task_id.empty(), kNoTask);
  TableRef quest = QuestRecord(quest_id);
  return quest ? TaskRecord(quest, quest_id, task_id) : nullptr;
}

void SetQuestFinishTime(std::string_view quest_id, double finish_time) {
  NeedQuest(quest_id)->Set("finish_time", finish_time);
}

double GetQuestFinishTime(std::string_view quest_id) {
  TableRef quest = QuestRecord(quest_id);
  std::optional<double> time =
      quest ? UserRecords::Number(*quest, "finish_time", "quests.data." + Id(quest_id))
            : std::nullopt;
  // A quest with no stored time reads as finishing now, in whole seconds: a device time of 1000.7
  // gives 1000. The result therefore moves on with each call and is not written to the save.
  return time ? *time : std::floor(engine::DeviceTime());
}

// A null table clears the timer, after which GetQuestRealTime finds nothing.
void SetQuestRealTime(std::string_view quest_id, const TableRef& time_tbl) {
  NeedQuest(quest_id)->Set("real_time_timer", time_tbl ? Value(time_tbl) : Value());
}

TableRef GetQuestRealTime(std::string_view quest_id) {
  return UserRecords::Child(NeedQuest(quest_id), "real_time_timer", "quests.data." + Id(quest_id));
}

void SetQuestActionTime(std::string_view quest_id, double action_time) {
  NeedQuest(quest_id)->Set("action_time", action_time);
}

void SetQuestTaskCompleted(std::string_view quest_id, std::string_view task_id) {
  NeedTask(quest_id, task_id)->Set("completed", true);
}

std::optional<double> GetQuestTaskAmount(std::string_view quest_id, std::string_view task_id) {
  return UserRecords::Number(*NeedTask(quest_id, task_id), "amount", TaskPath(quest_id, task_id));
}

void SetQuestTaskCounter(std::string_view quest_id, std::string_view task_id, double value) {
  NeedTask(quest_id, task_id)->Set("counter", value);
}

void IncreaseQuestTaskCounter(std::string_view quest_id, std::string_view task_id, double value) {
  TableRef task = NeedTask(quest_id, task_id);
  std::optional<double> counter =
      UserRecords::Number(*task, "counter", TaskPath(quest_id, task_id));
  // Score tasks are created without `counter`, so adding to one fails here instead of quietly
  // starting a count that nothing set up.
  Assert(counter.has_value(),
         "[user] task '" + Id(task_id) + "' of quest '" + Id(quest_id) + "' keeps no counter");
  task->Set("counter", *counter + value);
}

// The fallback is 1, not 0, and it also applies to score tasks, whose records have no counter. A
// caller cannot tell it from a real count of 1.
double GetQuestTaskCounter(std::string_view quest_id, std::string_view task_id) {
  TableRef quest = QuestRecord(quest_id);
  TableRef task = quest ? TaskRecord(quest, quest_id, task_id) : nullptr;
  if (!task) return 1;
  return UserRecords::Number(*task, "counter", TaskPath(quest_id, task_id)).value_or(1);
}

std::optional<double> GetQuestTaskStartScore(std::string_view quest_id, std::string_view task_id) {
  return UserRecords::Number(*NeedTask(quest_id, task_id), "start_score",
                             TaskPath(quest_id, task_id));
}

void SetQuestTaskStartScore(std::string_view quest_id, std::string_view task_id, double value) {
  NeedTask(quest_id, task_id)->Set("start_score", value);
}

std::optional<double> GetQuestTaskCurrentScore(std::string_view quest_id,
                                               std::string_view task_id) {
  return UserRecords::Number(*NeedTask(quest_id, task_id), "current_score",
                             TaskPath(quest_id, task_id));
}

void SetQuestTaskCurrentScore(std::string_view quest_id, std::string_view task_id, double value) {
  NeedTask(quest_id, task_id)->Set("current_score", value);
}

bool IsQuestTaskCompleted(std::string_view quest_id, std::string_view task_id) {
  TableRef quest = QuestRecord(quest_id);
  // An empty task id skips the lookup and does not fail; the quest's own flags below can still
  // decide the answer.
  TableRef task = quest && !task_id.empty() ? TaskRecord(quest, quest_id, task_id) : nullptr;
  bool result = task && IsTrue(task->Get("completed"));
  // The order of these two tests matters: completion comes last and wins, so a quest that is
  // completed but no longer assigned still reports its tasks as completed.
  if (!IsQuestAssigned(quest_id)) result = false;
  if (IsQuestCompleted(quest_id)) result = true;
  return result;
}

void EnableUpdateQuestsWithMissingTasks(bool value) {
  Quests()->Set("update_quests_with_missing_tasks", value);
}

bool UpdateQuestsWithMissingTasksEnabled() {
  return UserRecords::Flag(*Quests(), "update_quests_with_missing_tasks");
}

// ---------------------------------------------------------------- quest panel

int64_t QuestPanelGetState() {
  return UserRecords::WholeNumber(*Quests(), "panel_state", "quests").value_or(0);
}

int64_t QuestPanelGetProcessState() {
  return UserRecords::WholeNumber(*Quests(), "process_state", "quests").value_or(0);
}

// Passing nothing stores nil, which QuestPanelGetState reads back as 0.
void QuestPanelSetState(std::optional<int64_t> state) {
  Quests()->Set("panel_state", state ? Value(*state) : Value());
}

void QuestPanelSetProcessState(int64_t state) {
  Quests()->Set("process_state", state);
}

TableRef QuestPanelGetNotAllowedAddQueue() {
  return NotAllowedQueue("add");
}

TableRef QuestPanelGetNotAllowedUpdateQueue() {
  return NotAllowedQueue("update");
}

std::vector<std::string> QuestPanelGetQuestAddQueue() {
  return AllowedQueue("add");
}

std::vector<std::string> QuestPanelGetQuestUpdateQueue() {
  return AllowedQueue("update");
}

void QuestPanelSetQuestAddQueue(const TableRef& not_allowed_add_quest,
                                const std::vector<std::string>& new_add_quest) {
  SetQueue("add", not_allowed_add_quest, new_add_quest);
}

void QuestPanelSetQuestUpdateQueue(const TableRef& not_allowed_update_quest,
                                   const std::vector<std::string>& new_update_quest) {
  SetQueue("update", not_allowed_update_quest, new_update_quest);
}

TableRef GetQuestInPanel() {
  return Section("in_panel");
}

// Adding or removing ids in the returned map leaves `in_panel` alone, but changing a field of an
// entry changes the save.
TableRef GetAllowedQuestInPanel() {
  TableRef allowed = Table::New();
  for (const auto& [id, entry] : GetQuestInPanel()->Entries())
    if (id.IsString() && Allowed(id.AsString())) allowed->Set(id, entry);
  return allowed;
}

// Applies the same test as GetAllowedQuestInPanel without building the map; the two have to stay
// alike for the count to match it.
int64_t GetQuestInPanelAllowedCounter() {
  int64_t count = 0;
  for (const auto& [id, entry] : GetQuestInPanel()->Entries())
    if (id.IsString() && Allowed(id.AsString())) ++count;
  return count;
}

// Any value other than nil counts as present, and quests that are not allowed now count too,
// unlike in the allowed counter.
bool IsQuestInPanel(std::string_view quest_id) {
  return !quest_id.empty() && !GetQuestInPanel()->Get(Value(quest_id)).IsNil();
}

void InitializeQuestInPanel(std::string_view quest_id) {
  Assert(!quest_id.empty(), "assertion failed!");
  UserRecords::Ensure(GetQuestInPanel(), Value(quest_id), "quests.in_panel");
}

// Replaces the entire entry, with its index and state, whereas SetQuestInPanelData changes only
// the `data` field. Null deletes the entry, and the accessors that need one then fail for this
// quest.
void SetQuestDataToPanel(std::string_view quest_id, const TableRef& data) {
  Assert(!quest_id.empty(), "assertion failed!");
  GetQuestInPanel()->Set(Value(quest_id), data ? Value(data) : Value());
}

void SetQuestInPanelIndex(std::string_view quest_id, int64_t index) {
  NeedEntry(quest_id)->Set("index", index);
}

std::optional<int64_t> GetQuestInPanelIndex(std::string_view quest_id) {
  return UserRecords::WholeNumber(*NeedEntry(quest_id), "index", "quests.in_panel." + Id(quest_id));
}

void SetQuestInPanelState(std::string_view quest_id, int64_t state) {
  NeedEntry(quest_id)->Set("state", state);
}

std::optional<int64_t> GetQuestInPanelState(std::string_view quest_id) {
  return UserRecords::WholeNumber(*NeedEntry(quest_id), "state", "quests.in_panel." + Id(quest_id));
}

void QuestPanelRemoveQuestIndexInPanel(std::string_view quest_id) {
  AddToEntryIndex(quest_id, -1);
}

void QuestPanelAddQuestIndexInPanel(std::string_view quest_id) {
  AddToEntryIndex(quest_id, 1);
}

// The quest record in `data` stays, so completion can still be read after the quest has left the
// panel. Removing a quest that has no entry does nothing harmful: both steps just write nil.
void RemoveQuestFromPanel(std::string_view quest_id) {
  Assert(!quest_id.empty());
  GetQuestInPanel()->Set(Value(quest_id), Value());
  TableRef daily = UserRecords::Child(Quests(), "daily_quest", "quests");
  // Looked up without creating, so a save with no daily quests does not gain an empty section.
  TableRef daily_data = daily ? UserRecords::Child(daily, "data", "quests.daily_quest") : nullptr;
  if (daily_data) daily_data->Set(Value(quest_id), Value());
}

void SetQuestInPanelData(std::string_view quest_id, const TableRef& data) {
  NeedEntry(quest_id)->Set("data", data ? Value(data) : Value());
}

TableRef GetQuestInPanelData(std::string_view quest_id) {
  return UserRecords::Child(NeedEntry(quest_id), "data", "quests.in_panel." + Id(quest_id));
}

// Needs the panel entry, so InitializeQuestInPanel or SetQuestDataToPanel has to come before it.
void InitializeQuestInPanelData(std::string_view quest_id) {
  UserRecords::Ensure(NeedEntry(quest_id), "data", "quests.in_panel." + Id(quest_id));
}

void QuestPanelSetPage(double page_x, double page_y) {
  TableRef page = Section("page");
  page->Set("x", page_x);
  page->Set("y", page_y);
}

std::pair<double, double> QuestPanelGetPage() {
  TableRef page = Section("page");
  return {UserRecords::Number(*page, "x", "quests.page").value_or(0),
          UserRecords::Number(*page, "y", "quests.page").value_or(0)};
}

// Moves `y` only and leaves `x`; the argument is a step, not a page number: from 2, a step of -1
// stores 1, and from an absent value it stores -1.
void QuestPanelUpdatePageCounter(double page) {
  TableRef record = Section("page");
  record->Set("y", UserRecords::Number(*record, "y", "quests.page").value_or(0) + page);
}

// ---------------------------------------------------------------- held-back, forbidden, marketing

TableRef getShowStopQuests() {
  return Section("show_stop_quests");
}

void addShowStopQuest(std::string_view quest_id) {
  Assert(!quest_id.empty(), "assertion failed!");
  // No check for duplicates, unlike storeForbiddenQuest, so an id added twice has to be removed
  // twice: [a, b, a] without a is [b, a].
  getShowStopQuests()->Append(Value(quest_id));
}

void removeShowStopQuest(std::string_view quest_id) {
  RemoveFirst(getShowStopQuests(), quest_id);
}

TableRef getForbiddenQuests() {
  // Looks without creating, so null means the list was never set up, which differs from an empty
  // list. RemoveFirst accepts that null.
  return UserRecords::Child(Quests(), "forbidden_quests", "quests");
}

void initializeForbiddenQuests() {
  // The returned table is not needed: asking for the section is what creates it.
  Section("forbidden_quests");
}

void storeForbiddenQuest(std::string_view quest_id) {
  Assert(!quest_id.empty(), "assertion failed!");
  // Creates the list if needed, so storing works even before initializeForbiddenQuests. The check
  // below keeps each id once, which is why removing the first match is enough.
  TableRef list = Section("forbidden_quests");
  if (!ListHolds(*list, quest_id)) list->Append(Value(quest_id));
}

void removeForbiddenQuest(std::string_view quest_id) {
  RemoveFirst(getForbiddenQuests(), quest_id);
}

bool isMarketingQuest(std::string_view quest_id) {
  Assert(!quest_id.empty(), "assertion failed!");
  // Compares text, not pointers, because one side is a string view. The match is exact, including
  // upper and lower case.
  for (const char* id : kMarketingQuests)
    if (id == quest_id) return true;
  return false;
}

}  // namespace qm::User
