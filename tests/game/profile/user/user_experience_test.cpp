// Experience and levels with their limits (one level per gain, the cap, a friend's town, the end
// of the balance's level table) and the reputation ladder.
#include "game/profile/user/user_experience.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/html_log.h"
#include "game/profile/user/user_fixture.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

// Thresholds 0, 100, 250, 500, 900 for levels 1 to 5; the cap is 5.
class ExperienceTest : public testing::ProfileTest {
 protected:
  // Reputation notices go into the same calls_ list as events and screen hooks, so one comparison
  // can check the order between them.
  void SetUp() override {
    ProfileTest::SetUp();
    User::GetDelegates().onReputationChanged.Add(
        this, [this](const std::string& what) { calls_.push_back("onReputationChanged " + what); });
  }
  // Publishes the test balance with another cap. Call it before the gain under test, since the cap
  // decides both the level reached and where the points are cut.
  static void SetCap(double cap) {
    TableRef balance = testing::ProfileBalance();
    balance->Set("level_cap", cap);
    Balance::Publish(Balance::Ref(Value(balance)));
  }
  // Writes level and points straight into the save, bypassing the gain logic. The two may
  // therefore disagree, such as level 3 with 950 points, which several tests rely on.
  static void At(int64_t level, double points) {
    User::SetUserLevel(level);
    UserSaves::Data()->Get("experience").TablePtr()->Set("value", points);
  }
};

struct GainCase {
  const char* name;
  int64_t level;
  double points;
  double gain;
  const char* screen;
  int64_t level_after;
  // The total held after the gain, cut to the cap's threshold when the cap is reached.
  double points_after;
  Strings hooks;  // level hooks called
};

// A gain of 300 at level 1 passes both 100 and 250 but raises only level 2, and the points stay at
// 300 so the town map can raise the rest. At level 4, 500 plus 1000 reaches the cap, so the 1500
// is cut to 900, the threshold of level 5.
TEST_F(ExperienceTest, AGainRaisesAtMostOneLevel) {
  const GainCase cases[] = {
      {"below the next threshold", 1, 0, 99, "SelectorScreen", 1, 99, {}},
      {"exactly the next threshold",
       1,
       0,
       100,
       "SelectorScreen",
       2,
       100,
       {"onUserExperienceLevelUp 2"}},
      {"past two thresholds", 1, 0, 300, "SelectorScreen", 2, 300, {"onUserExperienceLevelUp 2"}},
      {"in a friend's town", 1, 0, 300, "FriendSelectorScreen", 1, 300, {}},
      {"reaching the cap drops the rest",
       4,
       500,
       1000,
       "SelectorScreen",
       5,
       900,
       {"onUserExperienceLevelUp 5"}},
  };
  for (const GainCase& c : cases) {
    SCOPED_TRACE(c.name);
    OnScreen(c.screen);
    At(c.level, c.points);
    // The cases share one fixture, so calls left by the previous case or by the setup are dropped
    // before the gain.
    calls_.clear();
    User::addExperience(c.gain);
    EXPECT_EQ(User::GetUserLevel(), c.level_after);
    EXPECT_EQ(User::getExperienceValue(), c.points_after);
    // Keeps only entries that begin with onUser, leaving the event records to the test of the full
    // order.
    Strings hooks;
    for (const std::string& call : calls_)
      if (call.rfind("onUser", 0) == 0) hooks.push_back(call);
    EXPECT_EQ(hooks, c.hooks);
  }
}

TEST_F(ExperienceTest, WhatAGainCallsInOrder) {
  OnScreen("SelectorScreen");
  calls_.clear();
  User::addExperience(120);
  // The 1 in add_experience_level is the number of levels gained, not the level reached, which the
  // hook reports as 2.
  EXPECT_EQ(calls_, (Strings{"event add_experience 120", "event add_experience_level 1",
                             "onUserExperienceLevelUp 2"}));
  EXPECT_EQ(User::GetExperienceGainedValue(), 120);
  // The friends service hears the player's figures after the level-up.
  EXPECT_EQ(stats_, (Strings{"level 2", "experience 120", "collections 0", "completed_puzzles 0",
                             "finders 0", "completed_quests 0"}));
}

