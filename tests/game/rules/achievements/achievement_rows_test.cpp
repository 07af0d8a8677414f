// The trophy room's rules over the shipped groups and balance: a row's level states, bars, goal
// line and figures as the black cats are collected; a level the balance never gives; the tabs'
// lists; and a friend's save, whose flags count only when exactly true and whose row shows none of
// the viewer's own progress.
#include "game/rules/achievements/achievement_rows.h"
#include "game/top/main/seams.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/kit/base/base_fixture.h"
#include "game/profile/user/user.h"
#include "game/rules/achievements/achievement_fixture.h"
#include "game/store/user_saves.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

using AchievementRows::LevelState;
using States = std::vector<LevelState>;

// One letter for each state keeps the expected rows readable as a strip: {C, C, P, W, W} is two
// levels done, the third under way and two still to come.
constexpr auto C = LevelState::Completed;
constexpr auto P = LevelState::InProgress;
constexpr auto W = LevelState::Waiting;
// Differs from Waiting: the level is one the balance never gives, so progress in the group does
// not open it.
constexpr auto L = LevelState::Locked;

class AchievementRowsTest : public BaseTest {
 protected:
  // The string table has to be copied into the installation before LoadAchievementGroups, which
  // reads it from there. The balance is published before that call as well.
  void SetUp() override {
    BaseTest::SetUp();
    Seams::ConnectAll();
    CopySourceFile("assets/data/scripts/system/string-table.tbl");
    PublishShippedBalance();
    // A fatal assertion in a helper returns from that helper alone, so setup must stop here
    // itself.
    if (HasFatalFailure()) return;
    LoadAchievementGroups();
    User::SetUserLevel(5);
  }
  static States StatesOf(const AchievementRows::Row& row) {
    States out;
    for (const AchievementRows::LevelRow& level : row.levels) out.push_back(level.state);
    return out;
  }
  // Groups are numbered from 1 in table order, so this is the first group and not an index into a
  // list.
  static constexpr int64_t kBlackCats = 1;
};

struct CatsCase {
  const char* name;
  double cats;
  int64_t current;
  States states;
  double bar_value;  // of the level shown
  const char* goal;
  const char* figures;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const CatsCase& c, std::ostream* os) {
  *os << c.name;
}

// The targets 5, 15, 40, 100 and 250 are running totals, while a bar starts at the previous
// target. With 22 cats, level 3 is current, its bar stands at 22 - 15 = 7, and the figures show
// the total, 22/40. With 300 cats, bar and figures stop at the last target: 250 - 100 = 150, and
// 250/250.
const CatsCase kCatsCases[] = {
    {"NoneYet", 3, 1, {P, W, W, W, W}, 3, "Level 1: Collect 5 of the town's black cats.", "3/5"},
    {"TwoLevels",
     22,
     3,
     {C, C, P, W, W},
     7,
     "Level 3: Collect 40 of the town's black cats.",
     "22/40"},
    {"EveryLevel",
     300,
     5,
     {C, C, C, C, C},
     150,
     "You have completed every level of this trophy!",
     "250/250"},
};

class AchievementRowCatsTest : public AchievementRowsTest,
                               public ::testing::WithParamInterface<CatsCase> {};

TEST_P(AchievementRowCatsTest, TheRowFollowsTheStatistic) {
  const CatsCase& c = GetParam();
  User::IncreaseNumberOfBlackCatsCollected(c.cats);
  const TableRef save = UserSaves::Data();
  // The current level is worked out first and handed to Make, the same two steps with which the
  // friend tests build a row.
  const int64_t current = AchievementRows::CurrentLevel(save, kBlackCats);
  EXPECT_EQ(current, c.current);
  const AchievementRows::Row row = AchievementRows::Make(save, kBlackCats, current, false);
  EXPECT_EQ(StatesOf(row), c.states);
  // Must be an ASSERT, since the next line indexes into the levels. Levels count from 1 and the
  // vector from 0, hence current - 1.
  ASSERT_EQ(row.levels.size(), 5u);
  EXPECT_EQ(row.levels[static_cast<std::size_t>(current - 1)].bar_value, c.bar_value);
  EXPECT_EQ(AchievementRows::GoalText(row, false), c.goal);
  EXPECT_EQ(AchievementRows::Figures(row), c.figures);
  // A current level above 1 implies that level 1 is done, also when every level is complete and
  // current stays at 5.
  EXPECT_EQ(row.first_completed, c.current > 1);
}

INSTANTIATE_TEST_SUITE_P(Cats, AchievementRowCatsTest, ::testing::ValuesIn(kCatsCases), ByName());

// The spans are differences of the running targets: 5, 15 - 5 = 10, 40 - 15 = 25, 100 - 40 = 60
// and 250 - 100 = 150.
TEST_F(AchievementRowsTest, EachLevelsBarSpansItsTargetLessThePreviousOnesAndNamesItsReward) {
  const AchievementRows::Row row = AchievementRows::Make(UserSaves::Data(), kBlackCats, 1, false);
  std::vector<double> spans;
  for (const AchievementRows::LevelRow& level : row.levels) spans.push_back(level.bar_max);
  EXPECT_EQ(spans, (std::vector<double>{5, 10, 25, 60, 150}));
  EXPECT_EQ(row.levels[1].reward_item, "energy_item_box_of_matches");
  EXPECT_EQ(row.levels[1].reward_amount, 2);
}

