// Compiling a set on the town map: the tool bar's state from what the player holds, one compile
// taking one of each item and the needed tools, giving the final item and paying the reward once
// with its causes and reports, and the refusals (a check that fails, a screen that cannot pay).
#include "game/rules/collections/collection_compile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/html_log.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/ui/selectors/map_fixture.h"
#include "services/local_analytics.h"
#include "services/services.h"

namespace qm::testing {
namespace {

constexpr const char* kHomeReturn = "collection_home_return";
constexpr const char* kHomeReturnFinal = "collection_home_return_gnome_final";

class CollectionCompileTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
  }
  static TableRef Collection(const char* id) { return CollectionsItemsBase::GetCollectionData(id); }
  static std::vector<std::string> Items(const TableRef& set) {
    std::vector<std::string> ids;
    TableRef items = set->RawGet("items").AsTable();
    for (std::size_t i = 1; i <= items->Length(); ++i)
      ids.push_back(items->RawGet(static_cast<double>(i)).AsTable()->RawGet("id").AsString());
    return ids;
  }
  // Gives the player `count` of every item of the set and `tools` of each of its tools.
  static void Hold(const TableRef& set, double count, double tools) {
    for (const std::string& id : Items(set)) Set(id, count);
    for (const CollectionCompile::Tool& tool :
         CollectionCompile::Tools(set->RawGet("id").AsString()))
      Set(tool.item_id, tools * tool.needed);
  }
  static void Set(const std::string& id, double count) {
    User::RemoveItem(id, User::GetItemQuantity(id));
    if (count > 0) User::AddItem(id, count);
  }
  static std::vector<std::string> Events() {
    return dynamic_cast<services::LocalAnalytics&>(services::Analytics()).EventTexts();
  }
  static long Count(const std::vector<std::string>& events, const std::string& text) {
    return std::count(events.begin(), events.end(), text);
  }
  SelectorScreen* map_ = nullptr;
};

TEST_F(CollectionCompileTest, TheStateFollowsItemsFirstThenTools) {
  const TableRef set = Collection("collection_passenger");
  ASSERT_NE(set, nullptr);
  struct Case {
    const char* name;
    double items;
    double tools;
    bool drop_first_tool;
    CollectionCompile::State state;
  };
  const Case cases[] = {
      {"nothing held", 0, 0, false, CollectionCompile::State::ItemMissing},
      {"items missing, tools held", 0, 1, false, CollectionCompile::State::ItemMissing},
      {"items held, one tool short", 1, 1, true, CollectionCompile::State::ToolsMissing},
      {"everything held exactly", 1, 1, false, CollectionCompile::State::Ready},
  };
  for (const Case& c : cases) {
    Hold(set, c.items, c.tools);
    if (c.drop_first_tool) Set("tool_item_hook", 0);
    EXPECT_EQ(CollectionCompile::GetState(set), c.state) << c.name;
    EXPECT_EQ(CollectionCompile::CanCompile(set), c.state == CollectionCompile::State::Ready)
        << c.name;
  }
  // One item missing among four held is still "item missing".
  Hold(set, 1, 1);
  Set(Items(set)[4], 0);
  EXPECT_EQ(CollectionCompile::GetState(set), CollectionCompile::State::ItemMissing);
}