TEST_F(ExperienceTest, TheTownMapCatchesUpLevels) {
  // 300 points at level 1: the gain raised one level, the map's fade-in the next.
  OnScreen("SelectorScreen");
  User::addExperience(300);
  calls_.clear();
  // The 300 points already exceed the 250 needed for level 3 but not the 500 for level 4, so
  // exactly one level is caught up.
  User::UpdateExperience();
  EXPECT_EQ(User::GetUserLevel(), 3);
  EXPECT_EQ(Calls("onUser"), (Strings{"onUserAutoExperienceLevelUp 3"}));

  // Points gained in a friend's town raise nothing there; the map catches up.
  OnScreen("FriendSelectorScreen");
  // The total becomes 1000, past the thresholds of levels 4 and 5, yet the level stays at 3 while
  // the friend's town is on screen.
  User::addExperience(700);
  EXPECT_EQ(User::GetUserLevel(), 3);
  OnScreen("SelectorScreen");
  calls_.clear();
  // Unlike a single gain, catching up raises as many levels as the points allow, with one hook
  // call for each.
  User::UpdateExperience();
  EXPECT_EQ(User::GetUserLevel(), 5);
  EXPECT_EQ(Calls("onUser"),
            (Strings{"onUserAutoExperienceLevelUp 4", "onUserAutoExperienceLevelUp 5"}));
  // Reaching the cap while catching up also cuts the points, here from 1000 to 900.
  EXPECT_EQ(User::getExperienceValue(), 900);
}

TEST_F(ExperienceTest, AtTheCapNothingChanges) {
  OnScreen("SelectorScreen");
  SetCap(3);
  At(2, 240);
  // 240 plus 50 is 290, which passes 250 and reaches the cap of 3, so the 40 extra points are
  // lost.
  User::addExperience(50);
  EXPECT_EQ(User::GetUserLevel(), 3);
  EXPECT_EQ(User::getExperienceValue(), 250);
  EXPECT_TRUE(User::isLevelCapReached());
  calls_.clear();
  User::addExperience(1000);
  EXPECT_EQ(User::getExperienceValue(), 250);
  EXPECT_TRUE(calls_.empty());  // no event, no statistic, no report
}

TEST_F(ExperienceTest, CatchingUpNeverPassesTheCap) {
  OnScreen("SelectorScreen");
  SetCap(3);
  // 880 points would be enough for level 4, so only the cap stops the climb at 3.
  At(2, 880);
  User::UpdateExperience();
  EXPECT_EQ(User::GetUserLevel(), 3);
  EXPECT_EQ(User::getExperienceValue(), 250);
  // A save at the cap that holds points past the next thresholds (the cap was lowered by a
  // balance update, or a support tool set the points) stays at the cap.
  At(3, 950);
  calls_.clear();
  User::UpdateExperience();
  EXPECT_EQ(User::GetUserLevel(), 3);
  EXPECT_TRUE(Calls("onUser").empty());
}

TEST_F(ExperienceTest, TheEndOfTheLevelTable) {
  OnScreen("SelectorScreen");
  // The cap lies beyond the table, so the lack of a row for level 6 has to stop the climb. However
  // many points there are, no level-up is reported.
  SetCap(10);  // rows only up to level 5
  At(5, 100000);
  EXPECT_FALSE(User::isLevelUp());
  User::addExperience(100);
  User::UpdateExperience();
  EXPECT_EQ(User::GetUserLevel(), 5);
  EXPECT_EQ(User::TestIfAddExperienceActivateLevelUp(1000000),
            (std::pair<bool, std::optional<int64_t>>{false, std::nullopt}));
}

TEST_F(ExperienceTest, TestingAGainChangesNothing) {
  At(1, 100);
  using Result = std::pair<bool, std::optional<int64_t>>;
  // The test adds the gain to the stored points, so 0 still reports level 2 when the 100 points
  // are already there.
  EXPECT_EQ(User::TestIfAddExperienceActivateLevelUp(0), (Result{true, 2}));
  At(1, 50);
  // 50 plus 49 is 99, one short of the threshold; the next line adds 50 and meets it exactly.
  EXPECT_EQ(User::TestIfAddExperienceActivateLevelUp(49), (Result{false, std::nullopt}));
  EXPECT_EQ(User::TestIfAddExperienceActivateLevelUp(50), (Result{true, 2}));
  EXPECT_EQ(User::getExperienceValue(), 50);
}

