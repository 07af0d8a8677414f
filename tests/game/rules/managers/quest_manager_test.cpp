// The quest engine on a small fixture balance: the gates of assignment, a quest given once, the
// forbidden retry, and the counting of each task type from its game event.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/number_text.h"
#include "game/common/constants/store_info.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/user/location_records_fixture.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/managers/quest_callables.h"
#include "game/rules/managers/quest_host.h"
#include "game/rules/managers/quest_manager.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// Quest settings of the fixture: one task each (its id "t"), amount 3, of the type its name says.
constexpr const char* kQuestSettings = R"(
  quests_settings = {
    StoryLineQuest_Plain = { tasks = { t = { amount = 3, condition = { type = "customary" } } } },
    StoryLineQuest_Later = { tasks = { t = { amount = 1, condition = { type = "customary" } } } },
    StoryLineQuest_GooglePlus = { tasks = { t = { amount = 1, condition = { type = "customary" } } } },
    StoryLineQuest_ThisStore = { store_id = "%STORE%",
      tasks = { t = { amount = 1, condition = { type = "customary" } } } },
    StoryLineQuest_ThisStoreListed = { store_id = { "nowhere", "%STORE%" },
      tasks = { t = { amount = 1, condition = { type = "customary" } } } },
    StoryLineQuest_OtherStores = { store_id = { "nowhere", "elsewhere" },
      tasks = { t = { amount = 1, condition = { type = "customary" } } } },
    StoryLineQuest_Winter = { tasks = { t = { amount = 1, condition = { type = "customary" } } } },
    StoryLineQuest_WinterHere = { store_id = "%STORE%",
      tasks = { t = { amount = 1, condition = { type = "customary" } } } },
    SmallStoryQuest_Found = { tasks = { t = { amount = 3,
      condition = { type = "item_found", argument = { item_id = "tool_item_rope" } } } } },
    SmallStoryQuest_Bought = { tasks = { t = { amount = 3,
      condition = { type = "item_buy", argument = { item_id = "tool_item_rope" } } } } },
    SmallStoryQuest_Used = { tasks = { t = { amount = 3,
      condition = { type = "item_use", argument = { item_id = "tool_item_rope" } } } } },
    SmallStoryQuest_Gifts = { tasks = { t = { amount = 3, condition = { type = "gifts_sent_count" } } } },
    SmallStoryQuest_Help = { tasks = { t = { amount = 3, condition = { type = "help_requests_count" } } } },
    SmallStoryQuest_Quests = { tasks = { t = { amount = 3,
      condition = { type = "quests_complete", argument = {} } } } },
    SmallStoryQuest_Friends = { tasks = { t = { amount = 3, condition = { type = "absolute_count" } } } },
    SmallStoryQuest_Puzzle = { tasks = { t = { amount = 3, condition = { type = "complete_puzzle" } } } },
    SmallStoryQuest_Paid = { tasks = { t = { amount = 1, condition = { type = "customary" } } },
      awards = { money = 70, premium = 11, experience = 40, energy = 3,
                 item_id = "energy_item_drink", item_quantity = 2 } },
  },
  level_cap = 50,
  event_settings = { [SelectorSkins.WINTER] = { amulet_id = "amulet_winter",
    start_date = { year = 2014, month = 12, day = 15, hour = 0, min = 0 },
    end_date = { year = 2015, month = 1, day = 15, hour = 23, min = 59 } } },
)";

