// The found-item draw of a successful visit: the order of the list, the sure quest item, one draw
// per id, the fall-back of an emptied group and the bank action's crystal at the end of every draw.
#include "game/rules/items/found_item_generator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_search_items.h"

namespace qm::testing::feature {
namespace {

// Group 1 holds the rope, group 2 the hook and the wire; a house with one open location (none is
// open here, which counts as one) draws two random slots nearly always.
constexpr const char* kDrops = R"(
  items_in_house = {
    scene = {},
    probability = {
      slots = { { 0, 0, 1000 } },
      groups = { 50, 25, 0, 0, 0 },
      group_1 = { tool_item_rope = true },
      group_2 = { tool_item_hook = true, tool_item_wire = true },
      group_3 = {}, group_4 = {}, group_5 = {},
      quest_items_attempts_count = { 3, 5, 8, 12, 20 },
    },
  },
)";

class FoundItemsTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    PublishBalance(std::string(kBalance) + kDrops);
    for (const char* id : {"tool_item_rope", "tool_item_hook", "tool_item_wire"})
      Register("tools", id);
    RegisterAmulet("amulet_bank", {"bank"});
    User::InitializeHouseData("station");
    User::setTutorialActive(false);
    SetLevel(1);
  }
  static void List(const char* id, const char* type = "balance_loc_type") {
    User::AddItemForObtainInHouseTable("station", "Platform", id, type);
  }
  static std::vector<std::string> Ids(const TableRef& found) {
    std::vector<std::string> ids;
    for (const Value& entry : found->ListPart())
      ids.push_back(entry.AsTable()->Get("id").AsString());
    return ids;
  }
};

TEST_F(FoundItemsTest, EveryDrawTakesEachIdOnceAndOnlyFromTheHouse) {
  List("tool_item_rope");
  List("tool_item_hook");
  List("tool_item_wire");
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Random::Seed(seed);
    const std::vector<std::string> ids = Ids(FoundItemGenerator::GenerateFoundItems("Platform"));
    EXPECT_LE(ids.size(), 2u);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    for (const std::string& id : ids)
      EXPECT_TRUE(id == "tool_item_rope" || id == "tool_item_hook" || id == "tool_item_wire") << id;
  }
  EXPECT_EQ(User::GetHouseItemsForObtain("station")->Length(), 3u) << "the house keeps its list";
}

TEST_F(FoundItemsTest, ASureQuestItemComesFirstAndItsEmptiedGroupFallsBackToTheLowerOne) {
  // The hook is the only group-2 entry left once the quest takes it, so a slot that draws group 2
  // falls back to group 1: both slots give something.
  List("tool_item_rope");
  List("tool_item_hook", "quest_type");
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Random::Seed(seed);
    User::AddQuestItem("tool_item_hook", 1, 3, true);
    EXPECT_EQ(Ids(FoundItemGenerator::GenerateFoundItems("Platform")),
              (std::vector<std::string>{"tool_item_hook", "tool_item_rope"}));
    EXPECT_EQ(User::GetQuestFoundItem("tool_item_hook"), nullptr) << "the quest item is given";
  }
}

TEST_F(FoundItemsTest, DuringTheTutorialOnlyTheSureQuestItemIsDrawn) {
  List("tool_item_rope");
  List("tool_item_hook");
  User::setTutorialActive(true);
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    Random::Seed(seed);
    EXPECT_TRUE(Ids(FoundItemGenerator::GenerateFoundItems("Platform")).empty());
  }
  User::AddItemForObtainInHouseTable("station", "Platform", "tool_item_wire", "quest_type");
  User::AddQuestItem("tool_item_wire", 1, 3, true);
  EXPECT_EQ(Ids(FoundItemGenerator::GenerateFoundItems("Platform")),
            (std::vector<std::string>{"tool_item_wire"}));
}

TEST_F(FoundItemsTest, TheBankActionsCrystalEndsEveryDrawWhenItsLevelComes) {
  struct Case {
    const char* name;
    bool listed;
    int64_t level;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"an empty house list, below the action's level", false, 4, {}},
      {"an empty house list at the action's level",
       false,
       5,
       {"other_items_philosophical_crystal"}},
      {"a drawn item and the crystal",
       true,
       5,
       {"tool_item_rope", "other_items_philosophical_crystal"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserSaves::Data()
        ->Get("house_data")
        .AsTable()
        ->Get("station")
        .AsTable()
        ->Set("item_for_obtain", Table::New());
    if (c.listed) List("tool_item_rope");
    UserSaves::Data()->Get("amulets").AsTable()->Set("user_level", Table::New());
    SetLevel(c.level);
    Random::Seed(7);
    EXPECT_EQ(Ids(FoundItemGenerator::GenerateFoundItems("Platform")), c.expected);
  }
}

TEST_F(FoundItemsTest, ALocationWithoutAHouseIsAnAssertion) {
  ExpectAssertion([] { FoundItemGenerator::GenerateFoundItems("Nowhere"); },
                  "\n\nCan't find house data by location id Nowhere");
}

}  // namespace
}  // namespace qm::testing::feature
