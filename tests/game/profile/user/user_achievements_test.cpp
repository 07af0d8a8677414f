// Achievement records: level flags, the trophy-room level of a group and counted fast runs.
#include "game/profile/user/user_achievements.h"

#include "core/save_text.h"
#include "game/data/items_data/common_achievements.h"
#include "game/profile/user/feature_fixture.h"
#include "support/case_names.h"

namespace qm::testing::feature {
namespace {

// Exercises the achievement records of the save against a small catalogue of two groups. The
// fixture loads that catalogue before each test; the tests then create records by start-up or by a
// first read, change flags through User, and read them back there or straight from the save tree.
// Start-up has to run before SetAchievementGiven, which refuses an id that has no record yet.
// Group levels and fast runs are worked out from the same save.
class AchievementRecordsTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    // Group 1 has five levels "finder_1" .. "finder_5"; group 2 has none.
    TableRef finder = Table::Map({{"id", "finder"}, {"condition", "GetUserLevel"}});
    for (int level = 1; level <= 5; ++level)
      finder->Append(Table::Map({{"id", Value("finder_" + std::to_string(level))}}));
    // The position in this list is the group number the tests pass later, so the order matters:
    // "finder" is group 1 and "empty" is group 2.
    CommonAchievementsData::Load(
        Table::List({finder, Table::Map({{"id", "empty"}, {"condition", "GetUserLevel"}})}));
    CommonAchievements::Initialize();
  }
};

TEST_F(AchievementRecordsTest, StartUpMakesFullRecordsAndLeavesEmptyOnesAlone) {
  EXPECT_FALSE(User::isAchievementCompleted("finder_2"));  // makes an empty record
  // finder_2 already has a record, though an empty one, so start-up skips it; finder_1 has none
  // and gets all four flags as false.
  User::AchievemtsInitialize();
  EXPECT_TRUE(At({"achievements", "finder_2"}).AsTable()->Empty());
  EXPECT_EQ(
      WriteSaveText(At({"achievements", "finder_1"}).AsTable()),
      WriteSaveText(Table::Map(
          {{"completed", false}, {"given", false}, {"shown", false}, {"notify_shown", false}})));
}

TEST_F(AchievementRecordsTest, ReadersMakeRecordsSettersNeedThem) {
  EXPECT_FALSE(User::isAchievementGiven("other_1"));
  EXPECT_FALSE(User::isAchievementNotifyShown("other_2"));
  EXPECT_TRUE(At({"achievements", "other_1"}).IsTable());
  EXPECT_THROW(User::SetAchievementGiven("unknown"), GameError);
  // Unlike the two readers above, isAchievementShown makes no record for an id it does not find,
  // and throws instead.
  EXPECT_THROW(User::isAchievementShown("unknown"), GameError);
  User::AchievemtsInitialize();
  User::SetAchievementGiven("finder_1");
  User::SetAchievementNotifyShown("finder_1");
  EXPECT_TRUE(User::isAchievementGiven("finder_1"));
  EXPECT_TRUE(User::isAchievementNotifyShown("finder_1"));
  User::SetAchievementNotGiven("finder_1");
  User::SetAchievementNotifyNotShown("finder_1");
  EXPECT_FALSE(User::isAchievementGiven("finder_1"));
  EXPECT_FALSE(User::isAchievementNotifyShown("finder_1"));
  User::setAchievementInfoDialogStatus(true);
  EXPECT_EQ(User::getAchievementInfoDialogStatus(), Value(true));
}

struct LevelCase {
  int completed;  // levels 1 .. completed are done
  int64_t group;
  int64_t shown;
};
std::string CaseName(const LevelCase& c) {
  // Test names must differ within a suite, and the two cases with five completed levels differ in
  // their group, so both numbers go into the name.
  return "group" + qm::testing::NumberName(static_cast<double>(c.group)) + "_completed" +
         qm::testing::NumberName(c.completed);
}
void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class GroupLevelTest : public AchievementRecordsTest,
                       public ::testing::WithParamInterface<LevelCase> {};

// With levels 1 and 2 done the result is 3, the first one still open. With all five done it stays
// at 5 rather than moving to 6, and a group without levels gives 1 even while group 1 is complete.
TEST_P(GroupLevelTest, IsTheFirstLevelNotCompleted) {
  const LevelCase& c = GetParam();
  User::AchievemtsInitialize();
  for (int level = 1; level <= c.completed; ++level)
    User::setAchievementCompeleted("finder_" + std::to_string(level), true);
  EXPECT_EQ(User::checkAchievementCompletion(c.group), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupLevelTest,
                         ::testing::Values(LevelCase{0, 1, 1}, LevelCase{2, 1, 3},
                                           LevelCase{4, 1, 5}, LevelCase{5, 1, 5},
                                           LevelCase{5, 2, 1}),
                         qm::testing::ByCaseName());

TEST_F(AchievementRecordsTest, AFriendsCopyIsReadWithTheSameRule) {
  TableRef friend_save = Table::Map({{"achievements", Table::New()}});
  friend_save->Get("achievements").AsTable()->Set("finder_1", Table::Map({{"completed", true}}));
  // The copy has a record for finder_1 alone. The missing finder_2 counts as not completed, which
  // makes 2 the level shown.
  EXPECT_EQ(User::checkAchievementCompletionIn(friend_save, 1), 2);
  EXPECT_EQ(User::checkAchievementCompletion(1), 1);  // the player's own save is another tree
}

TEST_F(AchievementRecordsTest, AFastRunCountsOncePerLocation) {
  EXPECT_TRUE(User::checkAchievementFirstRunOnLocation("Platform"));
  // The check before this only reads, so the setter still finds a first run and returns true. From
  // then on both return false for this location, while another location keeps its own first run.
  EXPECT_TRUE(User::setAchievementFirstRunOnLocation("Platform"));
  EXPECT_FALSE(User::setAchievementFirstRunOnLocation("Platform"));
  EXPECT_FALSE(User::checkAchievementFirstRunOnLocation("Platform"));
  EXPECT_TRUE(User::checkAchievementFirstRunOnLocation("Cafe"));
  // A key outside the layout: stored under the change hook's prefixed name.
  EXPECT_TRUE(Save()->RawGet("__achievements_loc").IsTable());
  // An empty location name is a caller's mistake and raises an assertion instead of being counted.
  EXPECT_THROW(User::setAchievementFirstRunOnLocation(""), GameAssertion);
}

}  // namespace
}  // namespace qm::testing::feature