// Builds a quest registry to match kQuestSettings: each settings entry gets a record with the
// single task "t", and the names pick out the few records that need an extra field. The settings
// go into the published balance and the records into the quest manager, which needs both to judge
// and count a quest. Tests then assign quests with Give, fire game events at the manager and read
// the progress back with Counter or from the user's data.
class QuestManagerTest : public LocationRecordsTest {
 protected:
  void SetUp() override {
    LocationRecordsTest::SetUp();
    // The store comes first because its id is written into the settings text just below.
    StoreInfo::Install(Table::Map({{"id", "apple"},
                                   {"url", "https://store.example/quillmarsh"},
                                   {"bundle_id", Table::Map({{"tablet", "com.example.qm"}})},
                                   {"purchases", Table::New()}}),
                       "quest test store");
    std::string settings = kQuestSettings;
    // Replaces each placeholder with the id of the installed store; 7 is the length of "%STORE%".
    // The search starts over each time and ends when none is left, which needs a store id that
    // does not contain the placeholder itself.
    for (std::size_t at; (at = settings.find("%STORE%")) != std::string::npos;)
      settings.replace(at, 7, StoreInfo::Id());
    // Must come before the loop below, which reads the quest ids back from the published balance.
    PublishBalance(std::string(kBalanceText) + settings);
    // The score is read through the fixture when it is asked for, so a test changes it by setting
    // friends_ and then firing the friends event.
    QuestCallables::RegisterScore("friends", [this] { return friends_; });
    TableRef story = Table::New();
    TableRef small = Table::New();
    for (const auto& [id, entry] : balance_->RawGet("quests_settings").AsTable()->KeyedEntries()) {
      const std::string& name = id.AsString();
      TableRef task = Table::Map({{"id", "t"}});
      // Ties the task to the score registered above under the same name; the other tasks have no
      // score and count by events.
      if (name == "SmallStoryQuest_Friends") task->Set("user_score", "friends");
      TableRef record = Table::Map({{"Tasks", Table::List({Value(task)})}});
      // A version above the running one, so the gate test expects this quest to be refused.
      if (name == "StoryLineQuest_Later") record->Set("update_ver", "9.0");
      // Matches both StoryLineQuest_Winter and StoryLineQuest_WinterHere, tying them to the winter
      // event. Every record then goes into the story or the small table by the kind the manager
      // reads from its id, so a new fixture quest needs an id with a known prefix.
      if (name.find("Winter") != std::string::npos)
        record->Set("support_type", EnumNumber(SelectorSkins::WINTER));
      (QuestManager::KindOfId(name) == QuestManager::Type::StoryLineQuest ? story : small)
          ->Set(id, record);
    }
    // The tables are handed over under a file name, which is the name that load errors would
    // carry.
    QuestManager::InitializeFrom(
        {{"quests.tbl", Table::Map({{"story_line_quests", story}, {"small_story_quests", small}})}},
        nullptr);
    // A fatal failure in SetUp keeps the test body from running, so no test works on a half-loaded
    // registry.
    ASSERT_TRUE(QuestManager::GetState().load_errors.empty());
  }
  // Assigns the quest and gives it a place in the column, where counting looks for it.
  static void Give(const char* quest_id) {
    // A failed assertion leaves only this helper, not the calling test, though the test is still
    // marked as failed.
    ASSERT_TRUE(QuestManager::Assign(quest_id)) << quest_id;
    User::InitializeQuestInPanel(quest_id);
  }
  // Every fixture quest has its one task under the id "t", so the quest id is enough.
  static double Counter(const char* quest_id) { return User::GetQuestTaskCounter(quest_id, "t"); }
  // What the "friends" score returns; set it before Give when the value at assignment matters.
  double friends_ = 0;
};

// ---- gates

struct GateCase {
  // One gate decision; name becomes the test's suffix, and allowed is the expected answer for
  // quest_id.
  const char* name;
  const char* quest_id;
  bool allowed;
  // False by default, so only the case that needs a running event has to say so.
  bool event_amulet_on_panel = false;
};
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.name;
}

// Each case gets a fresh fixture, so the event forced on for one case does not reach the others.
class QuestGateTest : public QuestManagerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(QuestGateTest, DecidesWhetherTheQuestMayBeOffered) {
  if (GetParam().event_amulet_on_panel) {
    // The winter event runs (as the support mode forces it) with its amulet on the panel.
    AddCatalogueItem("amulets", "amulet_winter",
                     {{Value("support_type"), Value(EnumNumber(SelectorSkins::WINTER))}});
    // Events are keyed by the number of their skin, the same number that the quest records hold as
    // support_type.
    Support::SetEventEnabled(Table::Map({{Value(EnumNumber(SelectorSkins::WINTER)), Value(true)}}));
    // The skin and the amulet are set for the same event; the case without them shows the same
    // quest refused.
    User::SetCurrentSelectorSkin(SelectorSkins::WINTER);
    User::AmuletInitialize("amulet_winter");
  }
  EXPECT_EQ(QuestManager::IsQuestAllowed(GetParam().quest_id), GetParam().allowed);
}

