// Energy and strength: caps, spending and its shortfalls, level-up refills, and regeneration on
// the engine clock, the clock going backwards included.
#include "game/profile/user/user_energy.h"
#include "game/data/items_data/catalogue_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/profile/user/user_fixture.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

// Sets the clock to a fixed start and listens for strength changes and shortfalls. A shortfall
// goes into calls_ along with the recorded events, so a test can compare one list, while plain
// changes are only counted.
class EnergyTest : public testing::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    engine::SetDeviceTime(1'000'000);
    User::GetDelegates().onStrengthChanged.Add(this, [this] { ++strength_changes_; });
    User::GetDelegates().onNotEnoughStrength.Add(
        this, [this](double d) { calls_.push_back("onNotEnoughStrength " + FormatNumber14(d)); });
  }
  // The panel holds only the cap amulet (of both cap kinds), or nothing.
  static void UseAmulet(std::optional<std::string> id) {
    TableRef panel = User::GetAmuletInPanelData();
    for (const auto& [key, record] : panel->KeyedEntries()) panel->Set(key, Value());
    if (!id) return;
    // The item gets both cap types, so a single amulet raises the energy cap and the strength cap
    // together.
    testing::AddCatalogueItem(
        "amulets", *id,
        {{"type", Table::List({AmuletType::ENERGY_CAP, AmuletType::STRENGTH_CAP})}});
    User::AmuletInitialize(*id);
  }
  // Moves the clock relative to its present time. A negative number sets it back, which the
  // regeneration tests use.
  static void Later(double seconds) { engine::SetDeviceTime(engine::DeviceTime() + seconds); }
  int strength_changes_ = 0;
};

struct CapCase {
  int64_t level;
  std::optional<std::string> amulet;
  double energy_cap;
  double strength_cap;
};

// Two levels up add 10 to each cap, from 80 to 90 and from 55 to 65. The amulet's share is taken
// from the level's cap and the fraction is dropped.
TEST_F(EnergyTest, CapsFollowTheLevelAndTheCapAmulet) {
  const CapCase cases[] = {
      {1, std::nullopt, 80, 55},
      {3, std::nullopt, 90, 65},
      {3, "amulet_cap_10", 99, 71},   // 90 + 9; 65 + 6.5 rounded down
      {3, "amulet_cap_15", 103, 74},  // 90 + 13.5 rounded down; 65 + 9.75 rounded down
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.level);
    User::SetUserLevel(c.level);
    UseAmulet(c.amulet);
    EXPECT_EQ(User::GetMaxValueEnergy(), c.energy_cap);
    EXPECT_EQ(User::GetMaxStrengthValue(), c.strength_cap);
  }
}

struct SpendCase {
  const char* name;
  // Energy set before the spend. left is the energy expected after it, so held minus left is also
  // what the statistics must grow by, 0 for a refused spend.
  double held;
  std::optional<double> amount;
  bool hooked;
  bool paid;
  double left;
  Strings calls;
};

TEST_F(EnergyTest, SpendingEnergy) {
  // A refused spend leaves the value alone and passes the lacking amount to the screen, 21 - 20 =
  // 1. A missing amount counts as 0 and is still paid and recorded. Without the hook the spend is
  // refused too, but only the log tells of it.
  const SpendCase cases[] = {
      {"exactly what is held",
       20,
       20,
       true,
       true,
       0,
       {"event remove_energy 20", "counter energy_spent"}},
      {"one more", 20, 21, true, false, 20, {"onNotEnoughEnergy 1"}},
      {"no amount",
       20,
       std::nullopt,
       true,
       true,
       20,
       {"event remove_energy 0", "counter energy_spent"}},
      {"short on a screen without the hook", 2, 5, false, false, 2, {}},
  };
  for (const SpendCase& c : cases) {
    SCOPED_TRACE(c.name);
    OnScreen("SelectorScreen", "adventure", c.hooked);
    User::SetValueEnergy(c.held);
    // Putting the starting value in place may leave traces of its own, so the calls and the log
    // are cleared before the spend that is being tested.
    calls_.clear();
    engine::ClearLogRecord();
    // The statistic keeps growing through the cases, so only its difference is compared.
    const double spent_before = User::GetEnergySpentValue();
    EXPECT_EQ(User::withdrawEnergy(c.amount), c.paid);
    EXPECT_EQ(User::GetValueEnergy(), c.left);
    EXPECT_EQ(User::GetEnergySpentValue() - spent_before, c.held - c.left);
    calls_.Flush();
    EXPECT_EQ(calls_, c.calls);
    if (!c.hooked) {
      EXPECT_TRUE(engine::LogContains("screen 'SelectorScreen' does not have onNotEnoughEnergy"));
    }
  }
  // No bookkeeping and no report: the map books the entry cost itself.
  EXPECT_EQ(Save({"energy", "spent"}), Value());
  EXPECT_TRUE(Events().empty());
}

