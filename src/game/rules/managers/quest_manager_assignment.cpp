// Giving quests: the gates a quest passes now, the saved state it gets with the baselines of the
// tasks that count from the moment of assignment, what its tasks credit when its cell is made,
// the registration of its items with their houses and the drops, and every assignment path.
#include <cmath>

#include "core/error.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/store_info.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/utils/utils_version.h"
#include "game/profile/user/user_dialog_queue.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_search_items.h"
#include "game/profile/user/user_small_records.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/managers/quest_callables.h"
#include "game/rules/managers/quest_host.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"

namespace qm::QuestManager {

namespace {

std::string Id(std::string_view id) {
  return std::string(id);
}

// Null for an id the registry does not hold. The gates and the walks below test for that, while
// Assign dereferences the result only after IsQuestAllowed has refused unregistered ids.
const QuestRecord* Registered(std::string_view quest_id) {
  return QuestsAccess::GetQuestData(quest_id);
}

std::string TaskType(std::string_view quest_id, std::string_view task_id) {
  return Balance::GetQuestTaskType(quest_id, task_id).value_or("");
}

// The score a score task follows; a task whose data names none counts from 0 (the data check
// refuses such data).
std::function<double()> ScoreOf(std::string_view quest_id, const QuestTaskRecord& task) {
  // A named score that no callable answers to falls through to the same fallback as a task that
  // names none.
  if (task.user_score)
    if (QuestCallables::Score score = QuestCallables::GetScore(*task.user_score)) return score;
  // The ids are captured as owned strings because the function is kept in the task definition and
  // may run after the caller's views are gone. The error is logged when the score is read, not
  // when the quest is assigned.
  return [quest = Id(quest_id), task_id = task.id] {
    engine::LogError("[quest] task '" + task_id + "' of quest '" + quest + "' follows no score");
    return 0.0;
  };
}

bool NeedsScore(const std::string& type) {
  return type == QuestType::RELATIVE_COUNT || type == QuestType::ABSOLUITE_COUNT;
}

// Records where a task that counts from the moment of assignment starts.
void StoreBaseline(std::string_view quest_id, const QuestTaskRecord& task,
                   const std::string& type) {
  // Stays null for every type without a baseline, and the save is then left untouched. A bonus
  // task that names no bonus still gets a baseline, of 0.
  const char* field = nullptr;
  double value = 0;
  if (type == QuestType::EXPEND_ENERGY) {
    field = "expend_energy_start_count";
    value = User::GetEnergySpentValue();
  } else if (type == QuestType::EXPEND_MONEY) {
    field = "expend_money_start_count";
    value = User::GetMoneySpentValue();
  } else if (type == QuestType::EXPEND_BONUS) {
    field = "expend_bonus_start_count";
    const std::optional<std::string> bonus =
        Balance::GetQuestTaskConditionItemId(quest_id, task.id);
    value = bonus ? User::GetNumberOfBonusUsedById(*bonus) : 0;
  } else if (type == QuestType::GAIN_EXPERIENCE) {
    field = "experience_gained_count";
    value = User::GetExperienceGainedValue();
  }
  if (!field) return;
  // The saved task has to exist already, so Assign calls this after InitializeQuestTask; without a
  // saved task nothing is recorded.
  TableRef saved = User::GetTaskUseData(quest_id, task.id);
  if (!saved) return;
  Value data = saved->RawGet("data");
  // The first baseline of a task creates its `data` table and hangs it on the saved task before
  // the field is written; an existing table keeps its other fields.
  if (!data.IsTable()) {
    data = Value(Table::New());
    saved->Set("data", data);
  }
  data.AsTable()->Set(field, value);
}

// Counts the task `times` times as dynamic counts (a completed task refuses the rest).
void CountDynamic(std::string_view quest_id, std::string_view task_id, double times) {
  // A fractional quantity rounds up: 2.5 runs for i = 0, 1 and 2, so three counts. Zero or a
  // negative quantity counts nothing. With 500 items owned, the loop still ends at the count that
  // completes the task.
  for (double i = 0; i < times; ++i) {
    IncreaseTaskCounter(quest_id, task_id, true);
    if (User::IsQuestTaskCompleted(quest_id, task_id)) return;
  }
}

// Whether the store gate lets the quest exist on this store variant: none named, or the current
// one among those named.
std::optional<bool> StoreGate(std::string_view quest_id) {
  // The answer has three states. No value means the quest names no store and IsQuestAllowed goes
  // on to its event gate; true or false is final there, so the event of a store quest is not
  // looked at.
  const Balance::Ref stores = Balance::getQuestStoreId(quest_id);
  if (stores.IsNil()) return std::nullopt;
  const std::string& current = StoreInfo::Id();
  if (stores.IsString()) return stores.AsString() == current;
  // One match is enough. An entry that is not text matches nothing, and a list without a match
  // refuses the quest.
  for (const Balance::Ref& store : stores.List())
    if (store.String() == std::optional<std::string>(current)) return true;
  return false;
}

// The assignment paths below all end here and get no result back, so they cannot tell an assigned
// quest from a refused one; whatever they do after this call happens in both cases.
void AssignThroughMap(const std::string& quest_id) {
  if (QuestHost* host = ShownColumn()) host->AssignQuest(quest_id);
}

std::optional<int64_t> PlayerLevel() {
  return User::GetUserLevel();
}

// Assign itself asks only whether the quest is assigned, so the catch-up paths need this test to
// keep from handing out a quest the player has already finished.
bool NeitherAssignedNorCompleted(std::string_view quest_id) {
  return !User::IsQuestAssigned(quest_id) && !User::IsQuestCompleted(quest_id);
}

// The allowed entries of the column, with their ids.
template <class Fn>
int CountAllowedEntries(Fn&& counts) {
  // The caller's test runs before the gates, so IsQuestAllowed is asked only about entries that
  // would count. Entries whose key is not text are skipped.
  int n = 0;
  for (const auto& [id, entry] : User::GetQuestInPanel()->Entries())
    if (id.IsString() && counts(id.AsString()) && IsQuestAllowed(id.AsString())) ++n;
  return n;
}

}  // namespace

// ---------------------------------------------------------------- gates

bool IsQuestAllowed(std::string_view quest_id) {
  // Registered, and the balance of now still has its settings (a downloaded balance may lack them).
  if (!Registered(quest_id) || Balance::getQuestData(quest_id).IsNil()) return false;
  if (!Utils::IsProperVersion(QuestsAccess::GetQuestUpdateVersion(quest_id))) return false;
  // These three quests are decided by their platform switch alone; neither the store gate nor the
  // event gate is reached for them.
  if (quest_id == "StoryLineQuest_FollowOnTwitter") return Utils::isTwitterEnabled();
  if (quest_id == "StoryLineQuest_LikeToFacebook") return Utils::isFacebookEnabled();
  if (quest_id == "StoryLineQuest_GooglePlus") return Utils::isGooglePlusEnabled();
  if (std::optional<bool> store = StoreGate(quest_id)) return *store;
  return !IsQuestEventCompleted(quest_id);
}

// An unregistered id reads as over, which is the refusing answer. A quest whose event has no
// settings table in the balance, or is not implemented, reads as not over and so passes the last
// gate of IsQuestAllowed.
bool IsQuestEventCompleted(std::string_view quest_id) {
  if (!Registered(quest_id)) return true;
  // An event of the balance that the game implements: over unless its amulet is on the panel.
  const SelectorSkins event = QuestsAccess::GetQuestEventType(quest_id);
  if (!Balance::GetEventSkinSettings(event).IsTable() || !Balance::IsEventImplemented(event))
    return false;
  return !User::IsEventAmuletActive(event);
}

// ---------------------------------------------------------------- one assignment

bool Assign(std::string_view quest_id) {
  // Tested before the gates, so a quest the player already has is not put among the forbidden ones
  // when a gate has closed since.
  if (User::IsQuestAssigned(quest_id)) return false;
  if (!IsQuestAllowed(quest_id)) {
    // Remembered so that AssignForbiddenQuests can try it again once the gates may have opened.
    User::storeForbiddenQuest(quest_id);
    return false;
  }
  // The order matters: the quest's saved data comes first, then each task in it, then the task's
  // baseline. Nothing is credited here; that is left to IncreaseTaskByDynamicConditionOnAssign.
  QuestInitialize(quest_id);
  const QuestRecord& record = *Registered(quest_id);
  for (std::size_t i = 0; i < record.Tasks.size(); ++i) {
    const QuestTaskRecord& task = record.Tasks[i];
    const std::string type = TaskType(quest_id, task.id);
    User::QuestTaskDefinition definition{task.id, nullptr};
    if (NeedsScore(type)) definition.user_score = ScoreOf(quest_id, task);
    // Saved task positions count from 1, so the record's task 0 is stored as 1.
    User::InitializeQuestTask(quest_id, static_cast<int64_t>(i + 1), definition);
    StoreBaseline(quest_id, task, type);
  }
  KalvoLogQuestReceive(GetQuestLogId(quest_id));
  return true;
}

void QuestInitialize(std::string_view quest_id) {
  Assert(!quest_id.empty(), "\n\nNil value passed while trying to initialize task.");
  User::InitializeQuestData(quest_id);
  // The limit is stored as a finish time, not a duration: at device time 1000.7 with an action
  // time of 3600 the quest ends at 4600. A missing action time counts as 0, so the finish time is
  // the current second.
  if (Balance::IsQuestHasTimeLimit(quest_id))
    User::SetQuestFinishTime(quest_id, std::floor(engine::DeviceTime()) +
                                           Balance::GetQuestActionTime(quest_id).value_or(0));
}

// ---------------------------------------------------------------- the dynamic step

bool checkIncreaseTaskCounterResult(double quantity) {
  // One whole unit is the threshold: 1 passes, 0.5 does not.
  return quantity >= 1;
}

// Credits what the player already owns: three items give up to three counts, fewer if the task
// completes earlier. A task without an item id is left alone.
void IncreaseItemBasedTaskCounter(std::string_view quest_id, std::string_view task_id) {
  const std::optional<std::string> item = Balance::GetQuestTaskConditionItemId(quest_id, task_id);
  if (!item) return;
  CountDynamic(quest_id, task_id, User::GetItemQuantity(*item));
}

// A collection is measured by its final item, not by its parts. A task without a collection, or a
// collection without a final item, gives 0.
double getCollectionItemQuantity(std::string_view quest_id, std::string_view task_id) {
  const std::optional<std::string> collection =
      Balance::GetQuestTaskConditionCollectionId(quest_id, task_id);
  if (!collection) return 0;
  const std::optional<std::string> final_item =
      CollectionsItemsBase::GetFinalItemIdByCollectionId(*collection);
  return final_item ? User::GetItemQuantity(*final_item) : 0;
}

// Counts once however many final items are owned: four of them still give a single count.
void IncreaseCollectionBasedTaskCounter(std::string_view quest_id, std::string_view task_id) {
  if (getCollectionItemQuantity(quest_id, task_id) >= 1)
    IncreaseTaskCounter(quest_id, task_id, true);
}

// Walks the registry's tasks rather than the saved ones. The counts need the saved quest, so
// Assign has to come first.
bool IncreaseTaskByDynamicConditionOnAssign(std::string_view quest_id) {
  const QuestRecord* record = Registered(quest_id);
  if (!record) return false;
  bool result = false;
  for (const QuestTaskRecord& task : record->Tasks) {
    const std::string type = TaskType(quest_id, task.id);
    const bool autocomplete = Balance::isTaskAutocompleteAllowed(quest_id, task.id);
    if (type == QuestType::FIND_ITEM || type == QuestType::BUY_ITEM) {
      // Registration does not depend on autocomplete: the item has to be findable even when the
      // copies already owned earn no credit.
      if (type == QuestType::FIND_ITEM) AddItemInHouse(quest_id, task.id);
      if (autocomplete) {
        const std::optional<std::string> item =
            Balance::GetQuestTaskConditionItemId(quest_id, task.id);
        // Read before the counting, so the test below sees what the player held before any count
        // ran.
        const double owned = item ? User::GetItemQuantity(*item) : 0;
        IncreaseItemBasedTaskCounter(quest_id, task.id);
        result = checkIncreaseTaskCounterResult(owned);
      }
    } else if (type == QuestType::COLLECTION) {
      if (autocomplete) {
        const double owned = getCollectionItemQuantity(quest_id, task.id);
        IncreaseCollectionBasedTaskCounter(quest_id, task.id);
        result = checkIncreaseTaskCounterResult(owned);
      }
    } else if (type == QuestType::ABSOLUITE_COUNT) {
      // The score is compared with the amount before the count: 12 against 10 is met, and a
      // missing score or amount is not. The count is made either way.
      const std::optional<double> score = User::GetQuestTaskCurrentScore(quest_id, task.id);
      const std::optional<double> amount = Balance::GetQuestTaskAmount(quest_id, task.id);
      result = score && amount && *score >= *amount;
      IncreaseTaskCounter(quest_id, task.id, true);
    }
    // Runs for a task of any type, on top of what its type credited above. A condition that
    // returns nothing, zero or less adds no count and leaves the result as it was.
    if (task.dynamic_condition) {
      const std::optional<double> count = QuestCallables::RunCondition(*task.dynamic_condition);
      if (count && *count > 0) {
        CountDynamic(quest_id, task.id, *count);
        result = true;
      }
    }
  }
  return result;
}

// Makes two separate registrations: where the item can be obtained, and the quest item with its
// amount and attempts. The door knob skips the first, the black cat skips both. A task without an
// item id registers nothing.
void AddItemInHouse(std::string_view quest_id, std::string_view task_id) {
  const std::optional<std::string> item = Balance::GetQuestTaskConditionItemId(quest_id, task_id);
  if (!item) return;
  const bool black_cat = *item == KeyItemId::BlackCat;
  const bool door_knob = *item == KeyItemId::DoorKnob;
  if (!black_cat && !door_knob && !Balance::ShouldAddQuestTaskItemToHouse(quest_id, task_id)) {
    const std::optional<std::string> house =
        Balance::GetQuestTaskBalanceObjectId(quest_id, task_id);
    const std::optional<std::string> location =
        Balance::GetQuestTaskBalanceLocations(quest_id, task_id);
    if (house)
      User::AddItemForObtainInHouseTable(*house, location.value_or(""), *item,
                                         HouseItemType::QUEST_TYPE);
  }
  if (!black_cat)
    User::AddQuestItem(*item, Balance::GetQuestTaskAmount(quest_id, task_id).value_or(0),
                       Balance::GetQuestTaskMaxAttemptCount(quest_id, task_id),
                       Balance::ShouldSearchQuestTaskItem(quest_id, task_id));
}

// Repeats the registration for find-item tasks of the allowed quests in the column. Completed
// quests, quests gone from the registry and items already found are passed over.
void UpdateItemsInHouses() {
  for (const auto& [id, entry] : User::GetAllowedQuestInPanel()->Entries()) {
    if (!id.IsString()) continue;
    const std::string& quest_id = id.AsString();
    const QuestRecord* record = Registered(quest_id);
    if (!record || User::IsQuestCompleted(quest_id)) continue;
    for (const QuestTaskRecord& task : record->Tasks) {
      if (TaskType(quest_id, task.id) != QuestType::FIND_ITEM) continue;
      const std::optional<std::string> item =
          Balance::GetQuestTaskConditionItemId(quest_id, task.id);
      if (item && !User::GetQuestFoundItem(*item)) AddItemInHouse(quest_id, task.id);
    }
  }
}

// ---------------------------------------------------------------- the paths

void AssignForbiddenQuests() {
  const TableRef saved = User::getForbiddenQuests();
  if (!saved) return;
  // The ids are copied out first because the loop below changes the saved list, both by removing
  // ids and through Assign, which stores a refused quest again.
  std::vector<std::string> copy;
  for (const Value& id : saved->ListPart())
    if (id.IsString()) copy.push_back(id.AsString());
  for (const std::string& id : copy) {
    // Removal must come before the attempt: a quest still refused is put back by Assign and stays
    // for the next try. Removing it afterwards would erase that new entry.
    User::removeForbiddenQuest(id);
    AssignThroughMap(id);
  }
}

void AssignQuestsFromUpdate() {
  // Gives follow-ups to players who finished a parent quest earlier. Parents not completed, or
  // without settings in the current balance, are skipped.
  for (const Balance::Ref& parent : Balance::getParentQuestsFromUpdate().List()) {
    const std::optional<std::string> parent_id = parent.String();
    if (!parent_id || !User::IsQuestCompleted(*parent_id)) continue;
    if (Balance::getQuestData(*parent_id).IsNil()) continue;
    for (const std::string& next : Balance::GetNextAvailableQuests(*parent_id))
      if (NeitherAssignedNorCompleted(next)) AssignThroughMap(next);
  }
}

void AssignMarketingQuestsAfterUpdate() {
  if (!User::isMarketingQuestsNeedUpdate()) return;
  const std::optional<int64_t> level = PlayerLevel();
  for (const std::string& id : MarketingQuests()) {
    if (Balance::getQuestData(id).IsNil()) continue;
    const std::optional<double> start = Balance::getQuestStartingLevel(id);
    // A missing start level costs only this quest its turn; the loop goes on with the others.
    if (!start) {
      engine::WriteLog("Marketing quest " + id + "starting level is nil");
      continue;
    }
    if (level && *start <= static_cast<double>(*level) && NeitherAssignedNorCompleted(id)) {
      AssignThroughMap(id);
      // Taken off the held list so that startShowStopQuest does not offer the same quest again.
      User::removeShowStopQuest(id);
    }
  }
  User::setMarketingQuestsUpdated();
}

void AssignQuestsByLevelUpFromUpdate() {
  const std::optional<int64_t> level = PlayerLevel();
  if (!level) return;
  const auto& by_level = GetState().start_by_level;
  // Walks every level up to the player's, so quests of levels passed long ago are caught up too.
  for (int64_t l = 1; l <= *level; ++l) {
    auto it = by_level.find(l);
    if (it == by_level.end()) continue;
    // Walks a copy, so the loop stays valid even if an assignment changes this level's list.
    for (const std::string& id : std::vector<std::string>(it->second)) {
      // The level is read again from the current balance, which may differ from the one the quest
      // is listed under. A quest listed under 3 that now starts at 9 is held back from a player at
      // level 5.
      const std::optional<double> start = Balance::getQuestStartingLevel(id);
      if (start && *start <= static_cast<double>(*level) && NeitherAssignedNorCompleted(id))
        AssignThroughMap(id);
    }
  }
}

// Handles exactly the level given: a call with 6 does not give the quests of level 5. Unlike the
// catch-up above, it does not test whether a quest was completed.
void AssignQuestByLevelUp(int64_t level) {
  const auto& by_level = GetState().start_by_level;
  auto it = by_level.find(level);
  if (it == by_level.end()) return;
  for (const std::string& id : std::vector<std::string>(it->second)) {
    AssignThroughMap(id);
    User::removeShowStopQuest(id);
  }
}

void startShowStopQuest() {
  const double minimum = Balance::getMinimumNumberOfQuestsInPanel();
  // Starts at most one held quest per call, and only below the minimum: with a minimum of 3, two
  // quests in the column let one start and three let none.
  if (static_cast<double>(getNumberOfQuestsInPanel()) >= minimum) return;
  const TableRef held = User::getShowStopQuests();
  if (!held || held->Length() == 0) return;
  const std::optional<std::string> first = held->RawGet(1).String();
  if (!first) return;
  // Removed by its id before the assignment, so the next call finds the following quest at the
  // front.
  User::removeShowStopQuest(*first);
  AssignThroughMap(*first);
}

// Marketing quests do not count: five allowed entries, one of them marketing, give 4.
int getNumberOfQuestsInPanel() {
  return CountAllowedEntries([](const std::string& id) { return !User::isMarketingQuest(id); });
}

// True once the minimum is reached, which is exactly when startShowStopQuest holds back.
bool checkQuestsInPanelLimit() {
  return static_cast<double>(getNumberOfQuestsInPanel()) >=
         Balance::getMinimumNumberOfQuestsInPanel();
}

// Counts the allowed entries whose event is not AUTUMN, marketing quests included, unlike
// getNumberOfQuestsInPanel.
int GetSpecialTypeQuestInPanelCount() {
  return CountAllowedEntries([](const std::string& id) {
    return QuestsAccess::GetQuestEventType(id) != SelectorSkins::AUTUMN;
  });
}

bool IsShowStopQuest(std::string_view quest_id) {
  if (Balance::getQuestData(quest_id).IsNil()) return false;
  return Balance::getQuestStartingLevel(quest_id).has_value() && !User::isMarketingQuest(quest_id);
}

}  // namespace qm::QuestManager
