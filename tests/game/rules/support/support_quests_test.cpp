// The support mode's quest lookups on a small registry: the number lookup and its fall-back to
// quest number 1, the lists by release version (compared as text) and by event, and the walk
// lists taken from the front.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "game/common/constants/game_constants.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_access.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/support/support_quests.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// Runs the support mode's quest lookups against six made-up quests. The fixture turns the rows of
// a table into balance settings and quest records, publishes the balance and then loads the quest
// manager, so the lookups read shared state and take only a number, id, version or event as
// argument. SetUp registers all six rows, and one test registers again without quest number 1. The
// walk test also fills the lists kept in Support, which the take-from-front calls shorten.
struct LookupQuest {
  const char* id;
  // Without a value the record gets no support_index key at all, so the quest has no number of its
  // own.
  std::optional<int64_t> support_index;
  // Held as text because "1.1" and "1.10" would be the same number; the rows use both to tell the
  // two ways of comparing apart.
  std::optional<const char*> update_ver;
  std::optional<SelectorSkins> support_type;
};

// Registered in this order: the walks follow it.
const LookupQuest kLookupQuests[] = {
    {"StoryLineQuest_Three", 3, "1.1", std::nullopt},
    {"StoryLineQuest_One", 1, std::nullopt, std::nullopt},
    {"StoryLineQuest_Ten", 10, "1.10", SelectorSkins::WINTER_2014},
    {"StoryLineQuest_Unnumbered", std::nullopt, "1.1", SelectorSkins::EASTER},
    {"SmallStoryQuest_Two", 2, "1.0", SelectorSkins::WINTER_2014},
    {"SmallStoryQuest_Four", 4, "1.10", std::nullopt},
};

class SupportQuestsTest : public RunTest {
 protected:
  void SetUp() override { Register(/*with_number_one=*/true); }

  // Builds the whole registry anew and replaces the one before: after a second call without number
  // 1, the fall-back no longer finds that quest.
  static void Register(bool with_number_one) {
    TableRef settings = Table::New();
    TableRef story = Table::New();
    TableRef small = Table::New();
    for (const LookupQuest& quest : kLookupQuests) {
      // An empty optional never equals 1, so the unnumbered quest stays in when number 1 is left
      // out.
      if (!with_number_one && quest.support_index == 1) continue;
      // The task id "t" stands both here and in the record's Tasks list below, so settings and
      // record describe the same single task.
      settings->Set(quest.id,
                    Table::Map({{"tasks", Table::Map({{"t", Table::Map({{"amount", 1}})}})}}));
      TableRef record = Table::Map({{"Tasks", Table::List({Value(Table::Map({{"id", "t"}}))})}});
      if (quest.support_index)
        record->Set("support_index", static_cast<double>(*quest.support_index));
      if (quest.update_ver) record->Set("update_ver", *quest.update_ver);
      if (quest.support_type) record->Set("support_type", EnumNumber(*quest.support_type));
      (QuestManager::KindOfId(quest.id) == QuestManager::Type::StoryLineQuest ? story : small)
          ->Set(quest.id, record);
    }
    // The settings are published before the quest manager loads the records that go with them.
    Balance::Publish(Balance::Ref(Value(Table::Map({{"quests_settings", settings}}))));
    QuestManager::InitializeFrom(
        {{"quests.tbl", Table::Map({{"story_line_quests", story}, {"small_story_quests", small}})}},
        nullptr);
    // Without this check a quest that failed to load would only show later as a wrong lookup. A
    // failure during SetUp also keeps the test body from running.
    ASSERT_TRUE(QuestManager::GetState().load_errors.empty());
  }
};

TEST_F(SupportQuestsTest, ANumberFindsItsQuestAndAnyOtherFallsBackToNumberOne) {
  struct Case {
    // A double and not an integer, so that a fraction such as 1.5 can be asked for.
    std::optional<double> number;
    const char* quest;
  };
  const Case cases[] = {
      {std::nullopt, "StoryLineQuest_One"},  // no number: quest number 1
      {1, "StoryLineQuest_One"},
      {2, "SmallStoryQuest_Two"},
      {3, "StoryLineQuest_Three"},
      {10, "StoryLineQuest_Ten"},
      {11, "StoryLineQuest_One"},  // one past the highest
      {5, "StoryLineQuest_One"},   // a gap
      {0, "StoryLineQuest_One"},
      {-3, "StoryLineQuest_One"},
      {1.5, "StoryLineQuest_One"},  // no quest carries a fraction
  };
  for (const Case& c : cases)
    EXPECT_EQ(SupportQuests::getQuestIdBySupportIndex(c.number),
              std::optional<std::string>(c.quest))
        << (c.number ? std::to_string(*c.number) : "no number");
}