// The cases work in pairs that differ in one thing. StoryLineQuest_Winter is refused without the
// amulet and allowed with it, while StoryLineQuest_WinterHere passes without it because its store
// matches. In a store list one match is enough: "nowhere" and this store pass, "nowhere" and
// "elsewhere" do not.
INSTANTIATE_TEST_SUITE_P(
    Gates, QuestGateTest,
    ::testing::Values(GateCase{"Unregistered", "StoryLineQuest_Nowhere", false},
                      GateCase{"Ordinary", "StoryLineQuest_Plain", true},
                      GateCase{"LaterVersion", "StoryLineQuest_Later", false},
                      GateCase{"GooglePlusNever", "StoryLineQuest_GooglePlus", false},
                      GateCase{"ThisStoreById", "StoryLineQuest_ThisStore", true},
                      GateCase{"ThisStoreInList", "StoryLineQuest_ThisStoreListed", true},
                      GateCase{"OtherStores", "StoryLineQuest_OtherStores", false},
                      GateCase{"EventWithoutAmulet", "StoryLineQuest_Winter", false},
                      GateCase{"EventAmuletOnPanel", "StoryLineQuest_Winter", true, true},
                      GateCase{"StoreOverridesEvent", "StoryLineQuest_WinterHere", true}),
    ByName());

TEST_F(QuestManagerTest, AQuestIsGivenOncePerSaveEvenAfterItsCompletion) {
  EXPECT_TRUE(QuestManager::Assign("StoryLineQuest_Plain"));
  // Refused because the quest is already assigned; the last call is refused although the quest is
  // completed by then.
  EXPECT_FALSE(QuestManager::Assign("StoryLineQuest_Plain"));
  User::SetQuestCompleted("StoryLineQuest_Plain");
  EXPECT_FALSE(QuestManager::Assign("StoryLineQuest_Plain"));
}

TEST_F(QuestManagerTest, ARefusedQuestIsListedAsForbiddenOnce) {
  EXPECT_FALSE(QuestManager::Assign("StoryLineQuest_Winter"));
  EXPECT_FALSE(QuestManager::Assign("StoryLineQuest_GooglePlus"));
  EXPECT_FALSE(QuestManager::Assign("StoryLineQuest_Winter"));  // listed once
  std::vector<std::string> forbidden;
  for (const Value& id : User::getForbiddenQuests()->ListPart()) forbidden.push_back(id.AsString());
  // The ids stand in the order of their first refusal, and the second refusal of the winter quest
  // neither adds nor moves an entry.
  EXPECT_EQ(forbidden,
            (std::vector<std::string>{"StoryLineQuest_Winter", "StoryLineQuest_GooglePlus"}));
  // Being listed as forbidden leaves the quest unassigned.
  EXPECT_FALSE(User::IsQuestAssigned("StoryLineQuest_Winter"));
}

// A quest is paid once: the instant completion skips a quest already completed or waiting in the
// complete dialog's saved queue.
TEST_F(QuestManagerTest, AQuestCompletedOrWaitingForItsDialogCountsAsPaid) {
  Give("StoryLineQuest_Plain");
  Give("SmallStoryQuest_Gifts");
  // An assigned quest that is neither completed nor queued still has its reward to come.
  EXPECT_FALSE(QuestManager::IsQuestPaidOrWaiting("StoryLineQuest_Plain"));
  User::SetQuestCompleted("StoryLineQuest_Plain");
  EXPECT_TRUE(QuestManager::IsQuestPaidOrWaiting("StoryLineQuest_Plain"));
  // The table is shared with the save, so the queue set through it below is what the manager finds
  // there.
  Value dialogs = Save()->Get("dialogs");
  ASSERT_TRUE(dialogs.IsTable());
  dialogs.AsTable()->Set(
      "quest_complete_dlg",
      Table::Map({{"quest_id_queue", Table::List({Value("SmallStoryQuest_Gifts")})}}));
  // This quest was never marked completed, so its place in the saved queue alone makes the answer
  // true.
  EXPECT_TRUE(QuestManager::IsQuestPaidOrWaiting("SmallStoryQuest_Gifts"));
}

// ---- counting by task type

