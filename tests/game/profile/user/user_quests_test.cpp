// Quest records and the quest panel's saved state.
#include <cmath>

#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/profile/user/location_records_fixture.h"
#include "game/rules/managers/quest_manager.h"

namespace qm::testing {
namespace {

// The tasks of quest_a cover the three shapes a task record can take: a counter, a score measured
// from a start, and a plain score. B and C have no tasks because the queue test needs just their
// ids.
constexpr const char* kQuests = R"(return {
  quest_a = { tasks = {
    count = { amount = 3, condition = { type = "item_found", argument = { item_id = "x" } } },
    rel = { amount = 10, condition = { type = "relative_count" } },
    abs = { amount = 5, condition = { type = "absolute_count" } },
  } },
  quest_b = { tasks = { t = { amount = 1, condition = { type = "item_buy" } } } },
  quest_event = { tasks = { t = { amount = 1, condition = { type = "customary" } } } },
  B = { tasks = {} },
  C = { tasks = {} },
})";

// A quest here needs two sources: its settings in the balance, which shape the task records, and
// an entry in the registry, which makes it allowed. The tests change the second through Register
// while the first stays the same.
class QuestRecordsTest : public LocationRecordsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the quest settings are added to the balance_ table the
    // fixture holds.
    LocationRecordsTest::SetUp();
    DataReadResult quests = ReadDataText(kQuests, "quests.tbl");
    ASSERT_TRUE(quests) << quests.error;
    balance_->Set("quests_settings", quests.table);
    Register({"quest_a", "quest_b", "quest_event"});
  }
  // The quest registry holds these quests (each with one task), so that they are allowed.
  static void Register(std::initializer_list<const char*> ids) {
    // Each call builds the whole registry anew, so ids from an earlier call are no longer allowed
    // unless they are listed again. The panel test uses this to take quest_event out and put it
    // back.
    TableRef quests = Table::New();
    for (const char* id : ids)
      quests->Set(id, Table::Map({{"Tasks", Table::List({Value(Table::Map({{"id", "t"}}))})}}));
    QuestManager::InitializeFrom({{"quests.tbl", Table::Map({{"story_line_quests", quests}})}},
                                 nullptr);
  }
  // Makes the quest's record and, for quest_a alone, its three task records. The score is handed
  // over as a callback that reads score_ through this fixture, so it must not outlive the test.
  void Assign(const char* quest) {
    User::InitializeQuestData(quest);
    for (const char* task : {"count", "rel", "abs"})
      if (std::string(quest) == "quest_a")
        User::InitializeQuestTask(quest, 1, {task, [this] { return score_; }});
  }
  static std::vector<std::string> Texts(const TableRef& list) {
    std::vector<std::string> out;
    for (const Value& v : list->ListPart()) out.push_back(v.AsString());
    return out;
  }
  double score_ = 42;
};

TEST_F(QuestRecordsTest, AQuestNeverAssigned) {
  EXPECT_FALSE(User::IsQuestAssigned("quest_a"));
  EXPECT_FALSE(User::IsQuestCompleted("quest_a"));
  EXPECT_FALSE(User::IsQuestTaskCompleted("quest_a", "count"));
  // Without a record the counter reads 1, not 0, so this number alone does not tell whether a task
  // was ever started.
  EXPECT_EQ(User::GetQuestTaskCounter("quest_a", "count"), 1);
  EXPECT_EQ(User::GetQuestTaskData("quest_a", "count"), nullptr);
  // The ids are checked before the lookup: an empty id is an assertion with its own text, while an
  // unknown but non-empty id gives a null table.
  ExpectAssertion([] { User::GetQuestTaskData("", "count"); }, "No quest_id given");
  ExpectAssertion([] { User::GetQuestTaskData("quest_a", ""); }, "No task_id given");
  ExpectAssertion([] { User::GetQuestData(""); }, "No quest_id given");
}

TEST_F(QuestRecordsTest, TaskRecordsByConditionType) {
  Assign("quest_a");
  TableRef count = User::GetQuestTaskData("quest_a", "count");
  EXPECT_EQ(count->Get("counter"), Value(0));
  EXPECT_EQ(count->Get("amount"), Value(3));
  EXPECT_TRUE(count->Get("data").IsTable());
  TableRef rel = User::GetQuestTaskData("quest_a", "rel");
  // A relative score keeps the score at assignment, 42, as its start, so its progress begins at 42
  // - 42 = 0. The absolute task below has its current score at 42 from the beginning.
  EXPECT_EQ(rel->Get("start_score"), Value(42));
  EXPECT_EQ(rel->Get("current_score"), Value(0));
  EXPECT_TRUE(rel->Get("counter").IsNil());
  EXPECT_EQ(User::GetQuestTaskCounter("quest_a", "rel"), 1);  // score tasks read 1
  EXPECT_EQ(User::GetQuestTaskData("quest_a", "abs")->Get("current_score"), Value(42));
  for (const char* task : {"count", "rel", "abs"}) {
    TableRef record = User::GetQuestTaskData("quest_a", task);
    EXPECT_EQ(record->Get("assigned"), Value(true)) << task;
    EXPECT_EQ(record->Get("completed"), Value(false)) << task;
  }
  // The counter goes from 0 to 2, still under the amount of 3.
  User::IncreaseQuestTaskCounter("quest_a", "count", 2);
  EXPECT_EQ(User::GetQuestTaskCounter("quest_a", "count"), 2);
  EXPECT_EQ(User::GetQuestTaskAmount("quest_a", "count"), 3);
  // A score task has no counter field, so an increase is refused rather than creating one.
  EXPECT_THROW(User::IncreaseQuestTaskCounter("quest_a", "rel", 1), GameAssertion);
}