TEST_F(EnergyTest, SpentEnergyIsCountedInTheStatistics) {
  OnScreen("SelectorScreen");
  User::SetValueEnergy(20);
  calls_.clear();
  ASSERT_TRUE(User::withdrawEnergy(5));
  EXPECT_EQ(User::GetValueEnergy(), 15);
  // The amount goes to the statistics branch, and the counter call carries only the name, not the
  // 5.
  EXPECT_EQ(Save({"statistics", "energy_spent"}), Value(5));
  EXPECT_EQ(Calls("counter"), (Strings{"counter energy_spent"}));
}

TEST_F(EnergyTest, SpendingStrength) {
  OnScreen("FriendSelectorScreen");
  User::SetStrengthValue(3);
  calls_.clear();
  strength_changes_ = 0;
  EXPECT_FALSE(User::TryDecreaseStrength(4));
  // The strength shortfall is what is held minus what is asked, 3 - 4 = -1. Energy reports the
  // same kind of shortfall as a positive number, so a handler cannot treat the two alike.
  EXPECT_EQ(calls_, (Strings{"onNotEnoughStrength -1"}));
  EXPECT_EQ(strength_changes_, 0);
  calls_.clear();
  EXPECT_TRUE(User::TryDecreaseStrength(3));
  EXPECT_EQ(User::GetStrengthValue(), 0);
  EXPECT_EQ(calls_, (Strings{"event remove_strength 3"}));
  EXPECT_EQ(strength_changes_, 1);
  EXPECT_EQ(User::GetVisitStatistics().strength_spent, 3);

  // Unlike energy, strength does not take a missing amount as 0. Both functions assert and leave
  // the value as it was.
  EXPECT_THROW(User::TryDecreaseStrength(std::nullopt), GameAssertion);
  EXPECT_THROW(User::decreaseStrength(std::nullopt), GameAssertion);
  EXPECT_EQ(User::GetStrengthValue(), 0);
  User::SetStrengthValue(8);
  User::SetStrengthValue();
  EXPECT_EQ(User::GetStrengthValue(), 0);
  // One successful spend and two sets make three notices. The two calls that threw sent none.
  EXPECT_EQ(strength_changes_, 3);
}

TEST_F(EnergyTest, EnergyChangesAreNoticedAndRecordedInAFriendsTown) {
  Strings notices;
  User::GetDelegates().onChangeEnergy.Add(
      this, [&](const std::string& key, const Value& old, const Value& now) {
        notices.push_back(key + " " + FormatNumber14(old.AsNumber()) + " -> " +
                          FormatNumber14(now.AsNumber()));
      });
  OnScreen("FriendSelectorScreen");
  calls_.clear();
  // The energy starts at 80, the level 1 cap, and still goes to 85: a direct addition is not held
  // to the cap.
  User::addEnergy(5);
  User::decreaseEnergy(2);
  User::SetValueEnergy(10);
  User::addStrength(4);
  User::SetStrengthValue(1);
  EXPECT_EQ(notices,
            (Strings{"energy.value 80 -> 85", "energy.value 85 -> 83", "energy.value 83 -> 10"}));
  // Only additions and decreases are recorded as events. Setting energy to 10 sends a change
  // notice but no event, and setting strength to 1 records nothing either.
  EXPECT_EQ(calls_,
            (Strings{"event add_energy 5", "event remove_energy 2", "event add_strength 4"}));
}

struct RefillCase {
  double value;
  double after;
  Strings events;
};

TEST_F(EnergyTest, LevelUpRefillOfEnergy) {
  User::SetUserLevel(3);  // cap 90, gain 5
  OnScreen("SelectorScreen");
  // Below the cap the energy is filled up to 90 without a recorded event. Above it the level's
  // gain of 5 is added on top, 120 to 125, and recorded. Exactly at the cap nothing changes.
  const RefillCase cases[] = {
      {40, 90, {}},
      {120, 125, {"event add_energy 5"}},
      {90, 90, {}},
  };
  for (const RefillCase& c : cases) {
    SCOPED_TRACE(c.value);
    User::SetValueEnergy(c.value);
    calls_.clear();
    // The function returns the amount really added, for example 90 - 40 = 50.
    EXPECT_EQ(User::UpgradeEnergy(), c.after - c.value);
    EXPECT_EQ(User::GetValueEnergy(), c.after);
    EXPECT_EQ(calls_, c.events);
  }
}