struct CountCase {
  const char* name;
  const char* quest_id;
  // Kept as a function because the parameters are made before any fixture exists; the event must
  // run only after SetUp has loaded the quests and Give has placed the quest.
  std::function<void()> event;
  // The count expected after the event, 0 where the event must not touch the task.
  double counter;
};
void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.name;
}

class QuestCountTest : public QuestManagerTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(QuestCountTest, CountsFromItsOwnEventOnly) {
  Give(GetParam().quest_id);
  GetParam().event();
  EXPECT_EQ(Counter(GetParam().quest_id), GetParam().counter);
}

// Most tasks need 3, so a single event leaves them open and the counter shows its exact step:
// adding 2 ropes gives 2. Adding an item counts for the bought task as well as the found one, but
// not for the used one. Completing an ordinary quest counts towards quests_complete, while
// completing the winter quest does not.
INSTANTIATE_TEST_SUITE_P(
    ByTaskType, QuestCountTest,
    ::testing::Values(
        CountCase{"FoundItemAdded", "SmallStoryQuest_Found",
                  [] { QuestManager::IncreaseTaskCounterByAddItem("tool_item_rope", 2); }, 2},
        CountCase{"FoundOtherItem", "SmallStoryQuest_Found",
                  [] { QuestManager::IncreaseTaskCounterByAddItem("tool_item_hook", 2); }, 0},
        CountCase{"BoughtItemAdded", "SmallStoryQuest_Bought",
                  [] { QuestManager::IncreaseTaskCounterByAddItem("tool_item_rope", 1); }, 1},
        CountCase{"UsedItemRemoved", "SmallStoryQuest_Used",
                  [] { QuestManager::IncreaseTaskCounterByItemUse("tool_item_rope"); }, 1},
        CountCase{"UsedItemAddedIsNoUse", "SmallStoryQuest_Used",
                  [] { QuestManager::IncreaseTaskCounterByAddItem("tool_item_rope", 1); }, 0},
        CountCase{"GiftSent", "SmallStoryQuest_Gifts",
                  [] { QuestManager::IncreaseTaskCounterByGiftSent(); }, 1},
        CountCase{"HelpRequestIsNoGift", "SmallStoryQuest_Gifts",
                  [] { QuestManager::IncreaseTaskCounterByHelpRequest(); }, 0},
        CountCase{"HelpRequest", "SmallStoryQuest_Help",
                  [] { QuestManager::IncreaseTaskCounterByHelpRequest(); }, 1},
        CountCase{"OrdinaryQuestCompleted", "SmallStoryQuest_Quests",
                  [] { QuestManager::IncreaseTaskCounterByQuestComplete("StoryLineQuest_Plain"); },
                  1},
        CountCase{"EventQuestCompleted", "SmallStoryQuest_Quests",
                  [] { QuestManager::IncreaseTaskCounterByQuestComplete("StoryLineQuest_Winter"); },
                  0},
        CountCase{"PuzzleOnlyByDirectCount", "SmallStoryQuest_Puzzle",
                  [] { QuestManager::IncreaseTaskCounterByAddAward(); }, 0},
        CountCase{"DirectCount", "SmallStoryQuest_Puzzle",
                  [] { QuestManager::IncreaseTaskCounter("SmallStoryQuest_Puzzle", "t"); }, 1}),
    ByName());

TEST_F(QuestManagerTest, ACompletedTaskTakesNoFurtherCounts) {
  Give("SmallStoryQuest_Found");
  User::InitializeQuestInPanel("StoryLineQuest_Plain");
  // Five ropes against an amount of 3: the counter stops at 3 and the surplus is dropped.
  QuestManager::IncreaseTaskCounterByAddItem("tool_item_rope", 5);
  EXPECT_EQ(Counter("SmallStoryQuest_Found"), 3);
  EXPECT_TRUE(User::IsQuestTaskCompleted("SmallStoryQuest_Found", "t"));
  // The task is already complete, so one more rope leaves the counter as it was.
  QuestManager::IncreaseTaskCounterByAddItem("tool_item_rope", 1);
  EXPECT_EQ(Counter("SmallStoryQuest_Found"), 3);
}