TEST_F(CollectionCompileTest, OneCompileTakesEachItemAndToolOnceAndPaysOnce) {
  const TableRef set = Collection(kHomeReturn);
  ASSERT_NE(set, nullptr);
  Hold(set, 1, 1);
  User::RemoveItem(kHomeReturnFinal, User::GetItemQuantity(kHomeReturnFinal));
  const double money = User::GetMoneyValue();
  const double hints = User::GetItemQuantity("hint_item_hint");
  std::vector<std::string> steps;
  User::GetDelegates().OnCollectionReadyQuantityChanged.Add(
      this, [&](const Value& id) { steps.push_back("ready " + id.String().value_or("")); });
  const CollectionCompile::Callbacks callbacks{
      [&] {
        steps.push_back(std::string("effect, complete before: ") +
                        (User::getCompleteCollection(kHomeReturn) ? "yes" : "no"));
      },
      [&](bool tools_only) { steps.push_back(tools_only ? "update tools" : "update all"); }};

  ASSERT_TRUE(CollectionCompile::Compile(set, callbacks));
  for (const std::string& id : Items(set)) EXPECT_EQ(User::GetItemQuantity(id), 0) << id;
  EXPECT_EQ(User::GetItemQuantity("tool_item_rope"), 0);
  EXPECT_EQ(User::GetItemQuantity(kHomeReturnFinal), 1);
  EXPECT_EQ(User::GetMoneyValue(), money + 800);
  EXPECT_EQ(User::GetItemQuantity("hint_item_hint"), hints + 2);
  EXPECT_TRUE(User::getCompleteCollection(kHomeReturn));
  EXPECT_EQ(steps, (std::vector<std::string>{"effect, complete before: no",
                                             "ready collection_home_return", "update tools"}));
  const std::vector<std::string> events = Events();
  EXPECT_EQ(Count(events, "ce_collection_complete('collection_home_return')"), 1);
  EXPECT_EQ(
      Count(events, "ce_resource_change('gold', 800, " +
                        std::to_string(static_cast<int>(money + 800)) + ", 'compile_collection')"),
      1);

  // A second tap finds the items gone: nothing more is taken or paid; the bar is grey again.
  EXPECT_FALSE(CollectionCompile::Compile(set, callbacks));
  EXPECT_EQ(User::GetMoneyValue(), money + 800);
  EXPECT_EQ(User::GetItemQuantity(kHomeReturnFinal), 1);
  EXPECT_EQ(CollectionCompile::GetState(set), CollectionCompile::State::ItemMissing);

  // Held again, the complete set compiles again and pays again; the mark stays.
  Hold(set, 1, 1);
  ASSERT_TRUE(CollectionCompile::Compile(set));
  EXPECT_EQ(User::GetItemQuantity(kHomeReturnFinal), 2);
  EXPECT_EQ(User::GetMoneyValue(), money + 1600);
  EXPECT_TRUE(User::getCompleteCollection(kHomeReturn));
  User::GetDelegates().OnCollectionReadyQuantityChanged.Remove(this);
}

// Coins and stamps both paid, each booked and reported; an artifact's causes and report.
TEST_F(CollectionCompileTest, BothCurrenciesArePaidAndAnArtifactReportsAsOne) {
  const TableRef detective = Collection("collection_detective");
  ASSERT_NE(detective, nullptr);
  Hold(detective, 1, 1);
  const double stamps = User::GetPremiumValue();
  const double money = User::GetMoneyValue();
  ASSERT_TRUE(CollectionCompile::Compile(detective));
  EXPECT_EQ(User::GetMoneyValue(), money + 1500);
  EXPECT_EQ(User::GetPremiumValue(), stamps + 2);
  const std::vector<std::string> events = Events();
  EXPECT_EQ(
      Count(events, "ce_resource_change('stamps', 2, " +
                        std::to_string(static_cast<int>(stamps + 2)) + ", 'compile_collection')"),
      1);

  const TableRef artifact = ArtifactsItemsBase::ArtifactsDataBase()->RawGet(1.0).AsTable();
  const std::string artifact_id = artifact->RawGet("id").AsString();
  Hold(artifact, 1, 1);
  ASSERT_TRUE(CollectionCompile::Compile(artifact));
  EXPECT_TRUE(User::getCompleteCollection(artifact_id));
  const std::vector<std::string> after = Events();
  EXPECT_EQ(Count(after, "ce_artifact_complete('" + artifact_id + "')"), 1);
  EXPECT_EQ(Count(after, "ce_collection_complete('" + artifact_id + "')"), 0);
}

TEST_F(CollectionCompileTest, ASetWithoutToolsInTheBalanceShowsNoToolsWithALogLine) {
  EXPECT_FALSE(CollectionCompile::HasTools("collection_nobody_knows"));
  EXPECT_TRUE(CollectionCompile::Tools("collection_nobody_knows").empty());
  EXPECT_TRUE(engine::LogContains("collection 'collection_nobody_knows' has no compile tools"));
  // The tutorial's set names an empty tool entry besides its rope: the empty one is skipped.
  const std::vector<CollectionCompile::Tool> tools = CollectionCompile::Tools(kHomeReturn);
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tools[0].item_id, "tool_item_rope");
  EXPECT_EQ(tools[0].needed, 1);
}

// Only a screen that can drop the reward compiles the player's set: nothing is taken elsewhere.
TEST_F(CollectionCompileTest, AScreenThatCannotPayTheRewardCompilesNothing) {
  const TableRef set = Collection(kHomeReturn);
  Hold(set, 1, 1);
  ScreenManager::Fade("CreditsScreen");
  Frames(3000);
  ASSERT_EQ(User::ShownDrops(), nullptr);
  EXPECT_FALSE(CollectionCompile::Compile(set));
  for (const std::string& id : Items(set)) EXPECT_EQ(User::GetItemQuantity(id), 1) << id;
  EXPECT_TRUE(engine::LogContains("this screen cannot pay its reward"));
}

}  // namespace
}  // namespace qm::testing
