// Counting quest tasks and completing quests: one count of one task by its type's rule, the event
// entries that find the tasks an event concerns among the quests of the column, the catch-ups of
// the statistics that count from assignment, the check and the completion of a whole quest, and
// the balance's instant completion at the map's arrival.
#include "core/error.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/managers/quest_callables.h"
#include "game/rules/managers/quest_host.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"

namespace qm::QuestManager {

namespace {

// The cell states of the column whose quests take no counts (the cell's removal runs or ran).
constexpr int64_t kCellRemove = 4;
constexpr int64_t kCellDelete = 5;

// The type is read from the balance and not from the quest record, so the rule a task counts by
// can change with the balance while its saved progress stays as it is.
std::string TaskType(std::string_view quest_id, std::string_view task_id) {
  return Balance::GetQuestTaskType(quest_id, task_id).value_or("");
}

// The amount of the balance task, else the amount saved at assignment.
double Amount(std::string_view quest_id, std::string_view task_id) {
  // The balance wins as soon as it has settings for the task: settings without an amount give 0,
  // and the saved amount is then not consulted. An amount of 0 is reached by the first count
  // taken, since 1 >= 0.
  if (!Balance::GetQuestTaskBalanceSettings(quest_id, task_id).IsNil())
    return Balance::GetQuestTaskAmount(quest_id, task_id).value_or(0);
  return User::GetQuestTaskAmount(quest_id, task_id).value_or(0);
}

// Runs the score function that the task's record names. A task that names none, or a name without
// a function, scores 0. The registry leaves out quests whose score names are not registered, so
// for its records the 0 normally means that no score was named.
double Score(const QuestTaskRecord& task) {
  if (task.user_score)
    if (QuestCallables::Score score = QuestCallables::GetScore(*task.user_score)) return score();
  return 0;
}

// A task that has not been counted yet has no counter field and reads as 0.
double Counter(const TableRef& saved) {
  return saved->RawGet("counter").Number().value_or(0);
}

// The refusals of a count; true when the count may be taken.
bool MayCount(std::string_view quest_id, std::string_view task_id, bool is_dynamic) {
  // The quest and the task must both stand in the save and be unfinished. The completed test is
  // what ends a run of counts: the count that finishes a task makes the next one refused.
  const TableRef quest = User::QuestGetUseData(quest_id);
  if (!quest) return false;
  const TableRef task = User::GetTaskUseData(quest_id, task_id);
  if (!task) return false;
  if (IsTrue(quest->RawGet("completed")) || IsTrue(task->RawGet("completed"))) return false;
  if (Kithaven::PlayerChanging()) return false;
  // A dynamic count skips the screen and column tests below; the tests of the save, the player
  // change and the registry still hold for it.
  if (!is_dynamic) {
    // Which screen shows is the question.
    engine::Screen* screen = engine::CurrentScreen();
    if (screen && screen->GetType() == ScreenType::HIDDEN) return false;
    // The quest must have a cell in the column that is shown. When no column is shown this test
    // passes, so the task can still progress, but CheckCompleteQuest will then not finish the
    // quest.
    if (QuestHost* host = ShownColumn(); host && !host->HasQuestCell(quest_id)) return false;
  }
  // CountOnce dereferences this record without testing it, so this test must stay among the
  // refusals.
  return GetQuestTaskData(quest_id, task_id) != nullptr;
}

// One count; true when it was taken.
bool CountOnce(std::string_view quest_id, std::string_view task_id, bool is_dynamic) {
  // The refusals come first because the lines below rely on them: the registry record and the
  // saved task are used without null checks.
  if (!MayCount(quest_id, task_id, is_dynamic)) return false;
  const QuestTaskRecord& record = *GetQuestTaskData(quest_id, task_id);
  const TableRef saved = User::GetTaskUseData(quest_id, task_id);
  const std::string type = TaskType(quest_id, task_id);
  const double amount = Amount(quest_id, task_id);
  if (type == QuestType::RELATIVE_COUNT) {
    // Progress is the score now less the score saved as start_score. With a start of 12, a score
    // of 17 and an amount of 5, the progress is 5 and the task completes; a score of 20 gives 8,
    // which is then written back as 5 so that the shown progress does not pass the amount.
    const double current = Score(record) - saved->RawGet("start_score").Number().value_or(0);
    User::SetQuestTaskCurrentScore(quest_id, task_id, current);
    if (current >= amount) {
      User::SetQuestTaskCurrentScore(quest_id, task_id, amount);
      User::SetQuestTaskCompleted(quest_id, task_id);
    }
  } else if (type == QuestType::ABSOLUITE_COUNT) {
    const double score = Score(record);
    // A score that has not risen above the saved one changes nothing and skips the quest check,
    // yet it reports the count as taken. With 3 saved, a score of 3 ends here, while 7 against an
    // amount of 5 is saved as 7, then capped to 5, and completes the task.
    if (score <= saved->RawGet("current_score").Number().value_or(0)) return true;
    User::SetQuestTaskCurrentScore(quest_id, task_id, score);
    if (score >= amount) {
      User::SetQuestTaskCurrentScore(quest_id, task_id, amount);
      User::SetQuestTaskCompleted(quest_id, task_id);
    }
  } else if (type == QuestType::EXPEND_ENERGY || type == QuestType::EXPEND_MONEY ||
             type == QuestType::GAIN_EXPERIENCE) {
    // The counter of these types is written by CatchUp before it calls here, so this branch just
    // compares it with the amount. Adding 1 as well would count one unit too many.
    if (Counter(saved) >= amount) User::SetQuestTaskCompleted(quest_id, task_id);
  } else {
    // The counter is read again through the same table reference after the increase, so this
    // relies on the reference being the live save record. With an amount of 3 and a counter of 2,
    // this count makes it 3 and completes the task.
    User::IncreaseQuestTaskCounter(quest_id, task_id, 1);
    if (Counter(saved) >= amount) User::SetQuestTaskCompleted(quest_id, task_id);
  }
  // The quest is checked after the task's state is written, so the check sees a task that this
  // very count completed.
  CheckCompleteQuest(quest_id);
  return true;
}

// Counts the task up to `times` times, stopping once a count is refused (the task is done).
void CountTimes(std::string_view quest_id, std::string_view task_id, double times) {
  // A quantity of 5 for a task that lacks 2 takes two counts and stops at the refused third. A
  // fraction counts as a further whole step (2.5 gives three counts), and zero or less counts
  // nothing.
  for (double i = 0; i < times; ++i)
    if (!CountOnce(quest_id, task_id, false)) return;
}

// The common loop of the event entries: the allowed quests of the column whose cells are not
// being removed, each task in record order with its balance type; `fn` returns false to leave
// the quest's later tasks.
template <class Fn>
void ForEachColumnTask(Fn&& fn) {
  // Filtering by task type is left to the callback, which receives the type with the ids. Whether
  // a count may be taken is decided later in MayCount, so a task reaching the callback may still
  // be refused.
  const TableRef quests = User::GetAllowedQuestInPanel();
  for (const auto& [id, entry] : quests->Entries()) {
    if (!id.IsString()) continue;
    const Table* panel = entry.TablePtr();
    // A panel entry without a numeric state compares unequal to both removal states, so its quest
    // is walked like one in an ordinary state.
    const std::optional<double> state = panel ? panel->RawGet("state").Number() : std::nullopt;
    if (state == static_cast<double>(kCellRemove) || state == static_cast<double>(kCellDelete))
      continue;
    const std::string& quest_id = id.AsString();
    const QuestRecord* record = QuestsAccess::GetQuestData(quest_id);
    if (!record) continue;
    // The record may be replaced meanwhile by nobody; the tasks are copied for the walk.
    const std::vector<QuestTaskRecord> tasks = record->Tasks;
    // The break leaves just this quest's remaining tasks; the outer loop goes on with the next
    // quest.
    for (const QuestTaskRecord& task : tasks)
      if (!fn(quest_id, task.id, TaskType(quest_id, task.id))) break;
  }
}

std::optional<std::string> ItemOf(const std::string& quest_id, const std::string& task_id) {
  return Balance::GetQuestTaskConditionItemId(quest_id, task_id);
}

// The catch-up of one statistic for the tasks of one type.
void CatchUp(std::string_view task_type, const char* baseline_field,
             const std::function<double(const std::string&, const std::string&)>& now,
             bool counts_itself) {
  // Sets the counter to what the statistic gained since assignment instead of adding the latest
  // step, so a missed event is made up by the next call. With a baseline of 100 and a total of 130
  // the counter becomes 30, whatever it held before.
  ForEachColumnTask(
      [&](const std::string& quest_id, const std::string& task_id, const std::string& type) {
        if (type != task_type) return true;
        const TableRef saved = User::GetTaskUseData(quest_id, task_id);
        // A completed task keeps its final counter, although the statistic goes on growing.
        if (!saved || IsTrue(saved->RawGet("completed"))) return true;
        const Value data = saved->RawGet("data");
        // Without a saved data table or baseline field the baseline is 0, and the whole statistic
        // counts towards the task.
        const double baseline =
            data.IsTable() ? data.AsTable()->RawGet(baseline_field).Number().value_or(0) : 0;
        const double difference = now(quest_id, task_id) - baseline;
        // An unchanged counter is left alone, which spares the quest check and the update notice
        // that a count would bring.
        if (Counter(saved) == difference) return true;
        // The flag must agree with the task type's branch in CountOnce. Where that branch adds 1
        // itself, the counter is set one lower first: a baseline of 2 and a total of 5 give 3, so
        // 2 is written and the count makes it 3. Where the branch just compares, the full
        // difference is written.
        User::SetQuestTaskCounter(quest_id, task_id, counts_itself ? difference - 1 : difference);
        CountOnce(quest_id, task_id, false);
        return true;
      });
}

// Turns the optional event into a table value so that it can be compared with the raw balance
// value; no event becomes nil.
Value Stored(const std::optional<SelectorSkins>& event) {
  return event ? Value(EnumNumber(*event)) : Value();
}

}  // namespace

// ---------------------------------------------------------------- one count, one quest

void IncreaseTaskCounter(std::string_view quest_id, std::string_view task_id, bool is_dynamic) {
  CountOnce(quest_id, task_id, is_dynamic);
}

// Runs the same refusals as a count but writes nothing. The answer describes this moment: a change
// of screen, column or save can alter it before a count is made.
bool IsTaskCountable(std::string_view quest_id, std::string_view task_id, bool is_dynamic) {
  return MayCount(quest_id, task_id, is_dynamic);
}

// Without a shown column neither the completion nor the update notice happens. The finished tasks
// stay in the save, and a later check or a direct CompleteQuest has to finish the quest.
void CheckCompleteQuest(std::string_view quest_id) {
  if (!ShownColumn()) return;
  if (IsQuestCompleted(quest_id))
    CompleteQuest(quest_id);
  else
    GetDelegates().onQuestUpdated(std::string(quest_id));
}

// Works from the saved tasks and not from the quest's own completed flag, which
// User::IsQuestCompleted answers for. The quest must have a saved record. A quest without a tasks
// table, or with an empty one, counts as complete, and entries that are not tables are passed
// over.
bool IsQuestCompleted(std::string_view quest_id) {
  const TableRef quest = User::QuestGetUseData(quest_id);
  Assert(quest != nullptr, "[quest] quest '" + std::string(quest_id) + "' has no saved record");
  const Value tasks = quest->RawGet("tasks");
  if (!tasks.IsTable()) return true;
  for (const auto& [id, task] : tasks.AsTable()->KeyedEntries())
    if (task.IsTable() && !IsTrue(task.AsTable()->RawGet("completed"))) return false;
  return true;
}

// Marks and reports the completion without paying the reward; PayQuestReward does that separately.
void CompleteQuest(std::string_view quest_id) {
  if (!ShownColumn()) return;
  const std::string id(quest_id);
  // A quest already marked sends just an update notice, so a repeated call does not log it again
  // or raise the number of completed quests twice.
  if (User::IsQuestCompleted(quest_id)) {
    GetDelegates().onQuestUpdated(id);
    return;
  }
  KalvoLogQuestComplete(GetQuestLogId(quest_id));
  // The flag and the number of completed quests are written before the delegate runs, so its
  // listeners find the quest already completed in the save.
  User::SetQuestCompleted(quest_id);
  User::IncreaseNumberOfCompletedQuests(1);
  User::SocialWebStatusManagement();
  GetDelegates().onQuestCompleted(id);
}

// ---------------------------------------------------------------- the event entries

void IncreaseTaskCounterByAddItem(std::string_view item_id, double quantity) {
  // Whether the item is a tool is the same for each task, so it is asked once before the walk.
  // FINDTOOL tasks then take any tool, while BUY_ITEM and FIND_ITEM tasks need the exact item of
  // their condition.
  const bool tool = !item_id.empty() && CommonItems::IsTool(item_id);
  ForEachColumnTask(
      [&](const std::string& quest_id, const std::string& task_id, const std::string& type) {
        if ((type == QuestType::BUY_ITEM || type == QuestType::FIND_ITEM) &&
            ItemOf(quest_id, task_id) == std::optional<std::string>(item_id))
          CountTimes(quest_id, task_id, quantity);
        else if (type == QuestType::FINDTOOL && tool)
          CountTimes(quest_id, task_id, quantity);
        return true;
      });
}

void IncreaseTaskCounterByItemUse(std::string_view item_id) {
  ForEachColumnTask(
      [&](const std::string& quest_id, const std::string& task_id, const std::string& type) {
        if (type == QuestType::USE_ITEM &&
            ItemOf(quest_id, task_id) == std::optional<std::string>(item_id))
          CountOnce(quest_id, task_id, false);
        return true;
      });
}

// A COLLECTION task needs the collection that the item belongs to. An ANY_COLLECTION task counts
// on each call, whatever collection the item's record names.
void IncreaseTaskCounterByCollectCollection(std::string_view item_id) {
  const CollectionsItemsBase::Entry* entry = CollectionsItemsBase::GetCollectionItemData(item_id);
  const std::optional<std::string> collection =
      entry && entry->collection ? entry->collection->RawGet("id").String() : std::nullopt;
  ForEachColumnTask(
      [&](const std::string& quest_id, const std::string& task_id, const std::string& type) {
        if (type == QuestType::COLLECTION &&
            Balance::GetQuestTaskConditionCollectionId(quest_id, task_id) == collection)
          CountOnce(quest_id, task_id, false);
        else if (type == QuestType::ANY_COLLECTION)
          CountOnce(quest_id, task_id, false);
        return true;
      });
}

void IncreaseTaskCounterByCollectArtifact(std::string_view item_id) {
  const ArtifactsItemsBase::Entry* entry = ArtifactsItemsBase::Find(item_id);
  const std::optional<std::string> set =
      entry && entry->collection ? entry->collection->RawGet("id").String() : std::nullopt;
  ForEachColumnTask(
      [&](const std::string& quest_id, const std::string& task_id, const std::string& type) {
        if (type != QuestType::COLLECTION ||
            Balance::GetQuestTaskConditionCollectionId(quest_id, task_id) != set)
          return true;
        CountOnce(quest_id, task_id, false);
        // At most one matching task of a quest is tried per artifact. The walk leaves the quest
        // after that try even when the count was refused, and goes on with the other quests.
        return false;
      });
}

// A condition that the task does not set lets the award through, and those it sets must all hold.
// A task with just a location counts for any regime and mode there; one that also names a regime
// needs an award whose regime is that same number.
void IncreaseTaskCounterByAddAward() {
  const User::AwardState award = User::GetAwardState();
  ForEachColumnTask([&](const std::string& quest_id, const std::string& task_id,
                        const std::string& type) {
    if (type != QuestType::RESEARCH) return true;
    const std::optional<std::string> location =
        Balance::GetQuestTaskConditionLocationId(quest_id, task_id);
    if (location && Value(*location) != award.location_id) return true;
    const std::optional<int64_t> regime = Balance::GetQuestTaskConditionHORegime(quest_id, task_id);
    if (regime &&
        !(award.ho_regime.IsNumber() && award.ho_regime.AsNumber() == static_cast<double>(*regime)))
      return true;
    const Balance::Ref modes = Balance::GetQuestTaskConditionHOMode(quest_id, task_id);
    if (!modes.IsNil() && !User::MatchingHOModeTable(modes.Raw(), award.ho_mode)) return true;
    CountOnce(quest_id, task_id, false);
    return true;
  });
}

void IncreaseTaskCounterByQuestComplete(std::string_view quest_id) {
  const QuestRecord* completed = QuestsAccess::GetQuestData(quest_id);
  // The completed quest's support type is what the QUESTS tasks are matched by. A quest without
  // one gives nil, which equals the search type of a task that sets none, so ordinary quests count
  // for such tasks.
  const Value event = Stored(completed ? completed->support_type : std::nullopt);
  ForEachColumnTask(
      [&](const std::string& id, const std::string& task_id, const std::string& type) {
        if (type == QuestType::QUESTS && Balance::GetQuestSearchType(id, task_id).Raw() == event)
          CountOnce(id, task_id, false);
        return true;
      });
}

void IncreaseTaskCounterByGiftSent() {
  ForEachColumnTask([](const std::string& id, const std::string& task_id, const std::string& type) {
    if (type == QuestType::GIFTS_SENT_COUNT) CountOnce(id, task_id, false);
    return true;
  });
}

void IncreaseTaskCounterByHelpRequest() {
  ForEachColumnTask([](const std::string& id, const std::string& task_id, const std::string& type) {
    if (type == QuestType::HELP_REQUESTS_COUNT) CountOnce(id, task_id, false);
    return true;
  });
}

// Tries each ABSOLUITE_COUNT task without asking whether its score concerns friends. That does no
// harm because CountOnce reads the score anew and ignores one that has not risen.
void IncreaseTaskCounterByFriendsChange() {
  ForEachColumnTask([](const std::string& id, const std::string& task_id, const std::string& type) {
    if (type == QuestType::ABSOLUITE_COUNT) CountOnce(id, task_id, false);
    return true;
  });
}

// ---------------------------------------------------------------- the catch-ups

void ExpendEnergyIncreaseTaskCounter() {
  // The false matches CountOnce, which compares the counter of this type without raising it. The
  // money and experience catch-ups pass it for the same reason.
  CatchUp(
      QuestType::EXPEND_ENERGY, "expend_energy_start_count",
      [](const std::string&, const std::string&) { return User::GetEnergySpentValue(); }, false);
}

void ExpendMoneyIncreaseTaskCounter() {
  CatchUp(
      QuestType::EXPEND_MONEY, "expend_money_start_count",
      [](const std::string&, const std::string&) { return User::GetMoneySpentValue(); }, false);
}

void ExpendBonusIncreaseTaskCounter() {
  // EXPEND_BONUS has no branch of its own in CountOnce and falls to the one that adds 1, hence the
  // true at the end of this call. The statistic is kept per bonus, so the task's condition item
  // chooses which one is read; a task without an item reads 0.
  CatchUp(
      QuestType::EXPEND_BONUS, "expend_bonus_start_count",
      [](const std::string& quest_id, const std::string& task_id) {
        const std::optional<std::string> bonus = ItemOf(quest_id, task_id);
        return bonus ? User::GetNumberOfBonusUsedById(*bonus) : 0.0;
      },
      true);
}

void GainExperienceIncreaseTaskCounter() {
  CatchUp(
      QuestType::GAIN_EXPERIENCE, "experience_gained_count",
      [](const std::string&, const std::string&) { return User::GetExperienceGainedValue(); },
      false);
}

void ArrivalCatchUps() {
  ExpendEnergyIncreaseTaskCounter();
  ExpendMoneyIncreaseTaskCounter();
  ExpendBonusIncreaseTaskCounter();
  GainExperienceIncreaseTaskCounter();
}

void InstantQuestComplete() {
  QuestHost* host = ShownColumn();
  if (!host) return;
  // The due quests are gathered before the first is completed, so a completion that changes the
  // column cannot disturb the walk over it. Quests already completed or waiting in the dialog
  // queue are left out, which keeps them from being settled a second time.
  std::vector<std::string> due;
  for (const auto& [id, entry] : User::GetAllowedQuestInPanel()->Entries())
    if (id.IsString() && Balance::GetQuestInstantCompleteValue(id.AsString()) &&
        !IsQuestPaidOrWaiting(id.AsString()))
      due.push_back(id.AsString());
  for (const std::string& id : due) host->InstantCompleteQuest(id);
}

}  // namespace qm::QuestManager
