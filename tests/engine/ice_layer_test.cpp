// The ice layer: what freeze points and heat points bring, how heat melts ice and cools, touch
// heat with its delay and trail, pausing and ignoring touches, and touches through a zoom view.
#include "engine/ice_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "engine/zoom_view.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// The tablet's ice: cells of 44 over 1024 x 768, maxima of 1 and a heat decay of 0.15 a second.
class IceLayerTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    ice = Stage().Attach(Make<IceLayer>("ice"));
    ice->SetRect(0, 0, 1024, 768);
    ice->SetCellSize(44);
    ice->SetIceSprite("ho_ice_02_spr");
    ice->SetColdMaximum(1);
    ice->SetHeatMaximum(1);
    ice->SetHeatDecay(0.15);
    ice->SetTouchHeat({50, 70, 0.35, 600, 12});
  }
  // The centre of cell (5, 5).
  static constexpr Point kCell{242, 242};
  IceLayer* ice = nullptr;
};

TEST_F(IceLayerTest, TheGridCoversTheRectangle) {
  EXPECT_EQ(ice->columns(), 24);  // 1024 / 44 = 23.3
  EXPECT_EQ(ice->rows(), 18);     // 768 / 44 = 17.5
  EXPECT_EQ(ice->IcedCells(), 0);
}

TEST_F(IceLayerTest, AFreezePointBringsItsStrengthEvenlyOverItsDurationAfterItsDelay) {
  ice->Freeze(kCell.x, kCell.y, 0, 0.8, 1000, 500);
  struct Step {
    double ms;
    double cold;
  } steps[] = {{500, 0}, {250, 0.2}, {250, 0.4}, {500, 0.8}, {1000, 0.8}};
  for (const Step& s : steps) {
    Frame(s.ms);
    EXPECT_NEAR(ice->ColdAtPoint(kCell), s.cold, 1e-9) << "after " << s.ms;
  }
  EXPECT_EQ(ice->IcedCells(), 1);  // radius 0: only the cell the point lies in
  EXPECT_EQ(ice->ActiveSources(), 0);
}

TEST_F(IceLayerTest, ColdAndHeatStopAtTheirMaxima) {
  ice->SetColdMaximum(0.7);
  ice->Freeze(kCell.x, kCell.y, 0, 1, 0, 0);
  ice->Freeze(kCell.x, kCell.y, 0, 1, 0, 0);
  ice->Heat(kCell.x + 300, kCell.y, 0, 2, 0);
  Frame(16);
  EXPECT_DOUBLE_EQ(ice->ColdAtPoint(kCell), 0.7);
  EXPECT_NEAR(ice->HeatAt(12, 5), 1 - 0.15 * 0.016, 1e-9);
}

TEST_F(IceLayerTest, HeatMeltsAsMuchIceASecondAsItHoldsAndCoolsOff) {
  ice->Freeze(kCell.x, kCell.y, 0, 1, 0, 0);
  Frame(16);
  ice->Heat(kCell.x, kCell.y, 0, 0.4, 0);
  struct Step {
    double cold, heat;
  } steps[] = {{0.6, 0.25}, {0.35, 0.1}, {0.25, 0}, {0.25, 0}};
  for (const Step& s : steps) {
    Frame(1000);
    EXPECT_NEAR(ice->ColdAtPoint(kCell), s.cold, 1e-9);
    EXPECT_NEAR(ice->HeatAt(5, 5), s.heat, 1e-9);
  }
}