TEST_F(AchievementRowsTest, ALevelTheBalanceNeverGivesIsLocked) {
  // The artifacts' fifth level is never obtainable.
  int64_t artifacts = 0;
  // Looks the group up by its id, so the test does not depend on its place in the table. Zero can
  // stand for "not found" because group numbers start at 1.
  for (int64_t g = 1; g <= CommonAchievements::GetNumberOfAchievements(); ++g)
    if (CommonAchievements::GetAchievementGroupId(g) == "artifacts_compiled") artifacts = g;
  ASSERT_NE(artifacts, 0);
  const AchievementRows::Row row = AchievementRows::Make(UserSaves::Data(), artifacts, 1, false);
  EXPECT_EQ(StatesOf(row), (States{P, W, W, W, L}));
}

// With nothing completed, both lists hold every group. Five cats complete level 1 of group 1,
// which then leaves the new list, so that list is one shorter and begins with group 2.
TEST_F(AchievementRowsTest, TheNewTabListsTheGroupsWhoseFirstLevelIsOpen) {
  const TableRef save = UserSaves::Data();
  const std::vector<int64_t> all = AchievementRows::ListedGroups(save, false);
  const std::size_t every = all.size();
  EXPECT_EQ(every, static_cast<std::size_t>(CommonAchievements::GetNumberOfAchievements()));
  for (std::size_t i = 0; i < every; ++i) EXPECT_EQ(all[i], static_cast<int64_t>(i + 1));
  EXPECT_EQ(AchievementRows::ListedGroups(save, true).size(), every);
  User::IncreaseNumberOfBlackCatsCollected(5);
  const std::vector<int64_t> fresh = AchievementRows::ListedGroups(save, true);
  EXPECT_EQ(fresh.size(), every - 1);
  EXPECT_EQ(fresh.front(), 2);
}

TEST_F(AchievementRowsTest, AFriendsFlagsCountOnlyWhenTrueAndTheRowShowsNoProgressOfTheViewer) {
  User::IncreaseNumberOfBlackCatsCollected(30);  // the viewer's own cats
  const auto flag = [](Value completed) { return Table::Map({{"completed", completed}}); };
  // One real true, then a number, a text and a record that is no table. Only the first counts as
  // completed, so the friend's current level is 2 and the damaged record reads as not completed.
  const TableRef friend_save =
      Table::Map({{"achievements", Table::Map({
                                       {Level("black_cats", 1), flag(true)},
                                       {Level("black_cats", 2), flag(1)},
                                       {Level("black_cats", 3), flag("true")},
                                       {Level("level_up", 1), Value("damaged")},
                                   })}});
  EXPECT_EQ(AchievementRows::CurrentLevel(friend_save, kBlackCats), 2);
  EXPECT_EQ(AchievementRows::CurrentLevel(friend_save, 2), 1);
  const AchievementRows::Row row = AchievementRows::Make(friend_save, kBlackCats, 2, true);
  EXPECT_EQ(StatesOf(row), (States{C, P, W, W, W}));
  // The viewer's 30 cats are past the level 2 target of 15, so any leak of the viewer's statistic
  // into the friend's row would show here as a value above 0.
  EXPECT_EQ(row.levels[1].bar_value, 0);
  EXPECT_EQ(AchievementRows::Figures(row), "");
  // Even when the whole achievements entry is not a table, the row falls back to level 1.
  EXPECT_EQ(AchievementRows::CurrentLevel(Table::Map({{"achievements", 7}}), kBlackCats), 1);
}

TEST_F(AchievementRowsTest, AFriendsCompleteGroupShowsTheFriendsText) {
  TableRef levels = Table::New();
  for (int i = 1; i <= 5; ++i)
    levels->Set(Level("black_cats", i), Table::Map({{"completed", true}}));
  const TableRef friend_save = Table::Map({{"achievements", levels}});
  const AchievementRows::Row row = AchievementRows::Make(friend_save, kBlackCats, 5, true);
  EXPECT_EQ(AchievementRows::GoalText(row, true),
            "Your friend has completed every level of this trophy!");
  // A friend's unfinished group has no figures, but a finished one can show them, because the
  // completed flags alone prove that the last target was reached.
  EXPECT_EQ(AchievementRows::Figures(row), "250/250");
}

// The marker goes before the "_spr" ending and is not appended, so "..._31_spr" becomes
// "..._31_bw_spr".
TEST(AchievementRowSprites, TheBlackAndWhiteIconTakesBwBeforeItsEnding) {
  EXPECT_EQ(AchievementRows::BlackAndWhite("achievement_icon_31_spr"),
            "achievement_icon_31_bw_spr");
  EXPECT_EQ(AchievementRows::BlackAndWhite("achievement_icon_default_spr"),
            "achievement_icon_default_bw_spr");
}

}  // namespace
}  // namespace qm::testing