TEST_F(EnergyTest, LevelUpRefillOfStrength) {
  User::SetUserLevel(1);  // cap 55
  OnScreen("SelectorScreen");
  User::SetStrengthValue(40);
  strength_changes_ = 0;
  User::UpgradeStrength();
  EXPECT_EQ(User::GetStrengthValue(), 55);
  // Only the part that was filled up is booked as a gift, 55 - 40 = 15, not the new value.
  EXPECT_EQ(Save({"strength", "gifted"}), Value(15));
  EXPECT_TRUE(HasEvent("ce_resource_change('strength', 15, 55, 'rep_level_up')"));

  analytics_->EventTexts();
  const std::size_t before = Events().size();
  User::UpgradeStrength();  // at the cap: 0 booked, nothing reported, still announced
  EXPECT_EQ(User::GetStrengthValue(), 55);
  EXPECT_EQ(Events().size(), before);
  // Both upgrades send a change notice, the second one too, although it added nothing.
  EXPECT_EQ(strength_changes_, 2);

  User::SetStrengthValue(70);
  User::UpgradeStrength();  // above the cap: gain_strength more
  EXPECT_EQ(User::GetStrengthValue(), 75);
  // The gifts add up over the three upgrades: 15 + 0 + 5 = 20.
  EXPECT_EQ(Save({"strength", "gifted"}), Value(20));
}

// The cases form one sequence. Each starts from the energy, the timer and the clock that the one
// before left, so adding, removing or moving a case changes the later results.
struct TickCase {
  const char* name;
  double seconds;  // the clock moves by this much before the tick
  double gained;
  double value_after;
};

TEST_F(EnergyTest, EnergyRegeneratesOnTheEngineClock) {
  // Cap 80, one point per 60 seconds.
  OnScreen("SelectorScreen");
  User::SetValueEnergy(70);
  // After the first point, 150 seconds give two points and leave 30 seconds, which the next 30
  // complete to another one. Setting the clock back by 1000 seconds takes nothing away and gives
  // nothing, but the count begins again from the earlier time, so 60 seconds later a point is due.
  // The long absence would earn far more than 5, but only 5 fit under the cap of 80.
  const TickCase ticks[] = {
      {"the first tick starts the timer", 0, 0, 70},
      {"not a whole interval yet", 59, 0, 70},
      {"one interval", 1, 1, 71},
      {"two and a half intervals", 150, 2, 73},
      {"the half interval carried over", 30, 1, 74},
      {"the clock set back", -1000, 0, 74},
      {"an interval after the clock was set back", 60, 1, 75},
      {"a long time away stops at the cap", 100000, 5, 80},
      {"at the cap", 600, 0, 80},
  };
  for (const TickCase& t : ticks) {
    SCOPED_TRACE(t.name);
    Later(t.seconds);
    EXPECT_EQ(User::RegenerateEnergy(), t.gained);
    EXPECT_EQ(User::GetValueEnergy(), t.value_after);
  }
  // Reaching the cap stops the timer. The total earned is 1 + 2 + 1 + 1 + 5 = 10.
  EXPECT_EQ(Save({"energy", "timer", "is_working"}), Value(false));
  EXPECT_EQ(Save({"energy", "earned"}), Value(10));
  EXPECT_TRUE(HasEvent("ce_resource_change('energy', 2, 73, 'earned_energy_over_time_tick')"));

  // Spending below the cap starts a fresh interval.
  ASSERT_TRUE(User::withdrawEnergy(10));
  Later(10);
  // The timer was stopped at the cap, so this step only starts it and the 10 seconds since the
  // spend are not counted. At the next step 69 seconds have passed since the spend but 59 since
  // the start, hence still 0; one more second completes the interval.
  EXPECT_EQ(User::RegenerateEnergy(), 0);
  Later(59);
  EXPECT_EQ(User::RegenerateEnergy(), 0);
  Later(1);
  EXPECT_EQ(User::RegenerateEnergy(), 1);
}