TEST_F(IceLayerTest, APointReachesTheCellsWhoseCentresLieWithinItsRadius) {
  struct Case {
    double radius;
    int cells;
  } cases[] = {{0, 1}, {43, 1}, {44, 5}, {63, 9}, {88, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    auto* fresh = Stage().Attach(Make<IceLayer>("fresh"));
    fresh->SetRect(0, 0, 1024, 768);
    fresh->SetCellSize(44);
    fresh->Freeze(kCell.x, kCell.y, c.radius, 1, 0, 0);
    Frame(16);
    EXPECT_EQ(fresh->IcedCells(), c.cells);
    fresh->Delete();
  }
}

TEST_F(IceLayerTest, ASetOfFreezePointsGivesOneFreezeEachInItsOrder) {
  const double set[][6] = {{256, 192, 180, 1.0, 2500, 0},
                           {768, 192, 180, 1.0, 2500, 400},
                           {256, 576, 180, 1.0, 2500, 800}};
  for (const auto& p : set) ice->Freeze(p[0], p[1], p[2], p[3], p[4], p[5]);
  EXPECT_EQ(ice->ActiveSources(), 3);
  Frame(400);
  EXPECT_GT(ice->ColdAtPoint({256, 192}), 0);
  EXPECT_EQ(ice->ColdAtPoint({768, 192}), 0);
  Frame(3000);
  EXPECT_NEAR(ice->ColdAtPoint({256, 576}), 1, 1e-9);
  EXPECT_EQ(ice->ActiveSources(), 0);
}

TEST_F(IceLayerTest, WhileDisabledNothingMovesAndADelayWaits) {
  ice->Freeze(kCell.x, kCell.y, 0, 1, 0, 500);
  Frame(300);
  ice->SetEnabled(false);
  Frame(5000);
  EXPECT_EQ(ice->ColdAtPoint(kCell), 0);
  ice->TouchBegan(kCell);  // not taken while paused
  ice->SetEnabled(true);
  Frame(200);
  EXPECT_EQ(ice->ColdAtPoint(kCell), 1);
  Frame(1000);
  EXPECT_EQ(ice->ColdAtPoint(kCell), 1);  // no touch heat came of the touch
}

TEST_F(IceLayerTest, ATouchHeatsOnceItHasLastedTheDelayAndLeavesATrail) {
  ice->Freeze(512, 384, 400, 1, 0, 0);
  Frame(16);
  const int iced = ice->IcedCells();
  ASSERT_GT(iced, 0);
  ice->TouchBegan(kCell);
  Frame(40);  // shorter than the 50 ms delay
  EXPECT_EQ(ice->ActiveSources(), 0);
  EXPECT_EQ(ice->HeatAt(5, 5), 0);
  Frame(16);
  EXPECT_EQ(ice->ActiveSources(), 1);
  ice->TouchMoved({kCell.x + 12, kCell.y});  // not farther than the threshold
  EXPECT_EQ(ice->ActiveSources(), 1);
  ice->TouchMoved({kCell.x + 13, kCell.y});
  EXPECT_EQ(ice->ActiveSources(), 2);
  ice->TouchEnded();
  Pump(3000);
  EXPECT_EQ(ice->ActiveSources(), 0);
  EXPECT_LT(ice->ColdAtPoint(kCell), 1);
  EXPECT_EQ(ice->ColdAtPoint({512, 384}), 1);  // far from the finger
  // Ignored touches bring no heat.
  ice->SetIgnoreTouch(true);
  ice->TouchBegan({700, 384});
  Frame(1000);
  EXPECT_EQ(ice->ActiveSources(), 0);
}

TEST_F(IceLayerTest, ThawedCellsAreCountedApartFromCellsThatNeverHadIce) {
  ice->Freeze(kCell.x, kCell.y, 0, 0.5, 0, 0);
  ice->Heat(kCell.x, kCell.y, 0, 1, 0);
  Frame(1000);
  EXPECT_EQ(ice->IcedCells(), 0);
  EXPECT_EQ(ice->ThawedCells(), 1);
}

TEST(IceInAZoomView, TheViewsTouchesHeatTheIceWhereTheyLieInThePicture) {
  qm::ScopedRun run;
  auto* view = Stage().Attach(Make<ZoomView>("zoom"));
  view->SetRect(0, 0, 1024, 655);
  view->SetContentSize(1024, 768);
  view->SetScaleRange(0, 0.45);
  auto layer = Make<IceLayer>("ice");
  layer->SetRect(0, 0, 1024, 768);
  layer->SetTouchHeat({50, 0, 1, 0, 12});
  IceLayer* ice = layer.get();
  view->JoinIceLayer(layer);
  view->ZoomToPoint({512, 384}, 0.45);
  const Point at = view->ContentToScreen({242, 242});
  Drag(at, at, 100);  // a touch held for 100 ms at one place
  Pump(128);
  EXPECT_GT(ice->HeatAt(5, 5), 0);
  EXPECT_EQ(ice->HeatAt(6, 5), 0);
  EXPECT_EQ(HitTestStage(at.x, at.y), view);  // the ice takes no taps
}

}  // namespace
}  // namespace qm::engine