TEST_F(QuestManagerTest, AQuestOutsideTheColumnIsNotCountedByEvents) {
  // Assigned without Give, so the quest has no place in the column and the event below passes it
  // by.
  ASSERT_TRUE(QuestManager::Assign("SmallStoryQuest_Gifts"));
  QuestManager::IncreaseTaskCounterByGiftSent();
  EXPECT_EQ(Counter("SmallStoryQuest_Gifts"), 0);
}

TEST_F(QuestManagerTest, AnAbsoluteCountKeepsTheHighestScoreRead) {
  // Set before Give, so the quest is assigned while the score is 1, below the amount of 3.
  friends_ = 1;
  Give("SmallStoryQuest_Friends");
  friends_ = 2;
  QuestManager::IncreaseTaskCounterByFriendsChange();
  // The reading is kept as current_score in the task's data, so the test looks there and not at
  // the counter.
  EXPECT_EQ(User::GetQuestTaskData("SmallStoryQuest_Friends", "t")->Get("current_score"), Value(2));
  // Losing a friend must not take progress away: a reading of 1 leaves the stored 2.
  friends_ = 1;
  QuestManager::IncreaseTaskCounterByFriendsChange();
  EXPECT_EQ(User::GetQuestTaskData("SmallStoryQuest_Friends", "t")->Get("current_score"), Value(2));
  // The third reading reaches the amount of 3, which completes the task.
  friends_ = 3;
  QuestManager::IncreaseTaskCounterByFriendsChange();
  EXPECT_TRUE(User::IsQuestTaskCompleted("SmallStoryQuest_Friends", "t"));
}

// ---- paying

// A host that records what the settlement drops onto it and which cells it takes off.
class RecordingHost : public QuestHost, public ItemInSceneTarget {
 public:
  // Returns the host's own notices, so a callback added by the test hears what the manager reports
  // during payment.
  QuestNotices& GetQuestNotices() override { return notices_; }
  // Claims a cell for every quest, so payment meets a host on which the paid quest has one.
  bool HasQuestCell(std::string_view) const override { return true; }
  void AssignQuest(const std::string&) override {}
  bool AssignToQuestPanel(const std::string&) override { return false; }
  void InstantCompleteQuest(const std::string&) override {}
  // Passes on to AddItemInScene, so a reward is recorded in the same form whichever of the two
  // calls brings it.
  void DropQuestReward(double energy, double coins, double stamps, double experience,
                       const TableRef& items) override {
    AddItemInScene(energy, coins, stamps, experience, items);
  }
  void AddItemInScene(double energy, double coins, double stamps, double experience,
                      const TableRef& items) override {
    // The order is energy, coins, stamps, experience, and expected rows must follow it.
    drops.push_back({energy, coins, stamps, experience});
    // Holds the items of the latest drop only, whereas drops gathers a row for each.
    dropped_items = items;
  }
  std::vector<std::vector<double>> drops;
  TableRef dropped_items;

 private:
  QuestNotices notices_;
};

