// `QuestManager`: the quest engine, apart from every widget. It holds the registry of the quests
// the game knows (merged from the quest data tables), gives quests to the player by their gates,
// counts their tasks from game events, completes them and settles their rewards, and builds
// their texts and icons from the quest templates. Quest state lives in the save (through `User`),
// the rules in the balance's quest settings; the screen that shows the quest column hands itself
// in while it stands, and its column listens to the engine's notices (quest_host.h).
//
// The registry, its queries and the repair of old saves are quest_manager_registry.cpp; giving
// quests quest_manager_assignment.cpp; counting and completion quest_manager_counting.cpp;
// settling a completed quest quest_manager_settlement.cpp; texts and icons quest_manager_texts.cpp;
// the screen that shows the column quest_manager_column.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/value.h"
#include "game/rules/managers/quest_records.h"

namespace qm {
class QuestHost;
}

namespace qm::QuestManager {

// `type`: the kinds of quest ids.
enum class Type { StoryLineQuest = 1, SmallStoryQuest = 2, DailyQuest = 3, QuestsInPanel = 4 };

// The data tables, loaded in this order.
inline constexpr const char* kQuestTables[] = {
    "quests_1_0", "quests_1_1", "quests_1_2", "quests_1_3", "quests_1_4",  "quests_1_5",
    "quests_1_6", "quests_1_7", "quests_1_8", "quests_1_9", "quests_1_10",
};
inline constexpr const char* kQuestDataFolder = "assets/data/scripts/quest/";
inline constexpr const char* kTemplatesUnit = "assets/data/scripts/quest/quest_templates";

// Quest ids the game names.
inline constexpr const char* kZoomQuest = "StoryLineQuest_ZoomInOut";
inline constexpr const char* kZoomMapTask = "ZoomInOut_task_1";
inline constexpr const char* kZoomSceneTask = "ZoomInOut_task_2";
inline constexpr const char* kBlackCatQuest = "SmallStoryQuest_FoundBlackCat";
inline constexpr const char* kPostScreenshotQuest = "StoryLineQuest_PostScreenshot";
inline constexpr const char* kPostScreenshotTask = "PostScreenshot";
inline constexpr const char* kNotebookQuest = "SmallStoryQuest_OpenNotebook";
inline constexpr const char* kNotebookTask = "OpenNotebook_task_1";

// A hash of texts that finds a key from a string_view without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

// What Initialize made of the data.
struct State {
  // `Quests`, `StoryLineQuest`, `SmallStoryQuest`.
  std::unordered_map<std::string, QuestRecord, TextHash, std::equal_to<>> quests;
  std::set<std::string, std::less<>> story_line;
  std::set<std::string, std::less<>> small_story;
  // Every registered id in load order (story-line ids first).
  std::vector<std::string> order;
  // `StartQuestsByLevelUp`: level to ids, story-line ids of a level first.
  std::map<int64_t, std::vector<std::string>> start_by_level;
  // `MarketingQuests`.
  std::vector<std::string> marketing;
  // The quest templates' data; none until Initialize.
  TableRef templates;
  // Quests the load left out, with why (a data table error, no balance settings, an unknown
  // callable).
  std::vector<std::string> load_errors;
};

// ---- the registry

// Rebuilds the registry from the data tables and the templates, then runs the missing-tasks
// repair. A quest with a data error, without balance settings or naming a callable nothing
// registered is left out with a logged error; an id defined as both kinds stops the load
// (GameAssertion). A data table that does not read is a GameError naming its file and line.
void Initialize();
// Builds the registry from tables given directly (name of the table, its data) and the
// templates, as Initialize does with the shipped files.
void InitializeFrom(const std::vector<std::pair<std::string, TableRef>>& tables,
                    const TableRef& templates);
const State& GetState();

void AddQuestInTableStartByLevelUp(std::string_view quest_id);
// The kind by the id's text (none for an id of neither kind) and the registered record.
std::pair<std::optional<Type>, const QuestRecord*> GetQuestTypeData(std::string_view quest_id);
std::optional<Type> KindOfId(std::string_view quest_id);
// The position (from 1) of the first task with the id, or none.
std::optional<int> GetTaskIndex(const QuestRecord& record, std::string_view task_id);
// The registry's own task record, or none.
const QuestTaskRecord* GetQuestTaskData(std::string_view quest_id, std::string_view task_id);
bool IsQuestAssigned(std::string_view quest_id);
void UpdateQuestsWithMissingTasks();
// (quest id, task id) of every task of the registry.
std::vector<std::pair<std::string, std::string>> GetQuestTasks();
// The marketing quest ids.
const std::vector<std::string>& MarketingQuests();
// Item id to the number of find-item tasks naming it, over every quest with balance settings.
std::map<std::string, int> GetItemUsageInQuests();

// ---- assignment (the gates and every path)

bool IsQuestAllowed(std::string_view quest_id);
bool IsQuestEventCompleted(std::string_view quest_id);
bool Assign(std::string_view quest_id);
void QuestInitialize(std::string_view quest_id);
bool IncreaseTaskByDynamicConditionOnAssign(std::string_view quest_id);
void AddItemInHouse(std::string_view quest_id, std::string_view task_id);
void UpdateItemsInHouses();
void IncreaseItemBasedTaskCounter(std::string_view quest_id, std::string_view task_id);
void IncreaseCollectionBasedTaskCounter(std::string_view quest_id, std::string_view task_id);
double getCollectionItemQuantity(std::string_view quest_id, std::string_view task_id);
bool checkIncreaseTaskCounterResult(double quantity);
void AssignQuestByLevelUp(int64_t level);
void AssignMarketingQuestsAfterUpdate();
void AssignQuestsFromUpdate();
void AssignQuestsByLevelUpFromUpdate();
void AssignForbiddenQuests();
void startShowStopQuest();
int getNumberOfQuestsInPanel();
bool checkQuestsInPanelLimit();
int GetSpecialTypeQuestInPanelCount();
// The show-stop rule for a follow-up: it has a start level and is no marketing quest.
bool IsShowStopQuest(std::string_view quest_id);

// ---- counting and completion

void IncreaseTaskCounter(std::string_view quest_id, std::string_view task_id,
                         bool is_dynamic = false);
// Whether a count of the task would be taken now (none of the refusals of a count holds).
bool IsTaskCountable(std::string_view quest_id, std::string_view task_id, bool is_dynamic = false);
void CheckCompleteQuest(std::string_view quest_id);
// Every saved task is completed (true for a quest without saved tasks). Needs the saved quest.
bool IsQuestCompleted(std::string_view quest_id);
void CompleteQuest(std::string_view quest_id);

void IncreaseTaskCounterByAddItem(std::string_view item_id, double quantity);
void IncreaseTaskCounterByCollectCollection(std::string_view item_id);
void IncreaseTaskCounterByCollectArtifact(std::string_view item_id);
void IncreaseTaskCounterByItemUse(std::string_view item_id);
void IncreaseTaskCounterByAddAward();
void IncreaseTaskCounterByQuestComplete(std::string_view quest_id);
void IncreaseTaskCounterByGiftSent();
void IncreaseTaskCounterByHelpRequest();
void IncreaseTaskCounterByFriendsChange();
void ExpendEnergyIncreaseTaskCounter();
void ExpendMoneyIncreaseTaskCounter();
void ExpendBonusIncreaseTaskCounter();
void GainExperienceIncreaseTaskCounter();
// The four catch-ups in their order of the map's arrival.
void ArrivalCatchUps();
void InstantQuestComplete();

// ---- settling a completed quest (the complete dialog's OK and the instant completion)

// Pays the quest's reward and takes it off the column: the item given, the bookkeeping and
// reports of the amounts, the reward dropped on the map, the amounts credited, the remove notice
// raised and the quest marked completed. Nothing without a host.
void PayQuestReward(std::string_view quest_id, QuestHost& host);
// What follows a paid quest: its follow-ups (with the show-stop rule), the quests-complete count
// of other quests and the seasonal event's count.
void FollowPaidQuest(std::string_view quest_id, QuestHost& host);
void StartQuesByCompleteIt(std::string_view quest_id, QuestHost& host);
// Whether the quest has been paid or waits to be: completed, or waiting in the complete dialog's
// saved queue.
bool IsQuestPaidOrWaiting(std::string_view quest_id);

// ---- texts and icons from templates

struct MainTaskInfo {
  std::optional<std::string> quest_type;
  Value quest_mode;  // the `ho_mode` list, or nil
  std::optional<int64_t> quest_regime;
  std::optional<std::string> house_id;
  std::optional<std::string> task_id;
};
struct QuestTexts {
  std::optional<std::string> title;
  std::optional<std::string> hint;
  std::optional<std::string> quest_giver_img;
  std::string quest_giver_icon;
  std::string quest_giver;
};
struct TaskTexts {
  std::optional<std::string> task_desc;
  std::optional<std::string> img;
};

bool doGenerateQuestText(std::string_view quest_id);
MainTaskInfo DetermineQuestInfoBasedOnTask(std::string_view quest_id);
QuestTexts GenerateQuestTextUsingTemplate(std::string_view quest_id);
TaskTexts GenerateTaskDescUsingTemplate(std::string_view quest_id, std::string_view task_id);
std::string GenerateQuestPanelIconUsingTemplate(std::string_view quest_id);
std::string GetQuestDLCIcon(const std::string& sprite_id);
std::optional<std::string> GenerateQuestGiverSprite(std::string_view quest_id);
std::string GenerateQuestGiverIcon(std::string_view quest_id);
std::string GenerateQuestGiverName(std::string_view quest_id);
std::optional<std::string> GenerateDefaultQuestGiverSprite();
std::string GenerateDefaultQuestGiverIcon();
std::string GenerateDefaultQuestGiverName();
std::string GenerateDefaultTitle();
std::string GenerateDefaultHint();
std::optional<std::string> GenerateQuestTitle(std::string_view task_type,
                                              const std::optional<std::string>& value);
std::optional<std::string> GenerateQuestHint(std::string_view task_type,
                                             const std::optional<std::string>& value);
std::optional<std::string> GeneratePuzzleQuestHint(std::string_view task_type,
                                                   const std::optional<std::string>& item_id);
// TaskDescriptionTemplates entries, level by level; a missing mode is Day.
TableRef GetTaskDescInfo(std::string_view task_type);
TableRef GetTaskDescInfoBasedOnMode(std::string_view task_type, const Value& mode);
TableRef GetTaskDescInfoBasedOnModeAndRegime(std::string_view task_type, const Value& mode,
                                             const Value& regime);
// The house's giver portrait of the templates, or none.
std::optional<std::string> GetHouseQuestGiverSprite(std::string_view house_id);
// The quest's id as analytics reports it: its event's name, "_" and the id for an event quest.
std::string GetQuestLogId(std::string_view quest_id);
// The 27 icons of the quest interface content pack, shown as kDefaultQuestIcon while the pack is
// missing.
inline constexpr const char* kQuestInterfaceIcons[] = {
    "icon_tools_spr",
    "quest_icon_facebook_spr",
    "icon_collection_spr",
    "quest_icon_coins_spr",
    "quest_icon_energy_spr",
    "quest_icon_tell_friends_spr",
    "quest_06_task_1_spr",
    "black_cat_for_quest_spr",
    "quest_icon_win_store_spr",
    "quest_icon_hints_spr",
    "quest_icon_google_plus_spr",
    "quest_icon_amulets_spr",
    "quest_10_task_1_spr",
    "quest_icon_notebook_spr",
    "quest_icon_appstore_spr",
    "quest_13_task_1_spr",
    "quest_icon_google_play_spr",
    "quest_icon_stamps_spr",
    "quest_icon_amazon_appstore_spr",
    "quest_09_task_1_spr",
    "quest_12_task_1_spr",
    "quest_11_task_1_spr",
    "quest_08_task_1_spr",
    "quest_icon_zq_spr",
    "quest_icon_twitter_spr",
    "icon_quest_khvl_spr",
    "icon_quest_zoom_spr",
};
inline constexpr const char* kDefaultQuestIcon = "icon_quest_default_spr";

}  // namespace qm::QuestManager
