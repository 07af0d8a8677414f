// The award row: which cell of the layout it takes, its bonus labels, the combo sequence's timing
// and what it reports.
#include "game/ui/screens/results/location_complete_reward_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/number_text.h"

#include "engine/engine.h"
#include "engine/stage.h"
#include "game/profile/user/location_records_fixture.h"
#include "game/ui/dialogs/particle_layer.h"

namespace qm::testing {
namespace {

class RewardRowTest : public LocationRecordsTest {
 protected:
  void SetUp() override {
    LocationRecordsTest::SetUp();
    InstallShippedFiles(home_.path() / "game",
                        {"assets/data/scripts/desc/location_complete_reward_object_desc.tbl"});
  }
  // Steps of 10 ms, so the waits of 1050 and 100 ms below come out exact on either side of the
  // 1100 ms mark.
  static void Frames(double ms) {
    for (double t = 0; t < ms; t += 10) engine::Frame(10);
  }
};

TEST_F(RewardRowTest, TheCellFollowsTheBonusesAndTheComboEnergy) {
  struct Case {
    double exp_bonus, money_bonus, energy;
    int row, cell;
    bool exp_label, money_label;
  };
  // In these cases cell 1 is for both bonuses, 2 for money alone, 3 for experience alone and 4 for
  // none. Combo energy moves the choice to row 2.
  const Case cases[] = {
      {0, 0, 0, 1, 4, false, false}, {3, 5, 0, 1, 1, true, true},   {0, 5, 0, 1, 2, false, true},
      {3, 0, 0, 1, 3, true, false},  {0, 0, 4, 2, 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.cell));
    std::shared_ptr<LocationCompleteRewardObject> row = LocationCompleteRewardObject::Make();
    row->SetLevelCompleteAwardProfit(20, 30);
    row->SetBonusAwardProfit(c.exp_bonus, c.money_bonus);
    row->SetComboAwardProfit(0, 0, c.energy);
    // The three setters come first, because the cell is chosen from their figures.
    row->Initialize();
    EXPECT_EQ(row->row(), c.row);
    EXPECT_EQ(row->cell(), c.cell);
    EXPECT_EQ(row->amulet_profit_exp_prize_lbl()->IsVisible(), c.exp_label);
    EXPECT_EQ(row->amulet_profit_money_prize_lbl()->IsVisible(), c.money_label);
    EXPECT_EQ(row->energy_reward_img()->IsVisible(), c.energy != 0);
    if (c.money_bonus != 0) {
      EXPECT_EQ(row->amulet_profit_money_prize_lbl()->text(), "+ 5");
    }
  }
}

TEST_F(RewardRowTest, TheCountersRollUpToTheComboTotalsAfterTheirGlow) {
  // The layer is attached to the stage before the row, and is handed to the row when the effects
  // start.
  auto* layer = engine::Stage().Attach(engine::Make<MagicParticleLayer>());
  auto* row = engine::Stage().Attach(LocationCompleteRewardObject::Make());
  int ended = 0;
  row->on_counter_burn_end_callback.Add(this, [&] { ++ended; });
  row->SetLevelCompleteAwardProfit(20, 30);
  row->SetBonusAwardProfit(0, 0);
  row->SetComboAwardProfit(5, 10, 4);
  row->Initialize();
  // A full second passes without a change: the combo part waits for StartComboValueEffects and not
  // for time.
  Frames(1000);
  EXPECT_EQ(row->exp_reward_lbl()->value(), 20);
  EXPECT_EQ(row->energy_reward_lbl()->value(), 0);
  row->StartComboValueEffects(layer);
  Frames(1050);
  EXPECT_EQ(row->money_reward_lbl()->value(), 30) << "not before 1100 ms";
  Frames(100);
  // Level award plus combo: 30 + 10 = 40 coins, 20 + 5 = 25 experience and 0 + 4 = 4 energy.
  EXPECT_EQ(row->money_reward_lbl()->value(), 40);
  EXPECT_EQ(row->exp_reward_lbl()->value(), 25);
  EXPECT_EQ(row->energy_reward_lbl()->value(), 4);
  EXPECT_EQ(ended, 0);
  // Takes the run from 1150 to 2050 ms, within which the end is reported, and once for all the
  // counters together.
  Frames(900);
  EXPECT_EQ(ended, 1);
}

TEST_F(RewardRowTest, TheReportCarriesTheTotalsAndBooksTheCoinsAndEnergyAsEarned) {
  std::shared_ptr<LocationCompleteRewardObject> row = LocationCompleteRewardObject::Make();
  row->SetLevelCompleteAwardProfit(20, 30);
  row->SetBonusAwardProfit(2, 3);
  row->SetComboAwardProfit(5, 10, 4);
  row->LogAwardProfit();
  const std::vector<std::string> events = Events();
  auto has = [&](const std::string& e) {
    return std::find(events.begin(), events.end(), e) != events.end();
  };
  // The totals add level, bonus and combo: 20 + 2 + 5 = 27 experience and 30 + 3 + 10 = 43 coins.
  EXPECT_TRUE(has("ce_resource_change('experience_player', 27, 27, 'earned_scene_complete')"));
  // The amount is followed by the balance it leads to. The player's money is read after the
  // report, so the sum holds only if reporting does not pay the coins itself.
  EXPECT_TRUE(has("ce_resource_change('gold', 43, " + FormatNumber14(User::GetMoneyValue() + 43) +
                  ", 'earned_scene_complete')"));
  // Besides the events, the report adds to the saved earned totals; energy has no bonus part, so
  // its 4 come from the combo alone.
  EXPECT_EQ(User::GetCommonResourceInfo("gold")->Get("earned"), Value(43));
  EXPECT_EQ(User::GetCommonResourceInfo("energy")->Get("earned"), Value(4));
}

}  // namespace
}  // namespace qm::testing
