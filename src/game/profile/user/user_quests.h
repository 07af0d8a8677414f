// The player's quest records and the quest panel's saved state, in the save section `quests`:
// every quest ever given (`data`: assigned and completed flags, one task record per task, the
// finish time of a time-limited quest), the quests the panel shows (`in_panel`: each cell's place
// and state), its page and motion state, the quests queued for adding or refreshing, the follow-up
// quests held back while the panel is full and the quests that were due but not yet allowed.
//
// Accessors marked "needs the record" fail with a GameAssertion naming the quest (or task, or
// panel entry) when it does not exist; the quest engine calls them only for assigned quests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"

namespace qm::User {

// A task of a quest's definition: its id and its score function (`user_score`, read by the
// score tasks at assignment).
struct QuestTaskDefinition {
  std::string id;
  std::function<double()> user_score;
};

// ---- quest and task records

// Creates the quest's record, or (logging "Quest '<id>' has been already initialized") resets an
// existing one: new empty `tasks`, assigned, not completed, not shown, index -1; other fields stay.
void InitializeQuestData(std::string_view quest_id);
// A new task record by the balance's condition type of the task: score tasks take the score now
// ("relative_count": `start_score`, `current_score` 0; "absolute_count": `current_score`), every
// other type `counter` 0 and an empty `data`; all the balance `amount`, assigned, not completed.
void InitializeQuestTask(std::string_view quest_id, int64_t task_index,
                         const QuestTaskDefinition& task);
// `completed` / `assigned` is exactly true; false without a record.
bool IsQuestCompleted(std::string_view quest_id);
bool IsQuestAssigned(std::string_view quest_id);
// `completed` = true. Needs the record.
void SetQuestCompleted(std::string_view quest_id);
// The quest record itself, or nullptr; GetQuestData asserts "No quest_id given".
TableRef QuestGetUseData(std::string_view quest_id);
// The `data` map itself: quest id to the quest's record, for every quest ever given.
TableRef GetAllQuestData();
TableRef GetQuestData(std::string_view quest_id);
void QuestRemoveUseData(std::string_view quest_id);
// A count of the quest records given or removed in this run, for readers that keep what follows
// from them (the notebook's valid pages).
struct QuestRecordChanges {
  std::uint64_t revision = 0;
};
std::uint64_t GetQuestRecordsRevision();
// The task record itself. Needs the quest record; nullptr without the task.
TableRef GetTaskUseData(std::string_view quest_id, std::string_view task_id);
// The task record, or nullptr when the quest, its tasks or the task is missing. Asserts "No
// quest_id given" and "No task_id given".
TableRef GetQuestTaskData(std::string_view quest_id, std::string_view task_id);
// `finish_time` in device seconds; the current device time when absent.
void SetQuestFinishTime(std::string_view quest_id, double finish_time);
double GetQuestFinishTime(std::string_view quest_id);
void SetQuestRealTime(std::string_view quest_id, const TableRef& time_tbl);
TableRef GetQuestRealTime(std::string_view quest_id);
void SetQuestActionTime(std::string_view quest_id, double action_time);
// Task fields; all need the task record except the counter read and the completion test.
void SetQuestTaskCompleted(std::string_view quest_id, std::string_view task_id);
std::optional<double> GetQuestTaskAmount(std::string_view quest_id, std::string_view task_id);
void SetQuestTaskCounter(std::string_view quest_id, std::string_view task_id, double value);
void IncreaseQuestTaskCounter(std::string_view quest_id, std::string_view task_id, double value);
// `counter` when the quest, the task and the counter exist; otherwise 1.
double GetQuestTaskCounter(std::string_view quest_id, std::string_view task_id);
std::optional<double> GetQuestTaskStartScore(std::string_view quest_id, std::string_view task_id);
void SetQuestTaskStartScore(std::string_view quest_id, std::string_view task_id, double value);
std::optional<double> GetQuestTaskCurrentScore(std::string_view quest_id, std::string_view task_id);
void SetQuestTaskCurrentScore(std::string_view quest_id, std::string_view task_id, double value);
// The task's `completed` is exactly true; false when the quest is not assigned; true for every
// task id of a completed quest. Never fails on missing records.
bool IsQuestTaskCompleted(std::string_view quest_id, std::string_view task_id);
// `update_quests_with_missing_tasks`.
void EnableUpdateQuestsWithMissingTasks(bool value);
bool UpdateQuestsWithMissingTasksEnabled();

// ---- quest panel

// `panel_state` / `process_state`, 0 (None) when absent.
int64_t QuestPanelGetState();
int64_t QuestPanelGetProcessState();
// Writes `panel_state` (none removes it) and `process_state`.
void QuestPanelSetState(std::optional<int64_t> state);
void QuestPanelSetProcessState(int64_t state);
// New lists of the allowed ids of `add` / `update` of `queue_quest`, in stored order.
std::vector<std::string> QuestPanelGetQuestAddQueue();
std::vector<std::string> QuestPanelGetQuestUpdateQueue();
// New lists of the ids of `add` / `update` whose quests are not allowed now, in stored order.
TableRef QuestPanelGetNotAllowedAddQueue();
TableRef QuestPanelGetNotAllowedUpdateQueue();
// The stored queue becomes the given not-allowed list itself (a new empty list for none),
// followed by each id of the new list that it does not hold yet.
void QuestPanelSetQuestAddQueue(const TableRef& not_allowed_add_quest,
                                const std::vector<std::string>& new_add_quest);
void QuestPanelSetQuestUpdateQueue(const TableRef& not_allowed_update_quest,
                                   const std::vector<std::string>& new_update_quest);
// The `in_panel` map itself.
TableRef GetQuestInPanel();
// A new map of the allowed quests' entries (the same entry objects).
TableRef GetAllowedQuestInPanel();
int64_t GetQuestInPanelAllowedCounter();
bool IsQuestInPanel(std::string_view quest_id);
// An empty entry when missing; an existing entry stays.
void InitializeQuestInPanel(std::string_view quest_id);
void SetQuestDataToPanel(std::string_view quest_id, const TableRef& data);
// Entry `index` and `state`; need the entry.
void SetQuestInPanelIndex(std::string_view quest_id, int64_t index);
std::optional<int64_t> GetQuestInPanelIndex(std::string_view quest_id);
void SetQuestInPanelState(std::string_view quest_id, int64_t state);
std::optional<int64_t> GetQuestInPanelState(std::string_view quest_id);
void QuestPanelRemoveQuestIndexInPanel(std::string_view quest_id);
void QuestPanelAddQuestIndexInPanel(std::string_view quest_id);
// Deletes the quest's panel entry and its entry in `daily_quest.data`. Asserts the id.
void RemoveQuestFromPanel(std::string_view quest_id);
// Entry `data` (older saves only).
void SetQuestInPanelData(std::string_view quest_id, const TableRef& data);
TableRef GetQuestInPanelData(std::string_view quest_id);
void InitializeQuestInPanelData(std::string_view quest_id);
// `page`.
void QuestPanelSetPage(double page_x, double page_y);
std::pair<double, double> QuestPanelGetPage();
// `y` of `page` + page, no bound.
void QuestPanelUpdatePageCounter(double page);

// ---- held-back, forbidden and marketing quests

// The `show_stop_quests` list itself (a queue: an id may stand twice).
TableRef getShowStopQuests();
void addShowStopQuest(std::string_view quest_id);
// Removes the first equal element; nothing when absent.
void removeShowStopQuest(std::string_view quest_id);
// The `forbidden_quests` list itself (a set); nullptr before initializeForbiddenQuests.
TableRef getForbiddenQuests();
void initializeForbiddenQuests();
void storeForbiddenQuest(std::string_view quest_id);
void removeForbiddenQuest(std::string_view quest_id);
// The eleven marketing quests, in order.
inline constexpr const char* kMarketingQuests[] = {
    "StoryLineQuest_LikeToFacebook", "StoryLineQuest_FollowOnTwitter",
    "StoryLineQuest_SubscribeToZq",  "StoryLineQuest_LeaveFeedback",
    "StoryLineQuest_GooglePlus",     "StoryLineQuest_GooglePlay",
    "StoryLineQuest_NookMarket",     "StoryLineQuest_AmazonAppstore",
    "StoryLineQuest_TellFriends",    "StoryLineQuest_PostScreenshot",
    "StoryLineQuest_MacStore",
};

// The id is one of the marketing quests. Asserts the id.
bool isMarketingQuest(std::string_view quest_id);

}  // namespace qm::User
