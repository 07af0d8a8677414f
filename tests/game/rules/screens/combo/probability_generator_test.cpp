// The combo reward generator: picks by the chance less the picks of the cycle, the cycle's reset,
// the level cap, the counters kept in the location's record, and the energy rule.
#include "game/rules/screens/combo/probability_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_experience.h"
#include "game/ui/screens/combo/combo_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

using Strings = std::vector<std::string>;

// A balance where every roll (1 to `range`) gives the same picks, so the draws do not depend on
// the seed: the chances lie far apart compared with the range.
struct DrawCase {
  std::string name;
  std::string types;    // the data list of reward types
  std::string chances;  // the data list of chances
  int range;
  int64_t level;     // the player's level (the cap is 50)
  Strings expected;  // the types drawn in order
};

void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << c.name;
}

class GeneratorDrawTest : public ComboTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(GeneratorDrawTest, DrawsInOrder) {
  const DrawCase& c = GetParam();
  PublishCombo("", ComboSettings(c.types, c.chances, c.range));
  User::SetUserLevel(c.level);
  ProbabilityGenerator generator;
  generator.Initialize("Platform");
  Strings drawn;
  for (size_t i = 0; i < c.expected.size(); ++i) drawn.push_back(generator.GetResult());
  EXPECT_EQ(drawn, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratorDrawTest,
    ::testing::Values(
        // "exp" lies closest until its chance less its picks is exactly 0; then it is skipped.
        DrawCase{"PicksLowerTheChanceUntilZero",
                 R"({ "exp", "money" })",
                 "{ 2, 50 }",
                 3,
                 1,
                 {"exp", "exp", "money", "exp"}},
        // Every distance of 100 or more: the first type, and the counters start again.
        DrawCase{"NothingWithinReachGivesTheFirstType",
                 R"({ "money", "exp" })",
                 "{ 150, 200 }",
                 3,
                 1,
                 {"money", "money", "money"}},
        // At the cap "exp" starts 100 below its chance at every draw.
        DrawCase{"AtTheLevelCapExpIsFarAway",
                 R"({ "exp", "money" })",
                 "{ 2, 50 }",
                 3,
                 50,
                 {"money", "money", "money"}},
        // A record without a chance at its position is never picked.
        DrawCase{"ATypeWithoutAChanceIsSkipped",
                 R"({ "exp", "money" })",
                 "{ 2 }",
                 3,
                 1,
                 {"exp", "exp", "exp"}},
        // With a range of 2 the third draw opens a new cycle: the picks start from 0 again.
        DrawCase{"TheCycleRestartsAfterTheRange",
                 R"({ "exp", "money" })",
                 "{ 2, 50 }",
                 2,
                 1,
                 {"exp", "exp", "exp", "exp", "money"}}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST_F(ComboTest, AFreshLocationStoresItsCountersAtTheFirstPick) {
  ProbabilityGenerator generator;
  generator.Initialize("Platform");
  EXPECT_EQ(generator.location_id(), "Platform");
  ASSERT_EQ(generator.items()->Length(), 4u);
  EXPECT_EQ(User::GetComboProbabilityData("Platform"), nullptr);
  const std::string type = generator.GetResult();
  EXPECT_EQ(User::GetComboRewardDrops("Platform"), std::optional<double>(1));
  TableRef stored = User::GetComboProbabilityData("Platform");
  ASSERT_NE(stored, nullptr);
  double picks = 0;
  for (size_t i = 1; i <= stored->Length(); ++i) {
    TableRef record = stored->Get(Value(static_cast<int64_t>(i))).AsTable();
    const double count = record->Get(Value("number_of_drops")).AsNumber();
    picks += count;
    if (count == 1) {
      EXPECT_EQ(record->Get(Value("id")), Value(type));
    }
  }
  EXPECT_EQ(picks, 1);
}

TEST_F(ComboTest, TheCycleGoesOnInANewGeneratorOfTheLocation) {
  {
    ProbabilityGenerator first;
    first.Initialize("Platform");
    for (int i = 0; i < 7; ++i) first.GetResult();
  }
  ProbabilityGenerator second;
  second.Initialize("Platform");
  EXPECT_EQ(second.number_of_rolls(), 7);
  EXPECT_EQ(second.items(), User::GetComboProbabilityData("Platform"));
  // 93 more draws complete the first cycle of 100; the next one starts the second at 0.
  for (int i = 0; i < 93; ++i) second.GetResult();
  EXPECT_EQ(User::GetComboRewardDrops("Platform"), std::optional<double>(100));
  second.GetResult();
  EXPECT_EQ(User::GetComboRewardDrops("Platform"), std::optional<double>(0));
}

TEST_F(ComboTest, SeededDrawsFollowTheChancesOverACycle) {
  ProbabilityGenerator generator;
  generator.Initialize("Platform");
  std::map<std::string, int> counts;
  for (int i = 0; i < 100; ++i) ++counts[generator.GetResult()];
  // Each type is drawn at most its chance in a cycle; every draw is a type of the list.
  EXPECT_LE(counts["exp"], 30);
  EXPECT_LE(counts["money"], 40);
  EXPECT_LE(counts["energy"], 20);
  EXPECT_LE(counts["pandora_box"], 10);
  EXPECT_EQ(counts.size(), 4u);
}

TEST_F(ComboTest, ADamagedStoredListStartsAgainFromTheBalance) {
  User::SetComboProbabilityData("Platform", Table::List({Value("money"), Value(3)}));
  User::SetComboRewardDrops("Platform", -4);
  ProbabilityGenerator generator;
  generator.Initialize("Platform");
  EXPECT_EQ(generator.items()->Length(), 4u);
  EXPECT_EQ(generator.number_of_rolls(), 0);
  EXPECT_FALSE(generator.GetResult().empty());
}

struct EnergyCase {
  std::string name;
  double coefficient;
  bool allowed;
};

void PrintTo(const EnergyCase& c, std::ostream* os) {
  *os << c.name;
}

class EnergyRuleTest : public ComboTest, public ::testing::WithParamInterface<EnergyCase> {};

// Cost 12, 50 percent kept (6), 10 items to find: the most a visit's combos pay is 6 × the
// coefficient.
TEST_P(EnergyRuleTest, EnergyMustLeaveThePercentagePaid) {
  const EnergyCase& c = GetParam();
  PublishCombo(
      "location_state = { Default = { level = 1, location_transition = 12, "
      "combo_reward_coeff = { energy = { " +
      std::to_string(c.coefficient) + " } } } },");
  ProbabilityGenerator generator;
  generator.Initialize("Platform");
  EXPECT_EQ(generator.isRewardAllowed("energy"), c.allowed);
  EXPECT_TRUE(generator.isRewardAllowed("money"));
}

INSTANTIATE_TEST_SUITE_P(Cases, EnergyRuleTest,
                         ::testing::Values(EnergyCase{"CoefficientOneIsAllowed", 1, true},
                                           EnergyCase{"CoefficientTwoIsRefused", 2, false}),
                         [](const ::testing::TestParamInfo<EnergyCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace qm::testing
