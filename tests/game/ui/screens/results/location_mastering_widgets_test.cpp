// The result dialogs' mastery widgets: medal and rank rows, the bar's preview with its overfill
// into the next level, and the final-level badge; none of them writes the save.
#include "game/ui/screens/results/location_mastering_widgets.h"

#include <gtest/gtest.h>

#include <string>

#include "core/save_text.h"
#include "engine/engine.h"
#include "engine/stage.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/location_records_fixture.h"

namespace qm::testing {
namespace {

// The mastery level and its points live in User, so a test sets them with Mastery and then has a
// widget read them through Initialize or an Update without arguments.
class MasteringWidgetsTest : public LocationRecordsTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, since home_ and balance_, both used below, are its members.
    LocationRecordsTest::SetUp();
    InstallShippedFiles(home_.path() / "game",
                        {"assets/data/scripts/desc/location_mastering_desc.tbl",
                         "assets/data/scripts/system/string-table.tbl"});
    // Platform: 2, 3, 4, ... points fill levels 1, 2, 3, ...; its final-level rewards.
    TableRef platform = balance_->Get("location_state").AsTable()->Get("Platform").AsTable();
    // Replaces the location's whole reward list with one entry, three ropes. The badge test reads
    // it back as the rope's sprite and "x3".
    platform->Set(
        "location_mastering_reward",
        Table::List({Value(Table::Map({{"item_id", "tool_item_rope"}, {"item_quantity", 3}}))}));
    AddCatalogueItem("tools", "tool_item_rope", Table::Map({{"sprite", "tool_item_rope_spr"}}));
    SetStringTable(RequireUnit("assets/data/scripts/system/string-table", {"g_string_table"}));
    User::SetCurrentScreenId(std::string("Platform"));
  }
  static void Mastery(int64_t level, double sub_level) {
    User::SetLocationMasteringLevel("Platform", level);
    User::SetMasteringSubLevel("Platform", sub_level);
  }
  // Whole frames of 16 ms, so the time is rounded up: Frames(100) runs 7 frames, 112 ms.
  static void Frames(double ms) {
    for (double t = 0; t < ms; t += 16) engine::Frame(16);
  }
};

TEST_F(MasteringWidgetsTest, MedalAndRankShowTheRowOfTheLevel) {
  struct Case {
    int64_t level;
    const char* medal;
    const char* rank;
  };
  // The number in the sprite's name is not the level: level 2 shows 03 and level 8 shows 10. Level
  // 9, past the last row, keeps the row of level 8.
  const Case cases[] = {{0, "house_master_level_large_00_spr", "Newcomer"},
                        {2, "house_master_level_large_03_spr", "Seeker"},
                        {8, "house_master_level_large_10_spr", "Legend of the Marsh"},
                        {9, "house_master_level_large_10_spr", "Legend of the Marsh"}};
  // One medal and one rank serve every case, so each Update has to replace what the case before it
  // left.
  std::shared_ptr<LocationMasteringMedalObject> medal = LocationMasteringMedalObject::Make();
  std::shared_ptr<LocationRankObject> rank = LocationRankObject::Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    medal->Update(c.level);
    rank->Update(c.level);
    EXPECT_EQ(medal->medal_img()->sprite(), c.medal);
    EXPECT_EQ(rank->rank_lbl()->text(), c.rank);
  }
  Mastery(2, 0);
  medal->Update();
  EXPECT_EQ(medal->medal_img()->sprite(), "house_master_level_large_03_spr") << "the saved level";
  medal->StartEffect();
  EXPECT_TRUE(medal->shining_effect()->IsRunning());
}

// sub_level and increment are points, while both targets are percents of a level and can exceed
// 100.
struct BarCase {
  const char* name;
  int64_t level;
  double sub_level;
  double increment;
  const char* shown;    // after Initialize
  const char* filling;  // after StartFill
  double target;        // the fill's target
  bool overfill;
  const char* refill;  // after ContinueOverfill, when it overfills
  double refill_target;
};
void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.name;
}

