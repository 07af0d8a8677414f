// Quest and tutorial values: the reward record with its level-cap rule, the quest errors, the
// save rule of task records for quests a balance update removed, the task's condition values and
// flags with their fallbacks, the level range, and the tutorial's values.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/balance/features_fixture.h"

namespace qm::testing {
namespace {

// Publishes a handful of quests that differ in what they leave out, and reads them through the
// quest, task and tutorial getters. q_full has nearly every field, q_b a different award,
// q_noawards no awards record and q_first an empty one; the tasks t_bare and t_nocond lack the
// argument and the whole condition. Task records can also come from the fake player's save, which
// the tests fill by hand. Absent data ends in zero, no value, a nil Ref or an error depending on
// the getter, and the tests fix which one it is.
const char* const kQuests = R"(
  revision = 1,
  quests_settings = {
    q_full = {
      awards = { money = 100 },
      instant_complete = true,
      time_limit = true,
      action_time = 600,
      start_by_level_up = 3,
      start_level = 2,
      start_energy = 5,
      start_quest_by_complete_it = { "q_b" },
      store_id = { Store.APPLE, Store.GOOGLE },
      tasks = {
        t_find = {
          condition = {
            type = QuestType.FIND_ITEM,
            argument = {
              item_id = "tool_x", collection_id = "col_a", ho_scene_id = LocationsId.PorchLocation,
              ho_regime = HORegime.Image, ho_mode = { HOMode.Night, HOMode.Ice },
              max_attempts_count = 4, obligatory_to_search = true, item_not_add_in_house = true,
              autocomplete = true, withdraw_item = true, quests_type = SelectorSkins.WINTER,
            },
          },
          amount = 3,
          select_object_id = HousesId.Police,
          ho_scene_data = LocationsId.PorchLocation,
          show_adviser = false,
          buy_task = true,
          price = { premium_money = 4 },
        },
        t_bare = { condition = { type = QuestType.CUSTOM }, amount = 1 },
        t_nocond = { amount = 2 },
      },
    },
    q_b = {
      awards = { experience = 50, energy = 5, premium = 2, item_id = "hint_item_hint", item_quantity = 2 },
      start_by_level_up = 7,
    },
    q_noawards = {},
    q_first = { awards = {}, start_by_level_up = 1 },
  },
  first_quest_id = "q_first",
  award = { tutorial = { first_ho_complete = { money = 150, exp = 40 } } },
  quest_tutorials = { start_version = "1.2", q_first = true, q_b = false },
  tutorial_items = { tool_x = { quest_id = "q_full", quest_task_id = "t_find" } },
  change_user_name_tutorial_level = 3,
  wheel_of_fortune = { tutorial_start_level = 7 },
)";

class QuestTest : public FeatureTest {
 public:
  void SetUp() override {
    FeatureTest::SetUp();
    Publish(kQuests);
  }
  // Turns the outcome of a call into text, so that one comparison covers both whether it threw and
  // what it said. A call that returns normally gives "no error", which matches none of the
  // expected messages and so fails the test.
  static std::string ErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(QuestTest, TheRewardRecordFillsAbsentAmountsWithZero) {
  // The award of q_full holds money alone. The other amounts must come out as 0, but the item id
  // stays without a value, so a caller can tell that there is no item.
  Balance::RewardRecord reward = Balance::GetQuestReward("q_full");
  EXPECT_EQ(reward.money, 100);
  EXPECT_EQ(reward.premium, 0);
  EXPECT_EQ(reward.experience, 0);
  EXPECT_EQ(reward.energy, 0);
  EXPECT_EQ(reward.item.id, std::nullopt);
  EXPECT_EQ(reward.item.quantity, 0);

  reward = Balance::GetQuestReward("q_b");
  EXPECT_EQ(reward.experience, 50);
  EXPECT_EQ(reward.premium, 2);
  EXPECT_EQ(reward.item.id, "hint_item_hint");
  EXPECT_EQ(reward.item.quantity, 2);
  // At the level cap no experience is paid, whatever the award holds.
  player_->level_cap_reached = true;
  EXPECT_EQ(Balance::GetQuestReward("q_b").experience, 0);
  EXPECT_EQ(Balance::GetQuestReward("q_b").energy, 5);
  // The single-field getter gives the stored 50 even at the cap; only the reward record applies
  // the cap rule.
  EXPECT_EQ(Balance::getQuestExpAward("q_b"), 50);
}

TEST_F(QuestTest, QuestFieldsAsStored) {
  EXPECT_EQ(Balance::getQuestMoneyAward("q_full"), 100);
  // Here the absent premium has no value, while the reward record of the same quest turns it into
  // 0.
  EXPECT_EQ(Balance::getQuestPremiumAward("q_full"), std::nullopt);
  EXPECT_EQ(Balance::getQuestEnergyAward("q_b"), 5);
  EXPECT_EQ(Balance::GetQuestRewardItemId("q_b"), "hint_item_hint");
  EXPECT_EQ(Balance::GetQuestRewardItemQuantity("q_b"), 2);
  EXPECT_TRUE(Balance::GetQuestInstantCompleteValue("q_full"));
  EXPECT_FALSE(Balance::GetQuestInstantCompleteValue("q_b"));
  EXPECT_TRUE(Balance::IsQuestHasTimeLimit("q_full"));
  EXPECT_EQ(Balance::GetQuestActionTime("q_full"), 600);
  // Two levels with similar getters: this one reads start_by_level_up, 3, and the next reads
  // start_level, 2. Swapping them would change when a quest opens.
  EXPECT_EQ(Balance::getQuestStartingLevel("q_full"), 3);
  EXPECT_EQ(Balance::GetQuestStartLevel("q_full"), 2);
  EXPECT_EQ(Balance::GetQuestStartingEnergy("q_full"), 5);
  EXPECT_EQ(Balance::GetNextAvailableQuests("q_full"), std::vector<std::string>{"q_b"});
  EXPECT_TRUE(Balance::GetNextAvailableQuests("q_b").empty());
  EXPECT_EQ(Balance::getQuestStoreId("q_full").Length(), 2u);
  EXPECT_TRUE(Balance::getQuestStoreId("q_b").IsNil());
  // For an unknown quest these two getters answer nil, whereas GetQuestSettings throws for the
  // same id.
  EXPECT_TRUE(Balance::getQuestStoreId("q_missing").IsNil());
  EXPECT_TRUE(Balance::getQuestData("q_missing").IsNil());
  EXPECT_EQ(Balance::GetFirstQuestId(), "q_first");
}

TEST_F(QuestTest, QuestErrors) {
  using Balance::kAssertionFailed;
  // The message is compared as well as the throw, because an empty quest id has two outcomes: some
  // getters say that no id was specified, while GetQuestSettings fails a plain assertion.
  const struct {
    const char* name;
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {"no settings", [] { Balance::GetQuestSettings("q_missing"); },
       "There is no balance settings for q_missing"},
      {"award of a missing quest", [] { Balance::GetQuestReward("q_missing"); },
       "There is no balance settings for q_missing"},
      {"no quest id: start level", [] { Balance::getQuestStartingLevel(""); },
       "no quest id specified"},
      {"no quest id: follow-ups", [] { Balance::GetNextAvailableQuests(""); },
       "no quest id specified"},
      {"no quest id: adviser", [] { Balance::IsShowQuestTaskAdviser("", "t"); },
       "no quest id specified"},
      {"no quest id: settings", [] { Balance::GetQuestSettings(""); }, kAssertionFailed},
      {"autocomplete of a missing quest",
       [] { Balance::isTaskAutocompleteAllowed("q_missing", "t"); }, kAssertionFailed},
      {"search type without argument", [] { Balance::GetQuestSearchType("q_full", "t_bare"); },
       kAssertionFailed},
      {"item of a task without condition",
       [] { Balance::GetQuestTaskConditionItemId("q_full", "t_nocond"); }, kAssertionFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf(c.call), c.message);
  }
  // A quest record without its awards record is a data error.
  EXPECT_THROW(Balance::getQuestMoneyAward("q_noawards"), GameError);
}

TEST_F(QuestTest, ARemovedQuestAnswersItsTasksFromTheSave) {
  // q_gone is in no published text, so the save is the only place its task t1 can be found. The
  // record is shaped like a balance task, with the item id under condition and argument.
  feature_player_->saved_tasks[{"q_gone", "t1"}] = Table::Map(
      {{"amount", 7}, {"condition", Table::Map({{"argument", Table::Map({{"item_id", "x"}})}})}});
  EXPECT_EQ(Balance::GetQuestTaskAmount("q_gone", "t1"), 7);
  EXPECT_EQ(Balance::GetQuestTaskConditionItemId("q_gone", "t1"), "x");
  // t2 is neither in the balance nor in the save, so the fallback ends in an error and not in an
  // absent amount.
  EXPECT_EQ(ErrorOf([] { Balance::GetQuestTaskAmount("q_gone", "t2"); }),
            "Quest q_gone task settings not found");
  // The balance's task comes first; the balance-task getters do not fall back.
  feature_player_->saved_tasks[{"q_full", "t_find"}] = Table::Map({{"amount", 99}});
  // The balance says 3 and the save 99, so the 3 shows that a saved record does not override a
  // live one.
  EXPECT_EQ(Balance::GetQuestTaskAmount("q_full", "t_find"), 3);
  // The save does hold q_gone and t1, yet the type is asked from the balance alone and the lost
  // quest is reported.
  EXPECT_EQ(ErrorOf([] { Balance::GetQuestTaskType("q_gone", "t1"); }),
            "There is no balance settings for q_gone");
  // With the quest present and only the task absent, the answer is nil and nothing is thrown.
  EXPECT_TRUE(Balance::GetQuestTaskBalanceSettings("q_full", "t_missing").IsNil());
}

TEST_F(QuestTest, TaskConditionValues) {
  // The constants in the text are resolved when it is read, so the getters give the stored ids:
  // QuestType.FIND_ITEM comes back as "item_found" and HousesId.Police as "police".
  EXPECT_EQ(Balance::GetQuestTaskType("q_full", "t_find"), "item_found");
  EXPECT_EQ(Balance::GetQuestTaskType("q_full", "t_nocond"), std::nullopt);
  EXPECT_EQ(Balance::GetQuestTaskType("q_full", "t_missing"), std::nullopt);
  EXPECT_EQ(Balance::GetQuestTaskBalanceLocations("q_full", "t_find"), "PorchLocation");
  // Skins and regimes are stored as numbers, so the enum value is converted before it is compared.
  EXPECT_EQ(Balance::GetQuestSearchType("q_full", "t_find").AsNumber(),
            EnumNumber(SelectorSkins::WINTER));
  EXPECT_EQ(Balance::GetQuestTaskBalanceObjectId("q_full", "t_find"), "police");
  EXPECT_EQ(Balance::GetQuestTaskConditionItemId("q_full", "t_find"), "tool_x");
  EXPECT_EQ(Balance::GetQuestTaskConditionCollectionId("q_full", "t_find"), "col_a");
  EXPECT_EQ(Balance::GetQuestTaskConditionLocationId("q_full", "t_find"), "PorchLocation");
  EXPECT_EQ(Balance::GetQuestTaskConditionHORegime("q_full", "t_find"),
            EnumNumber(HORegime::Image));
  // ho_mode is a list in this task, so the getter hands back the record, here with two modes, and
  // not one number.
  EXPECT_EQ(Balance::GetQuestTaskConditionHOMode("q_full", "t_find").Length(), 2u);
  EXPECT_EQ(Balance::GetQuestTaskMaxAttemptCount("q_full", "t_find"), 4);
  EXPECT_TRUE(Balance::ShouldSearchQuestTaskItem("q_full", "t_find"));
  // True means the item is NOT added to the house's list.
  EXPECT_TRUE(Balance::ShouldAddQuestTaskItemToHouse("q_full", "t_find"));
  EXPECT_EQ(Balance::GetQuestTaskPrice("q_full", "t_find").Get(Value("premium_money")).AsNumber(),
            4);
}

TEST_F(QuestTest, TaskFlagsAndTheirFallbacks) {
  // With nothing stored, the adviser is shown and the other three flags are off. t_find sets each
  // flag to the opposite of its fallback, so a getter that ignored the data would fail.
  const struct {
    const char* task;
    bool adviser, buy, withdraw, autocomplete;
  } cases[] = {
      {"t_find", false, true, true, true},
      {"t_bare", true, false, false, false},    // no argument record
      {"t_nocond", true, false, false, false},  // no condition
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    EXPECT_EQ(Balance::IsShowQuestTaskAdviser("q_full", c.task), c.adviser);
    EXPECT_EQ(Balance::IsBuyQuestTaskEnabled("q_full", c.task), c.buy);
    EXPECT_EQ(Balance::IsQuestTaskWithdrawItem("q_full", c.task), c.withdraw);
    EXPECT_EQ(Balance::isTaskAutocompleteAllowed("q_full", c.task), c.autocomplete);
  }
  // An absent task in a known quest answers false; an absent quest fails an assertion, as the
  // error cases check.
  EXPECT_FALSE(Balance::isTaskAutocompleteAllowed("q_full", "t_missing"));
}

TEST_F(QuestTest, TheLevelRangeOfTheStartLevels) {
  Balance::LevelRange range = Balance::getQuestMinMaxLevels();
  // The start_by_level_up values are 1, 3 and 7. q_noawards has none and is passed over; counted
  // as 0, it would have pulled the lowest level down to 0.
  EXPECT_EQ(range.lowest, 1);
  EXPECT_EQ(range.highest, 7);
  // This text replaces the loaded balance whole. No quest in it has a start level, so both ends of
  // the range fall back to 0.
  Publish("quests_settings = { a = { awards = {} }, b = { awards = {} } }");
  range = Balance::getQuestMinMaxLevels();
  EXPECT_EQ(range.lowest, 0);
  EXPECT_EQ(range.highest, 0);
}

TEST_F(QuestTest, TutorialValues) {
  EXPECT_EQ(Balance::GetTutorialFirstHoAward().Get(Value("money")).AsNumber(), 150);
  EXPECT_TRUE(Balance::DoShowQuestTutorial("q_first"));
  EXPECT_FALSE(Balance::DoShowQuestTutorial("q_b"));
  // q_full is not listed under quest_tutorials, which counts the same as the false stored for q_b.
  EXPECT_FALSE(Balance::DoShowQuestTutorial("q_full"));
  EXPECT_EQ(Balance::GetGameVersionWhenQuestTutorialStart(), "1.2");
  EXPECT_TRUE(Balance::IsTutorialItem("tool_x"));
  EXPECT_FALSE(Balance::IsTutorialItem("tool_y"));
  EXPECT_EQ(Balance::GetTutorialItemInfo("tool_x").Get(Value("quest_task_id")).String(), "t_find");
  EXPECT_EQ(Balance::GetChangeNameTutorialLevel(), 3);
  EXPECT_EQ(Balance::GetWheelOfFortuneTutorialLevel(), 7);
  // Without a start version the getter gives no value instead of a data error.
  Balance::StoreInLoadedData({"quest_tutorials", "start_version"}, Value());
  EXPECT_EQ(Balance::GetGameVersionWhenQuestTutorialStart(), std::nullopt);
}

TEST_F(QuestTest, ADownloadedCopyNeedsAwardsAndAKnownFirstQuest) {
  Balance::RegisterQuestValidators();
  Publish(std::string(kQuests) + "\n");
  // q_noawards is there for the getter tests and breaks the rule that a quest needs awards. It is
  // taken out so that the unbroken copy can pass.
  Balance::StoreInLoadedData({"quests_settings", "q_noawards"}, Value());
  EXPECT_EQ(Balance::Validate(Balance::Data()), std::nullopt);
  const std::vector<DataBreak> breaks = {
      {"no awards", {"quests_settings", "q_b", "awards"}, Value()},
      {"first quest unknown", {"first_quest_id"}, Value("q_missing")},
      {"a task type that is no text",
       {"quests_settings", "q_full", "tasks", "t_bare", "condition", "type"},
       Value(3)},
      {"a tutorial item without task", {"tutorial_items", "tool_x", "quest_task_id"}, Value()},
      {"no first scene award", {"award", "tutorial"}, Value()},
  };
  ExpectEveryBreakRefused(breaks, [] {
    TableRef root = Publish(kQuests);
    // The same quest has to go from every new copy. If it stayed, the validators would refuse each
    // copy because of it, and a break they overlook would still seem to be caught. The root is the
    // published table itself, so the change reaches the loaded data.
    root->RawGet(Value("quests_settings")).AsTable()->RawSet(Value("q_noawards"), Value());
    return root;
  });
}

}  // namespace
}  // namespace qm::testing
