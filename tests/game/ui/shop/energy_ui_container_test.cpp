// The energy panel: regeneration over long stretches of device time, with the clock set back and
// with an energy-restore amulet at work, never granting more points than whole intervals served;
// the countdown bubble, the label and the buy button.
#include "game/ui/shop/energy_ui_container.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/clock.h"
#include "game/common/constants/game_constants.h"
#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_energy.h"

namespace qm::testing::feature {
namespace {

// Cap 80 at level 1, one point per 300 s; the restore amulet shortens it to 100 s, the zero one
// would shorten it to nothing.
constexpr const char* kEnergyBalance = R"(
  starting_energy = 80, gain_energy = 5,
  energy_system = { recover_time = 300 },
  amulets = {
    amulet_restore = { action_time = 3600, use_data = { energy_boost_multiplier = 3 } },
    amulet_restore_zero = { action_time = 3600, use_data = { energy_boost_multiplier = 1000 } },
  },
)";

// Sets up the layout, the energy balance and the two amulets, so that a test only has to choose
// energy, amulet and time. The panel is stepped by hand: Initialize starts the count, Later moves
// the clock, and FocusGain grants what the time between has earned.
class EnergyPanelTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    InstallShippedFiles(home_.path() / "game",
                        {EnergyUIContainer::kLayoutUnit + std::string(".tbl")});
    PublishBalance(std::string(kBalance) + kEnergyBalance);
    RegisterAmulet("amulet_restore", {std::string(AmuletType::ENERGY_RESTORE)});
    RegisterAmulet("amulet_restore_zero", {std::string(AmuletType::ENERGY_RESTORE)});
    SetLevel(1);
  }
  // Puts the amulet on the panel with the seconds it still runs (none: an empty panel).
  static void OnPanel(const char* id, double seconds_left) {
    // in_panel is replaced as a whole, so a null id leaves the panel empty and no amulet from
    // before stays on it.
    TableRef panel = Table::New();
    if (id)
      panel->Set(id, Table::Map({{"index", 1},
                                 {"state", 1},
                                 {"action_time", seconds_left},
                                 {"real_time_timer", Table::New()}}));
    UserSaves::Data()->Get("amulets").AsTable()->Set("in_panel", panel);
  }
  // Moves only the device clock and runs no frames, so the points come from the panel's next step.
  // Negative seconds set the clock back.
  static void Later(double seconds) { engine::SetDeviceTime(engine::DeviceTime() + seconds); }
};

struct RegenerationCase {
  const char* name;
  double energy;
  const char* amulet;
  double amulet_left;
  double elapsed;  // device seconds between the first step and the next
  double gained;
  const char* countdown;  // after the second step; "" when the bubble is closed
};
void PrintTo(const RegenerationCase& c, std::ostream* os) {
  *os << c.name;
}

class EnergyRegeneration : public EnergyPanelTest,
                           public ::testing::WithParamInterface<RegenerationCase> {};

TEST_P(EnergyRegeneration, GrantsOnePointPerWholeIntervalServed) {
  const RegenerationCase& c = GetParam();
  OnPanel(c.amulet, c.amulet_left);
  User::SetValueEnergy(c.energy);
  std::shared_ptr<EnergyUIContainer> panel = EnergyUIContainer::Make();
  panel->Initialize();
  Later(c.elapsed);
  panel->FocusGain();
  EXPECT_EQ(User::GetValueEnergy(), c.energy + c.gained);
  EnergyTimerDialog* bubble = panel->energy_timer_dlg();
  // An empty countdown marks a case that ends at the cap, where the timer has to stop both in the
  // save and in the panel.
  if (*c.countdown) {
    EXPECT_EQ(bubble->energy_timer_lbl()->text(), c.countdown);
    EXPECT_NE(bubble->GetViewState(), engine::ViewState::Closed);
    EXPECT_TRUE(panel->recover_timer()->IsArmed());
  } else {
    EXPECT_EQ(User::GetEnergyTimer()->Get("is_working"), Value(false));
    EXPECT_FALSE(panel->recover_timer()->IsArmed());
  }
  EXPECT_EQ(panel->progress_lbl()->text(),
            FormatNumber14(c.energy + c.gained) + "/" + FormatNumber14(80));
}