// Every term of the reward differs from every other, so a term paid as another fails.
TEST_F(QuestManagerTest, EachTermOfTheRewardIsPaidAsItself) {
  // The reward includes this item, so it goes into the catalogue before the quest is paid.
  AddCatalogueItem("energy", "energy_item_drink");
  Give("SmallStoryQuest_Paid");
  // The balances are read before payment, so the checks measure what was added and do not rest on
  // the fixture's starting values.
  const double coins = User::GetMoneyValue();
  const double stamps = User::GetPremiumValue();
  const double energy = User::GetValueEnergy();
  const double experience = User::getExperienceValue();
  const double drinks = User::GetItemQuantity("energy_item_drink");
  RecordingHost host;
  std::vector<std::string> removed;
  // The list's address is the key of the callback, and the callback fills the same list.
  host.GetQuestNotices().onQuestRemoveCallback.Add(
      &removed, [&removed](const std::string& id) { removed.push_back(id); });
  QuestManager::PayQuestReward("SmallStoryQuest_Paid", host);
  EXPECT_EQ(User::GetMoneyValue(), coins + 70);
  EXPECT_EQ(User::GetPremiumValue(), stamps + 11);
  EXPECT_EQ(User::GetValueEnergy(), energy + 3);
  EXPECT_EQ(User::getExperienceValue(), experience + 40);
  EXPECT_EQ(User::GetItemQuantity("energy_item_drink"), drinks + 2);
  // A single row shows that the whole reward came down in one drop: 3 energy, 70 coins, 11 stamps
  // and 40 experience.
  EXPECT_EQ(host.drops, (std::vector<std::vector<double>>{{3, 70, 11, 40}}));
  // The list is counted from 1, and the check is fatal because the next lines read inside its
  // first entry.
  ASSERT_TRUE(host.dropped_items && host.dropped_items->RawGet(1).IsTable());
  EXPECT_EQ(host.dropped_items->RawGet(1).AsTable()->RawGet("id"), Value("energy_item_drink"));
  EXPECT_EQ(host.dropped_items->RawGet(1).AsTable()->RawGet("quantity"), Value(2));
  const std::vector<std::string> reports = analytics_->EventTexts();
  // Looks for the exact text anywhere among the reports, so their order and any other reports do
  // not matter.
  auto reported = [&reports](const std::string& text) {
    return std::find(reports.begin(), reports.end(), text) != reports.end();
  };
  // The report gives the amount and then the balance after it. The balance is formatted with
  // FormatNumber14 because the whole text must match character by character.
  EXPECT_TRUE(reported("ce_resource_change('gold', 70, " + FormatNumber14(coins + 70) +
                       ", 'earned_quest')"));
  EXPECT_TRUE(reported("ce_resource_change('stamps', 11, " + FormatNumber14(stamps + 11) +
                       ", 'earned_quest')"));
  EXPECT_TRUE(reported("ce_resource_change('energy', 3, " + FormatNumber14(energy + 3) +
                       ", 'earned_quest')"));
  EXPECT_TRUE(reported("ce_resource_change('experience_player', 40, " +
                       FormatNumber14(experience + 40) + ", 'earned_quest')"));
  // The earned total equals this one reward, so it had to be empty before and the payment must be
  // entered just once.
  EXPECT_EQ(User::GetCommonResourceInfo("gold")->Get("earned"), Value(70));
  EXPECT_EQ(User::GetCommonResourceInfo("stamps")->Get("earned"), Value(11));
  EXPECT_EQ(User::GetCommonResourceInfo("energy")->Get("earned"), Value(3));
  // One entry means that the host was told once to take the quest off.
  EXPECT_EQ(removed, std::vector<std::string>{"SmallStoryQuest_Paid"});
  // The test never sets this itself, so PayQuestReward is what marks the quest completed.
  EXPECT_TRUE(User::IsQuestCompleted("SmallStoryQuest_Paid"));
}

// A bad record is left out with the file and the line it stands at: the record's own line for a
// field of the record, the task's line for a field of a task, the table's for a record that is
// no table.
TEST_F(QuestManagerTest, ABadRecordNamesItsFileAndLine) {
  constexpr const char* kText = R"(return {
  story_line_quests = {
    StoryLineQuest_BadText = {
      details = 5,
      Tasks = { { id = "t" } },
    },
    StoryLineQuest_BadTask = {
      Tasks = {
        { id = "t" },
        { id = "u", img = 7 },
      },
    },
    StoryLineQuest_BadFonts = {
      Tasks = { { id = "t" } },
      giver_fnt = {
        "font" },
    },
    StoryLineQuest_NoRecord = 5,
  },
})";
  const DataReadResult read = ReadDataText(kText, "quests_bad.tbl");
  // The parse must succeed, since the faults are in the records and not in the syntax; the
  // reader's table is what carries the line numbers on to the manager.
  ASSERT_TRUE(read) << read.error;
  QuestManager::InitializeFrom({{"quests_bad.tbl", read.table}}, nullptr);
  EXPECT_EQ(
      QuestManager::GetState().load_errors,
      (std::vector<std::string>{
          "quests_bad.tbl:3: quest 'StoryLineQuest_BadText': details must be a text id; the "
          "quest is left out",
          "quests_bad.tbl:10: quest 'StoryLineQuest_BadTask': task 2: img must be a name; the "
          "quest is left out",
          "quests_bad.tbl:15: quest 'StoryLineQuest_BadFonts': giver_fnt must be a font and its "
          "shadow font; the quest is left out",
          "quests_bad.tbl:2: quest 'StoryLineQuest_NoRecord': a quest must be a record; the quest "
          "is left out"}));
}

}  // namespace
}  // namespace qm::testing