TEST_F(QuestRecordsTest, TaskCompletionRule) {
  Assign("quest_a");
  // Completing one task marks that task's record alone: rel stays open, and so does the quest.
  User::SetQuestTaskCompleted("quest_a", "count");
  EXPECT_TRUE(User::IsQuestTaskCompleted("quest_a", "count"));
  EXPECT_FALSE(User::IsQuestTaskCompleted("quest_a", "rel"));
  // Not assigned: false, whatever the task says.
  User::GetQuestData("quest_a")->Set("assigned", Value());
  EXPECT_FALSE(User::IsQuestTaskCompleted("quest_a", "count"));
  // Completed: true for every task, even one the quest never had.
  User::GetQuestData("quest_a")->Set("assigned", true);
  User::SetQuestCompleted("quest_a");
  EXPECT_TRUE(User::IsQuestTaskCompleted("quest_a", "rel"));
  // The quest's completed flag is checked before the task is looked up, which is why an unknown
  // task id gives true and raises no error.
  EXPECT_TRUE(User::IsQuestTaskCompleted("quest_a", "never"));
}

TEST_F(QuestRecordsTest, ReinitialisingResetsTasksAndKeepsTheFinishTime) {
  Assign("quest_a");
  // The finish time and the completed flag are both set before the second initialisation, so the
  // checks can tell what is kept from what is reset.
  User::SetQuestFinishTime("quest_a", 5000);
  User::SetQuestCompleted("quest_a");
  // The log is emptied here so that the message found at the end can come from the second
  // initialisation alone.
  engine::ClearLogRecord();
  User::InitializeQuestData("quest_a");
  TableRef record = User::GetQuestData("quest_a");
  EXPECT_TRUE(record->Get("tasks").AsTable()->Empty());
  EXPECT_EQ(record->Get("completed"), Value(false));
  // An index of -1 marks a quest that has no place yet, since 0 is a usable index.
  EXPECT_EQ(record->Get("index"), Value(-1));
  EXPECT_EQ(record->Get("shown"), Value(false));
  EXPECT_EQ(User::GetQuestFinishTime("quest_a"), 5000);
  EXPECT_TRUE(engine::LogContains("Quest 'quest_a' has been already initialized"));
}

TEST_F(QuestRecordsTest, FinishTimeOfAQuestWithoutALimitIsNow) {
  // The fraction is there on purpose: 123456.75 must come out as 123456, so the time is rounded
  // down to whole seconds. The remaining time, counted from the floored clock, is then exactly 0.
  engine::SetDeviceTime(123456.75);
  User::InitializeQuestData("quest_b");
  EXPECT_EQ(User::GetQuestFinishTime("quest_b"), 123456);
  EXPECT_EQ(User::GetQuestFinishTime("quest_b") - std::floor(engine::DeviceTime()), 0);
}

TEST_F(QuestRecordsTest, QueueStoresWaitingIdsFirstWithoutDoubles) {
  TableRef waiting = Table::List({"A"});
  Register({"B", "C"});  // "A" is not allowed
  // Traced: the list starts as A, then B is appended, A is skipped as already there, and the
  // second B is skipped too, which leaves A, B.
  User::QuestPanelSetQuestAddQueue(waiting, {"B", "A", "B"});
  TableRef stored = GetPath(Value(Save()), {"quests", "queue_quest", "add"}).AsTable();
  // The caller's list is stored without a copy, so a later change to that table also changes the
  // save.
  EXPECT_EQ(stored, waiting);  // the given list itself
  EXPECT_EQ(Texts(stored), (std::vector<std::string>{"A", "B"}));
  // Both getters read the same stored list and split it by the registry: B is allowed, A is not.
  // Ids that are not allowed stay stored and can be used once the registry holds them.
  EXPECT_EQ(User::QuestPanelGetQuestAddQueue(), std::vector<std::string>{"B"});
  EXPECT_EQ(Texts(User::QuestPanelGetNotAllowedAddQueue()), std::vector<std::string>{"A"});
  EXPECT_TRUE(User::QuestPanelGetQuestUpdateQueue().empty());  // absent list
  // With no waiting list, the setter makes a new one from the ids.
  User::QuestPanelSetQuestUpdateQueue(nullptr, {"C"});
  EXPECT_EQ(User::QuestPanelGetQuestUpdateQueue(), std::vector<std::string>{"C"});
}

