// Found-item drops and the combo system: slot weights and their correction, the two amulets that
// replace the weights, rarity groups, quest attempts, combo points, timers and rewards.
#include "game/data/balance/balance_drops.h"

#include <gtest/gtest.h>

#include "engine/html_log.h"
#include "game/data/balance/balance_getters_fixture.h"

namespace qm::testing {
namespace {

// Data with gaps placed for the tests: item_d sits in two groups, group_3 is empty, "Own" has a
// single exp coefficient, and "energy" is a reward type without a base value. Slot weights have
// one list per number of opened scenes, from 1 to 3.
const char* const kDrops = R"(
  items_in_house = {
    probability = {
      slots = { { 30, 70 }, { 20, 60, 20 }, { 10, 50, 30, 10 } },
      groups = { 50, 25, 13, 8, 4 },
      group_1 = { item_a = true },
      group_2 = { item_b = true, item_d = true },
      group_3 = {},
      group_4 = { item_d = true },
      group_5 = { item_e = true },
      quest_items_attempts_count = { 3, 5, 8, 12, 20 },
      rare_item_attemts = 25,
    },
  },
  drop_value = {
    energy = { group_1 = { "energy_a" }, group_3 = { "energy_c" } },
  },
  location_state = {
    [DefaultValue] = {
      combo_reward_coeff = { exp = { 1, 2, 3 }, money = { 10, 20, 30 } },
    },
    Own = { combo_reward_coeff = { exp = { 5 }, money = { 50, 60 } } },
  },
  combo_system = {
    item_base_value = 10,
    item_value_increment = 5,
    max_combo_bonus_level = 4,
    number_of_combo_level = 5,
    combo_time = { day = { 5, 4 }, night = { 6, 5 } },
    start_combo_immediately = true,
    reward_types = { "exp", "money", "energy", "pandora_box" },
    reward_probability = { 30, 40, 20, 10 },
    reward_probability_range = 100,
    reward_base_value = { exp = 10, money = 25 },
    pandora_box_content = { "money", "exp", "energy", "exp" },
    combo_panel_update_slow_factor = 2,
    energy_reward_allowed_percent = 50,
  },
)";

// Searches the whole log recorded so far, so a caller that wants the lines of one call must take
// the difference of two counts.
int CountLog(const std::string& fragment) {
  int n = 0;
  for (const auto& line : engine::LogRecord())
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

std::vector<double> Numbers(const Balance::Ref& list) {
  std::vector<double> out;
  for (const auto& n : list.List()) out.push_back(n.AsNumber());
  return out;
}

class DropsTest : public GettersTest {
 protected:
  // The base fixture goes first, then the text above is published for every test anew, so a test
  // may alter data_ freely.
  void SetUp() override {
    GettersTest::SetUp();
    Publish(kDrops);
  }
};

TEST_F(DropsTest, SlotWeightsAreCorrectedAndLogged) {
  const std::string line = "not a valid number of opened ho scenes in house";
  struct Case {
    int64_t count;
    std::vector<double> expected;
    bool logged;
  } cases[] = {
      {0, {30, 70}, true},           // raised to 1
      {3, {10, 50, 30, 10}, false},  // the last entry, no log
      {5, {10, 50, 30, 10}, true},   // lowered to the length
      {2, {20, 60, 20}, false},
  };
  // A count outside 1 to 3 is moved to the nearest end and logged once: 0 uses the list for 1, and
  // 5 uses the list for 3. Asking for exactly 3 gives the same weights as 5 but must stay silent.
  for (const auto& c : cases) {
    const int before = CountLog(line);
    EXPECT_EQ(Numbers(Balance::GetSlotsProbability(c.count)), c.expected) << c.count;
    EXPECT_EQ(CountLog(line) - before, c.logged ? 1 : 0) << c.count;
  }
  // The log line begins with the count as it was passed in, not as corrected.
  EXPECT_EQ(CountLog("5 " + line), 1);
  // A missing count is not corrected like a bad number; it raises an assertion.
  ExpectAssertion([] { Balance::GetSlotsProbability(std::nullopt); }, "assertion failed!");
}

TEST_F(DropsTest, AmuletsReplaceTheWeights) {
  player_->panel["amulet_increase_probabilities"] = "amulet_item_cornucopia_small";
  // The amulet brings its own list per count, so count 2 takes the second one, {0, 100}. Group
  // weights depend on a different panel slot and stay as in the data until that slot is filled.
  player_->amulet_lists["amulet_item_cornucopia_small"] =
      Value(Table::List({Value(Table::List({1})), Value(Table::List({0, 100}))}));
  EXPECT_EQ(Numbers(Balance::GetSlotsProbability(2)), (std::vector<double>{0, 100}));
  EXPECT_EQ(Numbers(Balance::GetGroupsProbability()), (std::vector<double>{50, 25, 13, 8, 4}));
  player_->panel["amulet_increase_quality"] = "amulet_item_horseshoe_small";
  player_->amulet_lists["amulet_item_horseshoe_small"] = Value(Table::List({10, 20, 30, 20, 20}));
  EXPECT_EQ(Numbers(Balance::GetGroupsProbability()), (std::vector<double>{10, 20, 30, 20, 20}));
}

TEST_F(DropsTest, GroupWeightsWithoutAmuletAreTheCallersCopy) {
  Balance::Ref copy = Balance::GetGroupsProbability();
  // Writing into the result must not reach the loaded weights, which still read 50 afterwards.
  copy.Set(Value(1), Value(999));
  EXPECT_EQ(Balance::GetOriginalProbabilitySection().Path({"groups", 1}).AsNumber(), 50);
}

TEST_F(DropsTest, ItemGroups) {
  // item_d is listed in groups 2 and 4, and the lower number wins. An item listed nowhere falls
  // back to group 1, so the result alone does not prove membership.
  EXPECT_EQ(Balance::GetItemGroup("item_d"), 2);  // the first group that lists it
  EXPECT_EQ(Balance::GetItemGroup("item_e"), 5);
  EXPECT_EQ(Balance::GetItemGroup("item_z"), 1);
  // The weights must match the group records in number.
  data_->RawGet("items_in_house")
      .AsTable()
      ->RawGet("probability")
      .AsTable()
      ->RawGet("groups")
      .AsTable()
      ->RemoveAt(5);
  // Four weights now face five group records. Even item_a, which would be found in group 1 at
  // once, raises the assertion, so the comparison of the two numbers does not depend on where the
  // item is.
  ExpectAssertion([] { Balance::GetItemGroup("item_a"); }, "assertion failed!");
}

TEST_F(DropsTest, ProbabilitiesAndQuestAttemptsClampTheGroup) {
  EXPECT_DOUBLE_EQ(Balance::GetItemProbability(5), 4);  // (100 / 25) / 4 * 4
  // By the same sum with the weight of group 1: (100 / 25) / 4 * 50 = 50. Group 9 is lowered to 5
  // and gives that group's 4.
  EXPECT_DOUBLE_EQ(Balance::GetItemProbability(1), 50);
  EXPECT_DOUBLE_EQ(Balance::GetItemProbability(9), 4);
  // Groups are held within 1 to 5 here too: 0 reads the first entry, 3, and 7 reads the last, 20.
  EXPECT_EQ(Balance::GetQuestItemMaxAttemptsCount(0), 3);
  EXPECT_EQ(Balance::GetQuestItemMaxAttemptsCount(7), 20);
  EXPECT_EQ(Balance::GetQuestItemMaxAttemptsCount(3), 8);
}

TEST_F(DropsTest, DropValueGroups) {
  EXPECT_EQ(Balance::getItemGroupFromDropValueTable("energy_c", "energy"), 3);
  // Unlike GetItemGroup, a miss gives 0 and not 1, both for an unknown item and for a type that
  // has no section. The missing group_2 does not stop the search from reaching group_3.
  EXPECT_EQ(Balance::getItemGroupFromDropValueTable("energy_z", "energy"), 0);
  EXPECT_EQ(Balance::getItemGroupFromDropValueTable("energy_a", "amulets"), 0);
}

TEST_F(DropsTest, ComboPoints) {
  struct Case {
    // Points are 10 + 5 * (level - 1), with the level capped at 4: level 6 counts as 4 and gives
    // 25. There is no lower cap, so level 0 gives 10 - 5 = 5.
    double level, points;
  } cases[] = {{1, 10}, {2, 15}, {4, 25}, {6, 25}, {0, 5}};
  for (const auto& c : cases) EXPECT_EQ(Balance::getComboItemValue(c.level), c.points) << c.level;
  EXPECT_EQ(Balance::getBaseComboItemValue(), 10);
  EXPECT_EQ(Balance::getMaxComboBonusLevel(), 4);
  EXPECT_EQ(Balance::getNumberOfComboLevels(), 5);
  EXPECT_TRUE(Balance::isComboImmediate());
}

TEST_F(DropsTest, ComboTimer) {
  // Level 0 reads the first entry, as level 1 does. A mode without a list gives no value and
  // raises nothing.
  EXPECT_EQ(Balance::getComboTimeLength("night", 0), 6);
  EXPECT_EQ(Balance::getComboTimeLength("day", 2), 4);
  EXPECT_EQ(Balance::getComboTimeLength("ice", 1), std::nullopt);
}

TEST_F(DropsTest, ComboRewards) {
  EXPECT_EQ(Balance::GetComboRewardValue("money"), 25);
  // "energy" is among the reward types but has no base value, and asking for one is an assertion
  // that names the type.
  ExpectAssertion([] { Balance::GetComboRewardValue("energy"); },
                  "no such reward in balance: energy");
  struct Case {
    const char* type;
    const char* location;
    std::optional<int64_t> mastery;
    std::optional<double> expected;
  } cases[] = {
      {"exp", "Own", 1, 5},
      {"exp", "Own", 2, 2},     // the own list lacks the level: "Default" stays
      {"money", "Own", 0, 50},  // level 0 reads as 1
      {"money", "Other", 3, 30},
      {"energy", "Own", 1, std::nullopt},
  };
  for (const auto& c : cases) {
    // Clears the level left by an earlier case for the same location before setting the new one.
    // "Other" has no record, so its level 3 reads the third money entry of "Default", 30.
    player_->mastery.erase(c.location);
    if (c.mastery) player_->mastery[c.location] = *c.mastery;
    EXPECT_EQ(Balance::GetComboRewardCoeff(c.type, c.location), c.expected)
        << c.type << " " << c.location;
  }
  EXPECT_EQ(Balance::GetComboRewardList().Length(), 4u);
  EXPECT_EQ(Balance::GetComboProbability().Length(), 4u);
  EXPECT_EQ(Balance::GetComboProbabilityRange(), 100);
  EXPECT_EQ(Balance::getComboPanelUpdateSlowFactor(), 2);
  EXPECT_EQ(Balance::getComboEnergyRewardPercentage(), 50);
}

TEST_F(DropsTest, PandoraBoxLosesExperienceAtTheLevelCap) {
  auto texts = [](const TableRef& list) {
    std::vector<std::string> out;
    for (const Value& v : list->ListPart()) out.push_back(v.AsString());
    return out;
  };
  EXPECT_EQ(texts(Balance::GetPandoraBoxRewardList()),
            (std::vector<std::string>{"money", "exp", "energy", "exp"}));
  // At the cap one "exp" is taken out, and the second stays in its place. The removal works on a
  // copy: the loaded list still has four entries at the end.
  player_->cap_reached = true;
  EXPECT_EQ(texts(Balance::GetPandoraBoxRewardList()),
            (std::vector<std::string>{"money", "energy", "exp"}));  // the first "exp" only
  EXPECT_EQ(Balance::Key("combo_system").Get(Value("pandora_box_content")).Length(), 4u);
}

TEST_F(DropsTest, ComboDelayAsAPercentage) {
  struct Case {
    std::optional<double> factor;
    // A factor becomes its excess over 1 in percent. 1.001 is a tenth of a percent yet gives 1, so
    // a small rest is not lost, while 1.1 and 1.3, which are stored as slightly more than written,
    // must not slip to 11 and 31.
    std::optional<double> percent;
  } cases[] = {{1.5, 50}, {1.25, 25}, {1.001, 1},
               {1.1, 10}, {1.3, 30},  {std::nullopt, std::nullopt}};
  TableRef bonuses = Table::New();
  // Attached after publishing, and the getter still finds it, so data_ is the live table and not a
  // copy.
  data_->RawSet("bonuses", Value(bonuses));
  for (const auto& c : cases) {
    // A fresh record per case, so that the last one truly lacks "combo_delay". That gives no
    // value, whereas an unknown bonus id raises an assertion.
    TableRef palette = Table::New();
    if (c.factor) palette->RawSet("combo_delay", *c.factor);
    bonuses->RawSet("hint_item_palette", Value(palette));
    EXPECT_EQ(Balance::getBonusComboDelayTimeInPercent("hint_item_palette"), c.percent)
        << c.factor.value_or(0);
  }
  ExpectAssertion([] { Balance::getBonusComboDelayTimeInPercent("nothing"); }, "Wrong bonus_id");
}

}  // namespace
}  // namespace qm::testing
