// The combo chain of a visit: points by level, the first and final rewards, the box, the payout,
// the reward draw, and the chain timer with its pause and slowing.
#include "game/rules/screens/combo/combo_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/timer.h"
#include "game/profile/user/user_combo.h"
#include "game/ui/screens/combo/combo_fixture.h"
#include "game/ui/screens/combo/combo_progress_panel.h"

namespace qm::testing {
namespace {

class ComboChainTest : public ComboTest {
 protected:
  void SetUp() override {
    ComboTest::SetUp();
    combo = std::make_unique<ComboSystem>("Platform");
    panel = ComboProgressPanel::Make("Platform", combo.get());
    combo->AttachProgressPanel(panel.get());
    combo->Initialize();
  }

  // Finds in a row; the points each one earned.
  std::vector<double> Finds(int count) {
    std::vector<double> points;
    for (int i = 0; i < count; ++i) {
      const double before = combo->combo_value;
      combo->AddPoints();
      points.push_back(combo->combo_value - before);
    }
    return points;
  }

  // Lets `count` chain-timer ticks of `period` ms pass.
  static void Ticks(int count, double period = ComboProgressPanel::ComboPanelUpdateTime) {
    for (int i = 0; i < count; ++i) engine::AdvanceTimers(period);
  }

  double Total(const char* type) {
    return User::GetComboReward("Platform")->Get(Value(type)).Number().value_or(0);
  }