TEST_F(EnergyTest, StrengthRegeneratesInAFriendsTown) {
  // Cap 55, one point per 30 seconds; in a friend's town every point is recorded for the undo.
  OnScreen("FriendSelectorScreen");
  User::SetStrengthValue(50);
  // The cases follow on from each other. 95 seconds hold three whole intervals of 30, and the
  // remaining 5 are too few for another point. A clock set back by a whole day costs no strength
  // and does not block the next point, which comes 30 seconds later. After that 3000 seconds give
  // just the one point left under the cap.
  const TickCase ticks[] = {
      {"the first tick starts the timer", 0, 0, 50},
      {"three intervals", 95, 3, 53},
      {"the clock set back far", -86400, 0, 53},
      {"an interval later", 30, 1, 54},
      {"capped", 3000, 1, 55},
  };
  for (const TickCase& t : ticks) {
    SCOPED_TRACE(t.name);
    // Cleared for each case, so that the comparison sees the events of this step alone. Several
    // points gained at once make one event with their sum.
    calls_.clear();
    Later(t.seconds);
    EXPECT_EQ(User::RegenerateStrength(), t.gained);
    EXPECT_EQ(User::GetStrengthValue(), t.value_after);
    if (t.gained > 0) {
      EXPECT_EQ(calls_, (Strings{"event add_strength " + FormatNumber14(t.gained)}));
    }
  }
  EXPECT_TRUE(HasEvent("ce_resource_change('strength', 3, 53, 'power_over_time_tick')"));
}

// Unlike the sequences above, each case here starts its own count, so their order does not matter.
struct StrengthGrantCase {
  const char* name;
  double held;     // strength before the count starts (cap 55)
  double seconds;  // elapsed since the count started
  double gained;
  double countdown;  // seconds to the next point after the step; 30 once the count rests
  bool counting;     // the count runs after the step
};

TEST_F(EnergyTest, StrengthRoundsAPartIntervalAboveOneHalfUpAndCarriesTheRest) {
  // One point per 30 seconds: a part of an interval above one half earns its point early, exactly
  // one half does not, and the rest of the interval is carried whichever way it was rounded.
  OnScreen("SelectorScreen");
  // 75 seconds are two intervals and exactly half of one, which gives 2 points with 15 seconds to
  // go. 78 seconds leave 18 of 30, more than half, so a third point comes early; those 18 are
  // carried all the same and the countdown shows 12. At 54 there is room for one point only, so
  // three intervals give 1 and the count stops. At 60, above the cap, it never starts.
  const StrengthGrantCase cases[] = {
      {"one second short", 40, 29, 0, 1, true},
      {"one interval", 40, 30, 1, 30, true},
      {"two and a half", 40, 75, 2, 15, true},
      {"two point six", 40, 78, 3, 12, true},
      {"cut to the room under the cap", 54, 90, 1, 30, false},
      {"above the cap", 60, 600, 0, 30, false},
  };
  for (const StrengthGrantCase& c : cases) {
    SCOPED_TRACE(c.name);
    User::SetStrengthValue(c.held);
    // Stops the count left by the previous case. Otherwise the next step would go on with the old
    // start time instead of beginning a new count.
    User::GetStrengthTimer()->Set("is_working", false);
    EXPECT_EQ(User::RegenerateStrength(), 0);  // the first step starts the count below the cap
    Later(c.seconds);
    EXPECT_EQ(User::RegenerateStrength(), c.gained);
    EXPECT_EQ(User::GetStrengthValue(), c.held + c.gained);
    // The step after a grant finds the count restarted (or stopped at the cap).
    EXPECT_EQ(User::RegenerateStrength(), 0);
    // Read after the extra step, because the countdown is compared once the count has restarted or
    // stopped. A resting count shows the full 30 seconds.
    EXPECT_EQ(User::StrengthCountdownSeconds(), c.countdown);
    EXPECT_EQ(User::GetStrengthTimer()->Get("is_working"), Value(c.counting));
  }
}

TEST_F(EnergyTest, ABrokenTimerRecordStartsAgain) {
  OnScreen("SelectorScreen");
  User::SetValueEnergy(70);
  TableRef timer = User::GetEnergyTimer();
  timer->Set("is_working", true);
  // A start time that is not a number cannot be measured against the clock. The step gives no
  // points and stores the present time instead, so the record mends itself and the first point
  // comes a full 60 seconds later.
  timer->Set("start_time", "yesterday");
  EXPECT_EQ(User::RegenerateEnergy(), 0);
  EXPECT_EQ(timer->Get("start_time"), Value(engine::DeviceTime()));
  Later(60);
  EXPECT_EQ(User::RegenerateEnergy(), 1);
}

}  // namespace
}  // namespace qm