// At 300 s a point, 451 s give one point and leave 151 s served, so 149 s, 02:29, remain. At the
// restore amulet's 100 s, 240 s give two points and leave 60 s to go. An amulet with 250 s left
// holds two such intervals and the 930 s after it three normal ones, five points in all. Ten hours
// would be worth 120 points but stop at 80, so 30 are gained. The multiplier of 1000 is ignored:
// 450 s again give one point and 02:30.
const RegenerationCase kRegenerationCases[] = {
    {"half_an_interval_more_is_not_a_point", 50, nullptr, 0, 450, 1, "02:30"},
    {"a_second_past_the_half_is_not_a_point_either", 50, nullptr, 0, 451, 1, "02:29"},
    {"an_exact_multiple_shows_a_full_interval", 50, nullptr, 0, 600, 2, "05:00"},
    {"ten_hours_away_stop_at_the_cap", 50, nullptr, 0, 36000, 30, ""},
    {"a_day_away_one_point_short_of_the_cap", 79, nullptr, 0, 86400, 1, ""},
    {"the_clock_set_back_an_hour_grants_nothing", 50, nullptr, 0, -3600, 0, "05:00"},
    {"the_clock_set_back_a_year_grants_nothing", 50, nullptr, 0, -31536000, 0, "05:00"},
    {"the_amulet_shortens_the_interval", 50, "amulet_restore", 600, 240, 2, "01:00"},
    {"the_amulets_time_is_spent_then_the_normal_interval_counts", 50, "amulet_restore", 250, 1180,
     5, "01:10"},
    {"a_long_stretch_with_the_amulet_stops_at_the_cap", 50, "amulet_restore", 600, 36000, 30, ""},
    {"the_clock_set_back_with_the_amulet_grants_nothing", 50, "amulet_restore", 600, -600, 0,
     "01:40"},
    {"an_amulet_that_makes_the_interval_zero_counts_as_none", 50, "amulet_restore_zero", 600, 450,
     1, "02:30"},
};

INSTANTIATE_TEST_SUITE_P(Cases, EnergyRegeneration, ::testing::ValuesIn(kRegenerationCases),
                         [](const ::testing::TestParamInfo<RegenerationCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique, so new rows in the table must keep to
                           // that form.
                           return std::string(info.param.name);
                         });

// Three hundred steps of one second must add up to one point: time short of an interval has to
// carry over from step to step. A single step of 300 s then brings the second point, the cap of 80
// and the end of the timer; earned counts both points.
TEST_F(EnergyPanelTest, RegenerationGoesOnTickByTickAndStopsAtTheCap) {
  OnPanel(nullptr, 0);
  User::SetValueEnergy(78);
  std::shared_ptr<EnergyUIContainer> panel = EnergyUIContainer::Make();
  panel->Initialize();
  for (int second = 0; second < 300; ++second) {
    Later(1);
    panel->FocusGain();
  }
  EXPECT_EQ(User::GetValueEnergy(), 79);
  EXPECT_EQ(panel->energy_timer_dlg()->energy_timer_lbl()->text(), "05:00");
  Later(300);
  panel->FocusGain();
  EXPECT_EQ(User::GetValueEnergy(), 80);
  EXPECT_FALSE(panel->recover_timer()->IsArmed());
  EXPECT_EQ(Save()->Get("energy").AsTable()->Get("earned"), Value(2));
}

// With true passed to Make the bubble stays closed although the energy is below the cap. Its label
// reads 02:37, not the 05:00 of a full interval, so the countdown has not written to it either.
TEST_F(EnergyPanelTest, APanelWithoutItsCountdownNeverShowsIt) {
  User::SetValueEnergy(10);
  std::shared_ptr<EnergyUIContainer> panel = EnergyUIContainer::Make(true);
  panel->Initialize();
  EXPECT_EQ(panel->energy_timer_dlg()->GetViewState(), engine::ViewState::Closed);
  EXPECT_EQ(panel->energy_timer_dlg()->energy_timer_lbl()->text(), "02:37");
}

// Works without Initialize: the click handler is called directly and must raise the event once for
// one click.
TEST_F(EnergyPanelTest, TheBuyButtonRaisesItsEvent) {
  std::shared_ptr<EnergyUIContainer> panel = EnergyUIContainer::Make();
  int asked = 0;
  panel->AddListener("USER_BUY_ENERGY_EVENT", [&](const engine::Event&) { ++asked; });
  panel->onBuyButtonClick();
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace qm::testing::feature
