// The strength panel of a friend's town: the points a stretch of device time grants (a part of an
// interval above one half earning its point early) with the burst that a grant plays, the
// countdown to the next point, the counter above its cap, where regeneration rests, and the
// season's decoration beneath the panel or, in winter, over it.
#include "game/ui/shop/strength_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/clock.h"
#include "engine/image.h"
#include "engine/timer.h"
#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_season_skin.h"

namespace qm::testing::feature {
namespace {

// Cap 32 at level 1 (30 + 1 × 2), one point per 300 s.
constexpr const char* kStrengthBalance = R"(
  strength_system = { starting_strength = 30, gain_strength = 2, recover_time = 300, action_cost = 3 },
)";

class StrengthPanelTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    InstallShippedFiles(home_.path() / "game", {std::string(StrengthPanel::kLayoutUnit) + ".tbl"});
    PublishBalance(std::string(kBalance) + kStrengthBalance);
    SetLevel(1);
  }
  static void Later(double seconds) { engine::SetDeviceTime(engine::DeviceTime() + seconds); }
  static bool Ticking(StrengthPanel& panel) { return panel.GetTimer("strength_tick")->IsArmed(); }
};

struct StrengthStepCase {
  const char* name;
  double strength;
  double elapsed;  // device seconds between the panel's first step and the next
  double gained;
  const char* countdown;  // after the second step; "" when it is hidden
};
void PrintTo(const StrengthStepCase& c, std::ostream* os) {
  *os << c.name;
}

class StrengthRegeneration : public StrengthPanelTest,
                             public ::testing::WithParamInterface<StrengthStepCase> {};

TEST_P(StrengthRegeneration, GrantsTheIntervalsServedAndCountsDownTheRest) {
  const StrengthStepCase& c = GetParam();
  User::SetStrengthValue(c.strength);
  std::shared_ptr<StrengthPanel> panel = StrengthPanel::Make();
  panel->Update();
  Later(c.elapsed);
  panel->FocusGain();
  const double now = c.strength + c.gained;
  EXPECT_EQ(User::GetStrengthValue(), now);
  EXPECT_EQ(panel->restore_effect()->IsRunning(), c.gained > 0);
  EXPECT_EQ(panel->progress_label()->text(), FormatNumber14(now) + "/32");
  EXPECT_EQ(panel->progress_bar()->value(), now);
  if (*c.countdown) {
    EXPECT_TRUE(panel->countdown_label()->IsVisible());
    EXPECT_EQ(panel->countdown_label()->text(), c.countdown);
    EXPECT_TRUE(Ticking(*panel));
  } else {
    EXPECT_FALSE(panel->countdown_label()->IsVisible());
    EXPECT_FALSE(Ticking(*panel));
    EXPECT_NE(User::GetStrengthTimer()->Get("is_working"), Value(true));
  }
}

const StrengthStepCase kStrengthStepCases[] = {
    {"one_second_short_of_a_point", 20, 299, 0, "00:01"},
    {"one_whole_interval", 20, 300, 1, "05:00"},
    {"two_and_a_half_intervals_grant_two", 20, 750, 2, "02:30"},
    {"two_point_six_intervals_grant_three", 20, 780, 3, "02:00"},
    {"a_grant_cut_to_the_room_under_the_cap", 31, 900, 1, ""},
    {"the_clock_set_back_grants_nothing", 20, -3600, 0, "05:00"},
    {"above_the_cap_nothing_regenerates", 40, 3600, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, StrengthRegeneration, ::testing::ValuesIn(kStrengthStepCases),
                         [](const ::testing::TestParamInfo<StrengthStepCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(StrengthPanelTest, AboveTheCapTheCountRestsUntilStrengthFallsBelowIt) {
  // A bought refill left 40 of 32: the counter says so, and no count runs.
  User::SetStrengthValue(40);
  std::shared_ptr<StrengthPanel> panel = StrengthPanel::Make();
  panel->Update();
  EXPECT_EQ(panel->progress_label()->text(), "40/32");
  EXPECT_FALSE(panel->countdown_label()->IsVisible());
  EXPECT_FALSE(Ticking(*panel));
  Later(7200);
  panel->FocusGain();
  EXPECT_EQ(User::GetStrengthValue(), 40);

  // Spending down to 31 starts a fresh count at once: the time spent above the cap earns nothing.
  ASSERT_TRUE(User::TryDecreaseStrength(9));
  EXPECT_EQ(panel->progress_label()->text(), "31/32");
  EXPECT_TRUE(panel->countdown_label()->IsVisible());
  EXPECT_EQ(panel->countdown_label()->text(), "05:00");
  EXPECT_TRUE(Ticking(*panel));
  Later(300);
  panel->FocusGain();
  EXPECT_EQ(panel->progress_label()->text(), "32/32");
  EXPECT_FALSE(Ticking(*panel));
}

TEST_F(StrengthPanelTest, TheSeasonsDecorationLiesBeneathThePanelAndTheWinterSnowOverIt) {
  struct Case {
    const char* name;
    SelectorSkins skin;
    const char* sprite;  // "" for a season without a decoration here
    bool over;           // added after the panel's widgets
  };
  const Case cases[] = {
      {"spring", SelectorSkins::SPRING, "spring_herb_small_spr", false},
      {"festival", SelectorSkins::FESTIVAL, "festival_tongue_spr", false},
      {"winter", SelectorSkins::WINTER, "snow_energy_panel_spr", true},
      {"harvest", SelectorSkins::HARVEST, "", false},
  };
  for (const Case& c : cases) {
    User::SetCurrentSelectorSkin(c.skin);
    std::shared_ptr<StrengthPanel> panel = StrengthPanel::Make();
    const auto* skin = panel->GetField<engine::Widget>("skin_cnt");
    ASSERT_NE(skin, nullptr) << c.name;
    const auto* image = skin->GetField<engine::Image>("skin_img_1");
    EXPECT_EQ(image ? image->sprite() : std::string(), c.sprite) << c.name;
    const auto& children = panel->children();
    EXPECT_EQ(children.front().get() == skin, !c.over) << c.name;
    EXPECT_EQ(children.back().get() == skin, c.over) << c.name;
  }
}

}  // namespace
}  // namespace qm::testing::feature