class MasteryBar : public MasteringWidgetsTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(MasteryBar, PreviewsTheVisitWithoutWritingTheSave) {
  const BarCase& c = GetParam();
  Mastery(c.level, c.sub_level);
  // Taken after Mastery, which changes the state itself, so that the comparison at the end covers
  // only the bar's own steps.
  const std::string before = WriteSaveText(Save());
  auto* bar = engine::Stage().Attach(LocationCompleteProgressBarObject::Make("Platform"));
  bar->Initialize();
  EXPECT_EQ(bar->progressbar_lbl()->text(), c.shown);
  bar->FillWith(c.increment);
  bar->StartFill();
  EXPECT_EQ(bar->progressbar_lbl()->text(), c.filling);
  EXPECT_EQ(bar->progressbar()->fill_target(), c.target);
  EXPECT_EQ(bar->IsOverfill(), c.overfill);
  if (c.overfill) {
    // Called directly instead of waiting for the first fill to end. The bar empties at once and
    // stays idle until the delay has passed.
    bar->OnOverfill();
    EXPECT_EQ(bar->progressbar_lbl()->text(), "0%");
    EXPECT_FALSE(bar->progressbar()->IsFilling());
    Frames(LocationCompleteProgressBarObject::over_fill_delay + 32);
    EXPECT_EQ(bar->progressbar_lbl()->text(), c.refill);
    EXPECT_EQ(bar->progressbar()->fill_target(), c.refill_target);
  }
  EXPECT_EQ(WriteSaveText(Save()), before);
}

// Labels cut the fraction off and targets round up. With 2 of level 2's 3 points saved the label
// is 66%; 3 more make 5/3, a target of 167, and the 2 left over are 50% of the 4 points of level
// 3. Reaching exactly 100 already counts as an overfill, with nothing to carry.
const BarCase kBarCases[] = {
    {"half_of_the_first_level_and_a_point_more_fills_it", 1, 1, 1, "50%", "100%", 100, true, "0%",
     0},
    {"no_points_leave_the_saved_state", 1, 1, 0, "50%", "50%", 50, false, "", 0},
    {"level_0_counts_with_the_first_levels_count", 0, 1, 0, "50%", "50%", 50, false, "", 0},
    {"the_rest_carries_into_the_next_level", 2, 2, 3, "66%", "100%", 167, true, "50%", 50},
    {"a_rest_above_the_next_level_shows_a_full_bar_once", 1, 0, 30, "0%", "100%", 1500, true,
     "100%", 934},
};

INSTANTIATE_TEST_SUITE_P(Cases, MasteryBar, ::testing::ValuesIn(kBarCases),
                         [](const ::testing::TestParamInfo<BarCase>& info) {
                           // googletest takes only letters, digits and underscores in a test name,
                           // and each must be unique, so the cases are named like identifiers.
                           return std::string(info.param.name);
                         });

TEST_F(MasteringWidgetsTest, TheFinalLevelBadgeShowsTheNextRewardAfterItsEffect) {
  // Level 7 takes 8 points, so the single point added below completes it and leads to level 8.
  Mastery(7, 7);
  auto* bar = engine::Stage().Attach(LocationCompleteProgressBarObject::Make("Platform"));
  bar->Initialize();
  LocationCompleteItemRewardObject* badge = bar->item_reward_obj();
  EXPECT_FALSE(badge->back_img()->IsVisible()) << "no badge below level 8";
  EXPECT_EQ(bar->frame_img()->sprite(), "complete_level_progress_panel_cover_emerald_spr");
  bar->FillWith(1);
  bar->StartFill();
  ASSERT_TRUE(bar->IsOverfill());
  // The frame, the badge's back and its effect change within this call; the reward itself waits
  // for kShowDelayMs, so the quantity is still empty.
  bar->OnOverfill();
  EXPECT_EQ(bar->frame_img()->sprite(), "complete_level_progress_panel_cover_taaffeite_spr");
  EXPECT_TRUE(badge->back_img()->IsVisible());
  EXPECT_TRUE(badge->effect()->IsRunning());
  EXPECT_EQ(badge->quantity_lbl()->text(), "");
  Frames(LocationCompleteItemRewardObject::kShowDelayMs + 16);
  EXPECT_EQ(badge->reward_img()->sprite(), "tool_item_rope_spr");
  EXPECT_EQ(badge->quantity_lbl()->text(), "x3");

  // No frame runs between this Initialize and the check, so the quantity must stand there without
  // the delay.
  Mastery(8, 0);
  bar->Initialize();
  EXPECT_EQ(badge->quantity_lbl()->text(), "x3") << "at level 8 at once";
}

}  // namespace
}  // namespace qm::testing