TEST_F(ExperienceTest, AScreenWithoutTheLevelHooksIsLogged) {
  // The last argument sets up a screen without the level hooks. The level must still rise, with
  // the absent hook only logged.
  OnScreen("farm_barn", "hidden", false);
  User::addExperience(100);
  EXPECT_EQ(User::GetUserLevel(), 2);
  EXPECT_TRUE(engine::LogContains("screen 'farm_barn' does not have onUserExperienceLevelUp"));
  // Puts the level back while the 100 points remain, so UpdateExperience has a level to raise and
  // looks for the automatic hook.
  User::SetUserLevel(1);
  User::UpdateExperience();
  EXPECT_TRUE(engine::LogContains("screen 'farm_barn' does not have onUserAutoExperienceLevelUp"));
}

TEST_F(ExperienceTest, LevelNoticesGoThroughTheChangeHook) {
  Strings notices;
  User::GetDelegates().onChangeExp.Add(
      this, [&](const std::string& key, const Value&, const Value&) { notices.push_back(key); });
  OnScreen("SelectorScreen");
  User::addExperience(100);
  // The points are written before the level, so a listener on the first notice may still see the
  // old level.
  EXPECT_EQ(notices, (Strings{"experience.value", "experience.level"}));
}

struct ReputationCase {
  const char* name;
  int64_t level;
  double points;
  double gain;
  int64_t level_after;
  // The complete list of calls in order, not only the level hooks.
  Strings calls;
};

// Like experience, a gain gives at most one level, but the points are never cut: 250 points at
// level 1 give level 2, and the next gain, even of 0, gives level 3.
TEST_F(ExperienceTest, ReputationLadder) {
  // 100 points per step: level 2 at 100, level 3 at 200.
  const ReputationCase cases[] = {
      {"just short",
       1,
       0,
       99,
       1,
       {"onReputationChanged experience", "event add_reputation_exp 99"}},
      {"one step",
       1,
       0,
       100,
       2,
       {"onReputationChanged experience", "event add_reputation_level 1",
        "onReputationChanged level", "event add_reputation_exp 100"}},
      {"two steps at once give one level",
       1,
       0,
       250,
       2,
       {"onReputationChanged experience", "event add_reputation_level 1",
        "onReputationChanged level", "event add_reputation_exp 250"}},
      {"the next gain, even 0, gives the next",
       2,
       250,
       0,
       3,
       {"onReputationChanged experience", "event add_reputation_level 1",
        "onReputationChanged level", "event add_reputation_exp 0"}},
  };
  // A friend's town holds back experience levels but not reputation levels.
  OnScreen("FriendSelectorScreen");
  for (const ReputationCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableRef reputation = UserSaves::Data()->Get("reputation").AsTable();
    reputation->Set("level", c.level);
    reputation->Set("value", c.points);
    calls_.clear();
    User::AddReputationExperience(c.gain);
    EXPECT_EQ(User::GetReputationLevel(), c.level_after);
    EXPECT_EQ(User::GetReputationExperience(), c.points + c.gain);
    EXPECT_EQ(calls_, c.calls);
  }
  // Left by the last case: a change of 1 that brings reputation to level 3.
  EXPECT_TRUE(HasEvent("ce_resource_change('reputation', 1, 3, 'earned_reputation_levelup')"));
}

// The level is read from the table passed in, not from the player's save. Text, or a number too
// large for a 64-bit integer such as 1e300, gives an empty result instead of a wrong level.
TEST_F(ExperienceTest, AFriendsLevelIsReadFromItsOwnSave) {
  TableRef friend_save = Table::Map({{"experience", Table::Map({{"level", 7}})}});
  EXPECT_EQ(User::GetUserLevelIn(friend_save), 7);
  friend_save->Get("experience").TablePtr()->Set("level", "seven");
  EXPECT_EQ(User::GetUserLevelIn(friend_save), std::nullopt);
  friend_save->Get("experience").TablePtr()->Set("level", 1e300);
  EXPECT_EQ(User::GetUserLevelIn(friend_save), std::nullopt);
}

}  // namespace
}  // namespace qm
