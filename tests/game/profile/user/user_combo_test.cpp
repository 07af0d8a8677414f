// Combo records of the locations, the box reward type and the running scene's combo points.
#include "game/profile/user/user_combo.h"

#include "game/profile/user/feature_fixture.h"

namespace qm::testing::feature {
namespace {

using ComboRecordsTest = FeatureTest;

// Reading the rewards of an unknown location already creates its table in the save. Amounts are
// then added up per type, so 10 and 10 money become 20 while exp keeps its own 3.
TEST_F(ComboRecordsTest, RewardsOfANewLocationStartEmptyAndSumPerType) {
  TableRef rewards = User::GetComboReward("Platform");
  EXPECT_TRUE(rewards->Empty());
  EXPECT_TRUE(At({"ho_scenes", "Platform", "totall_combo_rewards"}).IsTable());
  User::AddComboReward("Platform", "money", 10);
  User::AddComboReward("Platform", "money", 10);
  User::AddComboReward("Platform", "exp", 3);
  EXPECT_EQ(At({"ho_scenes", "Platform", "totall_combo_rewards", "money"}), Value(20));
  EXPECT_EQ(At({"ho_scenes", "Platform", "totall_combo_rewards", "exp"}), Value(3));
  User::RemoveComboReward("Platform");
  // After the removal the getter again returns an empty table, not null, so callers can go through
  // it without a check.
  EXPECT_TRUE(User::GetComboReward("Platform")->Empty());
}

TEST_F(ComboRecordsTest, VisitFlagsReadFalseUntilSet) {
  EXPECT_FALSE(User::GetFirstRewardGivenStatus("Cafe"));
  EXPECT_FALSE(User::GetFinalRewardUnlockedStatus("Cafe"));
  EXPECT_FALSE(User::isComboStarted("Cafe"));
  User::SetFirstRewardGivenStatus("Cafe", true);
  User::SetFinalRewardUnlockedStatus("Cafe", true);
  User::setComboStatus("Cafe", true);
  EXPECT_TRUE(User::GetFirstRewardGivenStatus("Cafe"));
  EXPECT_TRUE(User::GetFinalRewardUnlockedStatus("Cafe"));
  EXPECT_TRUE(User::isComboStarted("Cafe"));
}

TEST_F(ComboRecordsTest, TheRewardTypeIsClearedAfterASuccessfulVisit) {
  // No type is an empty optional, not an empty string. Passing nullopt to the setter brings that
  // state back.
  EXPECT_FALSE(User::GetComboRewardType("Platform"));
  User::SetComboRewardType("Platform", "premium");
  EXPECT_EQ(User::GetComboRewardType("Platform"), std::optional<std::string>("premium"));
  User::SetComboRewardType("Platform", std::nullopt);
  EXPECT_FALSE(User::GetComboRewardType("Platform"));
}

TEST_F(ComboRecordsTest, TheGeneratorStateIsStoredAsGiven) {
  // Before the first visit the two getters report absence differently: the table is null and the
  // drop count is an empty optional. A caller must check both before use.
  EXPECT_EQ(User::GetComboProbabilityData("Platform"), nullptr);
  EXPECT_FALSE(User::GetComboRewardDrops("Platform"));
  TableRef data = Table::List({Table::Map({{"id", "money"}, {"number_of_drops", 1}})});
  User::SetComboProbabilityData("Platform", data);
  User::SetComboRewardDrops("Platform", 1);
  EXPECT_EQ(User::GetComboProbabilityData("Platform"), data);
  EXPECT_EQ(User::GetComboRewardDrops("Platform"), std::optional<double>(1));
}

TEST_F(ComboRecordsTest, BoxTypeAndCurrentPoints) {
  User::setPandoraRewardType("energy");
  EXPECT_EQ(User::getPandoraRewardType(), std::optional<std::string>("energy"));
  EXPECT_FALSE(User::GetCurrentComboValue());
  // This call turns "no value" into a real 0, which the next check can tell from the empty
  // optional seen before. The later 7 and 5 then add up to 12.
  User::IncreaseComboValue();  // without a value: adds 0, from 0
  EXPECT_EQ(User::GetCurrentComboValue(), std::optional<double>(0));
  User::IncreaseComboValue(7);
  User::IncreaseComboValue(5);
  EXPECT_EQ(User::GetCurrentComboValue(), std::optional<double>(12));
  User::SetCurrentComboValue(0);
  // The points belong to the current_screen branch of the save, not to a location, and setting 0
  // stores a 0 instead of removing the key.
  EXPECT_EQ(At({"current_screen", "combo_value"}), Value(0));
}

}  // namespace
}  // namespace qm::testing::feature