TEST_F(SupportQuestsTest, WithoutQuestNumberOneAnUnknownNumberFindsNothing) {
  Register(/*with_number_one=*/false);
  // Number 3 is still found, which shows that the rest of the registry is loaded and the empty
  // results below come from the missing fall-back alone.
  EXPECT_EQ(SupportQuests::getQuestIdBySupportIndex(3), "StoryLineQuest_Three");
  EXPECT_EQ(SupportQuests::getQuestIdBySupportIndex(11), std::nullopt);
  EXPECT_EQ(SupportQuests::getQuestIdBySupportIndex(std::nullopt), std::nullopt);
}

// Unlike the lookup by number, this direction has no fall-back: an unnumbered quest, an
// unregistered id and an empty id each give nothing.
TEST_F(SupportQuestsTest, AQuestsNumberIsNoneWithoutARecordOrANumber) {
  EXPECT_EQ(SupportQuests::getQuestSupportIndexById("SmallStoryQuest_Four"), 4);
  EXPECT_EQ(SupportQuests::getQuestSupportIndexById("StoryLineQuest_Unnumbered"), std::nullopt);
  EXPECT_EQ(SupportQuests::getQuestSupportIndexById("StoryLineQuest_Nowhere"), std::nullopt);
  EXPECT_EQ(SupportQuests::getQuestSupportIndexById(""), std::nullopt);
}

TEST_F(SupportQuestsTest, VersionListsCompareTheVersionAsText) {
  struct Case {
    const char* version;
    std::vector<std::string> quests;
  };
  // Read as numbers, "1.10" would equal "1.1" and their lists would merge; read part by part,
  // "1.1.0" could pass for "1.1". As text each of them stands alone.
  const Case cases[] = {
      {"1.0", {"StoryLineQuest_One", "SmallStoryQuest_Two"}},  // no version counts as "1.0"
      {"1.1", {"StoryLineQuest_Three", "StoryLineQuest_Unnumbered"}},
      {"1.10", {"StoryLineQuest_Ten", "SmallStoryQuest_Four"}},
      {"1.1.0", {}},
      {"3.0", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SupportQuests::getQuestsListByVersion(c.version), c.quests) << c.version;
}

TEST_F(SupportQuestsTest, EventListsHoldTheEventsQuestsAlone) {
  // One list holds both kinds of quest, a story line quest and a small one, in the order they are
  // registered.
  EXPECT_EQ(SupportQuests::getQuestsListBySupportType(SelectorSkins::WINTER_2014),
            (std::vector<std::string>{"StoryLineQuest_Ten", "SmallStoryQuest_Two"}));
  EXPECT_EQ(SupportQuests::getQuestsListBySupportType(SelectorSkins::EASTER),
            std::vector<std::string>{"StoryLineQuest_Unnumbered"});
  // The autumn skin is the map's own: a quest without an event is not one of its quests.
  EXPECT_TRUE(SupportQuests::getQuestsListBySupportType(SelectorSkins::AUTUMN).empty());
}

TEST_F(SupportQuestsTest, TheWalkListsAreTakenFromTheFrontUntilEmpty) {
  // The accessor gives a reference, so the assignment replaces the very list that the walk below
  // takes from.
  Support::ViewQuestsByVersion() = SupportQuests::getQuestsListByVersion("1.10");
  Support::ViewQuestsBySupportType() = {"SmallStoryQuest_Two"};
  EXPECT_EQ(SupportQuests::getQuestIdFromVersionList(), "StoryLineQuest_Ten");
  EXPECT_EQ(SupportQuests::getQuestIdFromVersionList(), "SmallStoryQuest_Four");
  // Two quests were listed, so the third call meets an empty list and returns nothing.
  EXPECT_EQ(SupportQuests::getQuestIdFromVersionList(), std::nullopt);
  EXPECT_TRUE(Support::ViewQuestsByVersion().empty());
  // The other list is untouched by the version walk.
  EXPECT_EQ(Support::ViewQuestsBySupportType(), std::vector<std::string>{"SmallStoryQuest_Two"});
  EXPECT_EQ(SupportQuests::getQuestIdFromSupportTypeList(), "SmallStoryQuest_Two");
  EXPECT_EQ(SupportQuests::getQuestIdFromSupportTypeList(), std::nullopt);
  EXPECT_TRUE(Support::ViewQuestsBySupportType().empty());
}

}  // namespace
}  // namespace qm::testing
