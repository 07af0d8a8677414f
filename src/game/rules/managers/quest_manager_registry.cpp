// The quest registry: loading the quest data tables and the templates, the registry's queries and
// the one-time repair of saves whose quests lost tasks in a later version.
#include <algorithm>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/managers/quest_callables.h"
#include "game/rules/managers/quest_manager.h"
#include "game/store/user_saves.h"

namespace qm::QuestManager {

namespace {

// The registry belongs to the current run's storage, and the functions here reach it through this
// accessor.
State& S() {
  return Run().Get<State>();
}

// One kind's records of all data tables, in the order their ids first appear; a later table's
// record replaces an earlier one whole (none: the later record did not read).
struct KindRecords {
  std::vector<std::pair<std::string, std::optional<QuestRecord>>> records;
  // Maps an id to its index in records. The indexes stay right because records are appended or
  // overwritten in place, not erased or reordered.
  std::map<std::string, std::size_t, std::less<>> at;

  void Put(const std::string& id, std::optional<QuestRecord> record) {
    auto it = at.find(id);
    if (it != at.end()) {
      // The replacement keeps the earlier position, so with A and B in one table and A again in a
      // later one the order stays A, B. An unreadable later record empties the slot, and the
      // earlier good one is not brought back.
      records[it->second].second = std::move(record);
      return;
    }
    at.emplace(id, records.size());
    records.emplace_back(id, std::move(record));
  }
  // True also for an id whose record did not read, so such an id still takes part in the clash
  // test between the two kinds.
  bool Holds(std::string_view id) const { return at.find(id) != at.end(); }
};

// Records the problem for later queries besides logging it, and lets the loading go on with the
// other quests.
void LeaveOut(State& state, const std::string& why) {
  engine::LogError("[quest] " + why);
  state.load_errors.push_back(why);
}

// A table may lack the key, or be null, without an error, since a data file need not hold both
// kinds. A key that holds something other than a table is reported and skipped.
void ReadKind(const TableRef& table, const char* key, const std::string& file, KindRecords& kind,
              State& state) {
  const Value quests = table ? table->RawGet(key) : Value();
  if (quests.IsNil()) return;
  if (!quests.IsTable()) {
    LeaveOut(state, QuestDataPlace(*table, key, file) + ": " + key + " must be a table of quests");
    return;
  }
  const Table& records = *quests.AsTable();
  for (const auto& [id, data] : records.KeyedEntries()) {
    const std::string place = QuestDataPlace(records, id, file);
    if (!id.IsString()) {
      LeaveOut(state, place + ": " + key + " holds a quest without a text id");
      continue;
    }
    QuestRecordRead read = ReadQuestRecord(id.AsString(), data, place);
    if (!read.record) LeaveOut(state, read.error + "; the quest is left out");
    // The result is stored even when reading failed. Skipping it would let an earlier table's
    // record stand in for the broken later one.
    kind.Put(id.AsString(), std::move(read.record));
  }
}

// Why the record cannot be registered against the balance and the callables; empty when it can.
std::string Unusable(const std::string& id, const QuestRecord& record) {
  // Returns the first problem found. A single unregistered name leaves out the whole quest,
  // because its other tasks could not complete it alone.
  if (Balance::getQuestData(id).IsNil())
    return "quest '" + id + "' has no balance settings; it is left out";
  for (const QuestTaskRecord& task : record.Tasks) {
    auto unknown = [&](const char* what, const std::optional<std::string>& name) {
      return "quest '" + id + "' task '" + task.id + "' names the " + what + " '" + *name +
             "', which nothing registered; the quest is left out";
    };
    if (task.func && !QuestCallables::HasAction(*task.func)) return unknown("action", task.func);
    if (task.dynamic_condition && !QuestCallables::HasCondition(*task.dynamic_condition))
      return unknown("condition", task.dynamic_condition);
    if (task.user_score && !QuestCallables::HasScore(*task.user_score))
      return unknown("score", task.user_score);
  }
  return {};
}

// Moves the usable records of the kind into the registry.
void Register(State& state, KindRecords& kind, std::set<std::string, std::less<>>& members) {
  // The records are moved out of the kind, so it must not be read for its records afterwards. Both
  // kinds go into the one quests map, which relies on their ids having been checked for clashes
  // before.
  for (auto& [id, record] : kind.records) {
    if (!record) continue;
    if (std::string why = Unusable(id, *record); !why.empty()) {
      LeaveOut(state, why);
      continue;
    }
    state.quests.emplace(id, std::move(*record));
    members.insert(id);
    // The id enters the order list together with its record, so functions that walk the order can
    // fetch the record with at() and find it.
    state.order.push_back(id);
    // The level is cut to a whole number: 3.7 lists the quest under 3. A quest without a starting
    // level is registered but stands under no level.
    if (std::optional<double> level = Balance::getQuestStartingLevel(id))
      state.start_by_level[static_cast<int64_t>(*level)].push_back(id);
  }
}

}  // namespace

const State& GetState() {
  return S();
}

void Initialize() {
  // Each table is paired with its file name, which the loading needs to say where a faulty record
  // stands.
  std::vector<std::pair<std::string, TableRef>> tables;
  for (const char* name : kQuestTables)
    tables.emplace_back(std::string(kQuestDataFolder) + name + kUnitFileExtension,
                        RequireUnit(std::string(kQuestDataFolder) + name));
  DataReadOptions templates;
  templates.root_name = "QuestTemplates";
  InitializeFrom(tables, RequireUnit(kTemplatesUnit, templates));
}

// Builds the new registry in a local state and puts it in place at the end, so queries made during
// the loading still see the previous one. Record pointers obtained from the previous registry must
// not be kept across this call.
void InitializeFrom(const std::vector<std::pair<std::string, TableRef>>& tables,
                    const TableRef& templates) {
  State state;
  state.marketing.assign(std::begin(User::kMarketingQuests), std::end(User::kMarketingQuests));
  // Missing templates become an empty table, so template lookups find nothing instead of meeting a
  // null table.
  state.templates = templates ? templates : Table::New();
  KindRecords story;
  KindRecords small;
  for (const auto& [file, table] : tables) {
    ReadKind(table, "story_line_quests", file, story, state);
    ReadKind(table, "small_story_quests", file, small, state);
  }
  // An id must belong to one kind. This runs before registration because both kinds share one map,
  // where a second record with the same id would be dropped by emplace while its id was still
  // listed twice.
  for (const auto& [id, record] : small.records)
    Assert(!story.Holds(id),
           "quest '" + id + "' is defined as a story-line quest and as a " + "small-story quest");
  Register(state, story, state.story_line);
  Register(state, small, state.small_story);
  S() = std::move(state);
  // The repair compares the saves with the registry through S(), so it has to follow the
  // assignment above.
  UpdateQuestsWithMissingTasks();
}

void AddQuestInTableStartByLevelUp(std::string_view quest_id) {
  if (std::optional<double> level = Balance::getQuestStartingLevel(quest_id))
    S().start_by_level[static_cast<int64_t>(*level)].emplace_back(quest_id);
}

// Judges by the text of the id alone, so it answers for ids that are not registered too. An id
// with both words counts as a story-line quest.
std::optional<Type> KindOfId(std::string_view quest_id) {
  if (quest_id.find("StoryLineQuest") != std::string_view::npos) return Type::StoryLineQuest;
  if (quest_id.find("SmallStoryQuest") != std::string_view::npos) return Type::SmallStoryQuest;
  return std::nullopt;
}

// The two halves are independent: the kind can be given while the record is null, and a registered
// quest whose id holds neither word has a record without a kind.
std::pair<std::optional<Type>, const QuestRecord*> GetQuestTypeData(std::string_view quest_id) {
  auto it = S().quests.find(quest_id);
  return {KindOfId(quest_id), it == S().quests.end() ? nullptr : &it->second};
}

// Positions start at 1, so the first task gives 1; an id the record does not hold gives none.
std::optional<int> GetTaskIndex(const QuestRecord& record, std::string_view task_id) {
  for (std::size_t i = 0; i < record.Tasks.size(); ++i)
    if (record.Tasks[i].id == task_id) return static_cast<int>(i + 1);
  return std::nullopt;
}

// The pointer leads into the registry and is valid until the registry is next replaced.
const QuestTaskRecord* GetQuestTaskData(std::string_view quest_id, std::string_view task_id) {
  auto it = S().quests.find(quest_id);
  if (it == S().quests.end()) return nullptr;
  for (const QuestTaskRecord& task : it->second.Tasks)
    if (task.id == task_id) return &task;
  return nullptr;
}

bool IsQuestAssigned(std::string_view quest_id) {
  return User::IsQuestAssigned(quest_id);
}

void UpdateQuestsWithMissingTasks() {
  // Without a loaded save the switch is left on, so the repair still happens at a later
  // initialization.
  if (!UserSaves::Data() || !User::UpdateQuestsWithMissingTasksEnabled()) return;
  for (const auto& [id, saved] : User::GetAllQuestData()->KeyedEntries()) {
    if (!id.IsString() || !saved.IsTable()) continue;
    auto it = S().quests.find(id.AsString());
    if (it == S().quests.end()) continue;
    const Value tasks = saved.AsTable()->RawGet("tasks");
    if (!tasks.IsTable()) continue;
    bool all_done = true;
    for (const auto& [task_id, task] : tasks.AsTable()->KeyedEntries()) {
      if (!task.IsTable()) continue;
      const bool known = task_id.IsString() && GetTaskIndex(it->second, task_id.AsString());
      // A saved task that the quest's record no longer holds can get no more counts, so it is
      // marked completed and stops holding the quest back. With saved tasks a (done) and b (gone
      // from the record), b is marked and the quest completes; if a were open, the quest would
      // stay open.
      if (!known) task.AsTable()->Set("completed", true);
      if (!IsTrue(task.AsTable()->RawGet("completed"))) all_done = false;
    }
    // Writes the flag straight into the save, without the log entry, the completion number or the
    // delegate of CompleteQuest. An empty tasks table also ends here as completed.
    if (all_done) saved.AsTable()->Set("completed", true);
  }
  // Switched off after the whole walk, so later initializations skip the repair.
  User::EnableUpdateQuestsWithMissingTasks(false);
}

std::vector<std::pair<std::string, std::string>> GetQuestTasks() {
  std::vector<std::pair<std::string, std::string>> tasks;
  for (const std::string& id : S().order)
    for (const QuestTaskRecord& task : S().quests.at(id).Tasks) tasks.emplace_back(id, task.id);
  return tasks;
}

const std::vector<std::string>& MarketingQuests() {
  return S().marketing;
}

// Counts tasks, not the amounts they ask for: two FIND_ITEM tasks for the same item give 2, even
// if one of them needs ten pieces.
std::map<std::string, int> GetItemUsageInQuests() {
  std::map<std::string, int> usage;
  for (const std::string& id : S().order) {
    if (Balance::getQuestData(id).IsNil()) continue;
    for (const QuestTaskRecord& task : S().quests.at(id).Tasks) {
      if (Balance::GetQuestTaskType(id, task.id) != QuestType::FIND_ITEM) continue;
      if (std::optional<std::string> item = Balance::GetQuestTaskConditionItemId(id, task.id))
        ++usage[*item];
    }
  }
  return usage;
}

}  // namespace qm::QuestManager