  std::unique_ptr<ComboSystem> combo;
  std::shared_ptr<ComboProgressPanel> panel;
};

TEST_F(ComboChainTest, PointsRiseWithTheLevelUpToTheBonusLevel) {
  // Level 0 earns one increment less than the base; from level 4 on the points stay.
  EXPECT_EQ(Finds(7), (std::vector<double>{5, 10, 15, 20, 25, 25, 25}));
  EXPECT_EQ(combo->combo_level, 7);
  EXPECT_EQ(At({"current_screen", "combo_value"}), Value(125));
  EXPECT_EQ(At({"current_screen", "combo_level"}), Value(7));
  EXPECT_EQ(User::GetMaximumComboAchievedValue(), 7);
}

struct ChainRewardCase {
  std::string name;
  int finds;     // in one chain
  double total;  // money credited (25 each time)
  bool first_given;
  bool final_unlocked;
};

void PrintTo(const ChainRewardCase& c, std::ostream* os) {
  *os << c.name;
}

class ComboRewardTest : public ComboChainTest,
                        public ::testing::WithParamInterface<ChainRewardCase> {};

TEST_P(ComboRewardTest, RewardsOfOneChain) {
  const ChainRewardCase& c = GetParam();
  User::SetComboRewardType("Platform", "money");
  Finds(c.finds);
  EXPECT_EQ(Total("money"), c.total);
  EXPECT_EQ(User::GetFirstRewardGivenStatus("Platform"), c.first_given);
  EXPECT_EQ(User::GetFinalRewardUnlockedStatus("Platform"), c.final_unlocked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComboRewardTest,
    ::testing::Values(ChainRewardCase{"TwoFindsPayNothing", 2, 0, false, false},
                      ChainRewardCase{"LevelThreePaysTheFirstReward", 3, 25, true, false},
                      ChainRewardCase{"LevelFiveStillOnlyTheFirst", 5, 25, true, false},
                      ChainRewardCase{"LevelSixUnlocksAndPaysOnce", 6, 50, true, true},
                      ChainRewardCase{"LevelsSixSevenEightPayThreeTimes", 8, 100, true, true}),
    [](const ::testing::TestParamInfo<ChainRewardCase>& info) { return info.param.name; });

TEST_F(ComboChainTest, TheChainTimerEndsTheChainAndRelocksTheFinalReward) {
  User::SetComboRewardType("Platform", "money");
  Finds(6);
  EXPECT_TRUE(User::GetFinalRewardUnlockedStatus("Platform"));
  // A combo time of 5 s is 200 ticks: the chain runs through 199 and ends at the 200th.
  EXPECT_EQ(combo->combo_time_left, 200);
  Ticks(199);
  EXPECT_EQ(combo->combo_level, 6);
  EXPECT_EQ(combo->combo_time_left, 1);
  Ticks(1);
  EXPECT_EQ(combo->combo_level, 0);
  EXPECT_EQ(At({"current_screen", "combo_level"}), Value(0));
  EXPECT_FALSE(User::GetFinalRewardUnlockedStatus("Platform"));
  EXPECT_EQ(panel->LevelBarValue(), 0);
  EXPECT_FALSE(panel->ComboTimer().IsArmed());
  // A second chain: level 3 credits nothing more, level 6 unlocks and credits again.
  Finds(3);
  EXPECT_EQ(Total("money"), 50);
  Finds(3);
  EXPECT_EQ(Total("money"), 75);
  EXPECT_EQ(combo->combo_value, 200);
}

TEST_F(ComboChainTest, TheLevelBarReadsPerLevel) {
  const std::vector<double> expected = {100, 200, 300, 394, 492, 600, 600};
  std::vector<double> bar;
  for (int i = 0; i < 7; ++i) {
    combo->AddPoints();
    bar.push_back(panel->LevelBarValue());
  }
  EXPECT_EQ(bar, expected);
}

TEST_F(ComboChainTest, TheBoxPaysItsShownContentAndShowsANewOne) {
  User::SetComboRewardType("Platform", "pandora_box");
  User::setPandoraRewardType("exp");
  Finds(3);  // the first reward: the box's own value 1 at its content's coefficient 1
  EXPECT_EQ(Total("exp") + Total("money"), 1);
  const std::optional<std::string> next = User::getPandoraRewardType();
  ASSERT_TRUE(next);
  Finds(3);
  EXPECT_EQ(Total("exp") + Total("money"), 2);
  EXPECT_EQ(Total(next->c_str()), *next == "exp" ? 2 : 1);
  EXPECT_EQ(Total("pandora_box"), 0);
}

// A coefficient that makes a fraction of the base amount pays its whole part, as the counter
// shows it: 25 coins at 1.1 are 27.
TEST_F(ComboChainTest, AFractionalRewardPaysItsWholePart) {
  PublishCombo(
      "location_state = { Default = { level = 1, location_transition = 12, "
      "combo_reward_coeff = { money = { 1.1 } } } },");
  ComboSystem chain("Platform");
  User::SetComboRewardType("Platform", "money");
  for (int i = 0; i < 3; ++i) chain.AddPoints();
  EXPECT_EQ(Total("money"), 27);
}

TEST_F(ComboChainTest, AnEmptyBoxListDrawsNothingAndCreditsNothing) {
  PublishCombo("", ComboSettings(R"({ "pandora_box" })", "{ 100 }", 100, "{}"));
  ComboSystem empty("Platform");
  EXPECT_FALSE(User::getPandoraRewardType());
  User::SetComboRewardType("Platform", "pandora_box");
  empty.AddPoints();
  empty.AddPoints();
  empty.AddPoints();
  EXPECT_TRUE(User::GetComboReward("Platform")->Empty());
}

TEST_F(ComboChainTest, TheRewardDrawKeepsATypeAndNeverTakesARefusedOne) {
  combo->GenerateReward();
  std::optional<std::string> drawn = User::GetComboRewardType("Platform");
  ASSERT_TRUE(drawn);
  combo->GenerateReward();
  EXPECT_EQ(User::GetComboRewardType("Platform"), drawn);
}

TEST_F(ComboChainTest, TheRewardDrawTakesTheFirstAllowedTypeAfterItsBound) {
  // Energy is refused (coefficient 2 pays 12 of a cost of 12) and every draw gives it, as the
  // first type when nothing lies within reach: after the bound the first allowed type is taken.
  PublishCombo(
      "location_state = { Default = { level = 1, location_transition = 12, "
      "combo_reward_coeff = { energy = { 2 }, money = { 1 } } } },",
      ComboSettings(R"({ "energy", "money" })", "{ 200, 300 }"));
  ComboSystem refused("Platform");
  refused.Initialize();
  refused.GenerateReward();
  EXPECT_EQ(User::GetComboRewardType("Platform"), std::optional<std::string>("money"));
}

TEST_F(ComboChainTest, ALocationWhoseOnlyTypeIsRefusedGetsNone) {
  PublishCombo(
      "location_state = { Default = { level = 1, location_transition = 12, "
      "combo_reward_coeff = { energy = { 2 } } } },",
      ComboSettings(R"({ "energy" })", "{ 50 }"));
  ComboSystem refused("Platform");
  refused.Initialize();
  refused.GenerateReward();
  EXPECT_FALSE(User::GetComboRewardType("Platform"));
  refused.AddPoints();
  refused.AddPoints();
  refused.AddPoints();
  EXPECT_TRUE(User::GetComboReward("Platform")->Empty());
}

TEST_F(ComboChainTest, ASuccessfulVisitAddsTheTotalsToTheAward) {
  User::AddComboReward("Platform", "exp", 10);
  User::AddComboReward("Platform", "money", 50);
  User::AddComboReward("Platform", "premium", 2);
  User::AddComboReward("Platform", "energy", 4);
  TableRef award = Table::Map({{"exp", 5}, {"money", 100}});
  combo->UnpackComboRewards(award);
  EXPECT_EQ(award->Get(Value("exp")), Value(15));
  EXPECT_EQ(award->Get(Value("money")), Value(150));
  EXPECT_EQ(award->Get(Value("premium_money")), Value(2));
  EXPECT_EQ(award->Get(Value("energy")), Value(4));
  EXPECT_EQ(combo->getEnergyReward(), std::optional<double>(4));
}

TEST_F(ComboChainTest, AResetEndsTheChainAndKeepsThePoints) {
  Finds(4);
  combo->resetComboSystem();
  EXPECT_EQ(combo->combo_level, 0);
  EXPECT_EQ(combo->combo_time_left, 0);
  EXPECT_EQ(combo->combo_value, 50);
  combo->resetComboValue();
  EXPECT_EQ(At({"current_screen", "combo_value"}), Value(0));
}

TEST_F(ComboChainTest, ARebuiltVisitGoesOnWithItsSavedChain) {
  Finds(2);
  Ticks(50);
  combo->Serialize();
  ComboSystem rebuilt("Platform");
  rebuilt.Initialize();
  rebuilt.ReadFromSave();
  EXPECT_EQ(rebuilt.combo_level, 2);
  EXPECT_EQ(rebuilt.combo_value, 15);
  EXPECT_EQ(rebuilt.combo_time_left, 150);
}

// ---- the chain timer ----

struct TimingCase {
  std::string name;
  bool pause_mode;     // a used bonus slows the chain
  bool dialog;         // a dialog holds the timer
  int ticks;           // ticks of the base period let pass after the find (or, in pause mode,
                       // of the slow period)
  double time_left;    // chain ticks left afterwards
  double next_period;  // the period armed for the next tick
};

void PrintTo(const TimingCase& c, std::ostream* os) {
  *os << c.name;
}

class ChainTimingTest : public ComboChainTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ChainTimingTest, TicksAndPeriods) {
  const TimingCase& c = GetParam();
  combo->AddPoints();
  ASSERT_EQ(combo->combo_time_left, 200);
  if (c.pause_mode) {
    panel->setPauseComboTimerMode(true);
    panel->setComboTimerPauseTime(1);
    Ticks(1);  // the first tick was armed at the base period
  }
  if (c.dialog) {
    Ticks(1);
    engine::AdvanceTimers(5);
    panel->PauseTimer(true);
    engine::AdvanceTimers(60000);
    EXPECT_EQ(combo->combo_time_left, 199);
    panel->PauseTimer(false);
    // The rest of the period: the next tick comes 11.67 ms later, not a whole period.
    engine::AdvanceTimers(ComboProgressPanel::ComboPanelUpdateTime - 5);
    EXPECT_EQ(combo->combo_time_left, 198);
  }
  Ticks(c.ticks, c.pause_mode ? ComboProgressPanel::ComboPanelUpdateTime * 3
                              : ComboProgressPanel::ComboPanelUpdateTime);
  EXPECT_EQ(combo->combo_time_left, c.time_left);
  EXPECT_NEAR(panel->getTimerCycleValue(), c.next_period, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChainTimingTest,
    ::testing::Values(
        TimingCase{"BasePeriod", false, false, 10, 190, 1000.0 / 60},
        // A slow factor of 3 and a pause time of 1 s: 20 ticks of 50 ms, then the base again.
        TimingCase{"PauseModeSlowsTwentyTicks", true, false, 19, 180, 50},
        TimingCase{"PauseModeEndsAfterTwentySlowTicks", true, false, 20, 179, 1000.0 / 60},
        TimingCase{"ADialogHoldsTheRestOfThePeriod", false, true, 8, 190, 1000.0 / 60}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(ComboChainTest, TheFullChainTimerFollowsTheComboAmulet) {
  EXPECT_EQ(panel->ComboTimerFillTimeSelection(), 200);
}

}  // namespace
}  // namespace qm::testing