TEST_F(QuestRecordsTest, HeldBackIsAQueueAndForbiddenASet) {
  // The list is absent until it is initialised, and null differs from the empty list that remains
  // after the last removal.
  EXPECT_EQ(User::getForbiddenQuests(), nullptr);
  User::initializeForbiddenQuests();
  User::storeForbiddenQuest("q");
  User::storeForbiddenQuest("q");
  EXPECT_EQ(Texts(User::getForbiddenQuests()), std::vector<std::string>{"q"});
  User::removeForbiddenQuest("q");
  EXPECT_TRUE(User::getForbiddenQuests()->Empty());
  User::addShowStopQuest("s");
  User::addShowStopQuest("t");
  User::addShowStopQuest("s");
  // Doubles are kept here, and a removal takes out the first match alone: s, t, s becomes t, s.
  User::removeShowStopQuest("s");
  EXPECT_EQ(Texts(User::getShowStopQuests()), (std::vector<std::string>{"t", "s"}));
  // Removing an id that is not in the list changes nothing and raises no error.
  User::removeShowStopQuest("missing");
  EXPECT_EQ(User::getShowStopQuests()->Length(), 2u);
}

TEST_F(QuestRecordsTest, PanelEntriesAndAllowedViews) {
  User::InitializeQuestInPanel("quest_a");
  User::InitializeQuestInPanel("quest_event");
  User::SetQuestInPanelIndex("quest_a", 0);
  User::SetQuestInPanelState("quest_a", 2);
  // A second initialisation would lose the index 0 and state 2 set above if it replaced the entry.
  User::InitializeQuestInPanel("quest_a");  // an existing entry stays
  EXPECT_EQ(User::GetQuestInPanelIndex("quest_a"), 0);
  User::QuestPanelAddQuestIndexInPanel("quest_a");
  User::QuestPanelAddQuestIndexInPanel("quest_a");
  User::QuestPanelRemoveQuestIndexInPanel("quest_a");
  // The index moves by one with each call: 0 + 1 + 1 - 1 = 1. The state is not touched.
  EXPECT_EQ(User::GetQuestInPanelIndex("quest_a"), 1);
  EXPECT_EQ(User::GetQuestInPanelState("quest_a"), 2);

  Register({"quest_a", "quest_b"});  // a quest the registry does not hold is not allowed
  TableRef allowed = User::GetAllowedQuestInPanel();
  EXPECT_TRUE(allowed->Get("quest_event").IsNil());
  // The panel still holds two entries; the counter leaves out the one that the registry lacks.
  EXPECT_EQ(User::GetQuestInPanelAllowedCounter(), 1);
  Register({"quest_a", "quest_b", "quest_event"});
  allowed = User::GetAllowedQuestInPanel();
  // The allowed view is a filtered list of the panel's own entries, so the same entry is found
  // through both.
  EXPECT_EQ(allowed->Get("quest_event"), User::GetQuestInPanel()->Get("quest_event"));
  EXPECT_EQ(User::GetQuestInPanelAllowedCounter(), 2);

  // A daily quest record is planted in the save because taking a quest off the panel must clear
  // this second place as well.
  GetPath(Value(Save()), {"quests", "daily_quest", "data"}).AsTable()->Set("quest_a", Table::New());
  User::RemoveQuestFromPanel("quest_a");
  EXPECT_FALSE(User::IsQuestInPanel("quest_a"));
  EXPECT_TRUE(GetPath(Value(Save()), {"quests", "daily_quest", "data", "quest_a"}).IsNil());
  ExpectAssertion([] { User::RemoveQuestFromPanel(""); }, kNilValuePassed);
  // Once the entry is gone, reading its index is an assertion, so callers ask IsQuestInPanel
  // first.
  EXPECT_THROW(User::GetQuestInPanelIndex("quest_a"), GameAssertion);
}

TEST_F(QuestRecordsTest, PageAndStates) {
  EXPECT_EQ(User::QuestPanelGetState(), 0);
  EXPECT_EQ(User::QuestPanelGetProcessState(), 0);
  User::QuestPanelSetPage(0, 3);
  // The counter takes a signed step and leaves the first number of the pair alone: (0, 3) becomes
  // (0, 2).
  User::QuestPanelUpdatePageCounter(-1);
  EXPECT_EQ(User::QuestPanelGetPage(), (std::pair<double, double>{0, 2}));
}

TEST_F(QuestRecordsTest, MarketingQuestsAndTheMissingTaskFlag) {
  EXPECT_TRUE(User::isMarketingQuest("StoryLineQuest_FollowOnTwitter"));
  EXPECT_FALSE(User::isMarketingQuest("quest_a"));
  // The flag reads false before anything has set it.
  EXPECT_FALSE(User::UpdateQuestsWithMissingTasksEnabled());
  User::EnableUpdateQuestsWithMissingTasks(true);
  EXPECT_TRUE(User::UpdateQuestsWithMissingTasksEnabled());
  User::EnableUpdateQuestsWithMissingTasks(false);
  EXPECT_FALSE(User::UpdateQuestsWithMissingTasksEnabled());
}

}  // namespace
}  // namespace qm::testing
