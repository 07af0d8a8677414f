// The smaller widget kinds: splash container, track bar, progress bar, and the tree's geometry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/progress_bar.h"
#include "engine/splash_container.h"
#include "engine/stage.h"
#include "engine/track_bar.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

using WidgetsTest = qm::testing::RunTest;

// Rectangles are in screen coordinates at every depth, so a move has to pass its shift down the
// tree. SetRect counts as a move when the corner changes: from (110, 40) to (0, 0) is a shift of
// (-110, -40), which takes the grandchild from (130, 70) to (20, 30).
TEST_F(WidgetsTest, MovingAContainerMovesItsChildrenResizingDoesNot) {
  auto* panel = Stage().Attach(Make<Widget>("panel"));
  panel->SetRect(100, 50, 300, 200);
  auto* child = panel->Attach(Make<Widget>("child"));
  child->SetRect(110, 70, 30, 40);  // attaching keeps screen coordinates
  auto* grandchild = child->Attach(Make<Widget>("grandchild"));
  grandchild->SetRect(120, 80, 5, 5);
  panel->Move(10, -10);
  EXPECT_EQ(child->rect(), (Rect{120, 60, 30, 40}));
  EXPECT_EQ(grandchild->rect(), (Rect{130, 70, 5, 5}));
  panel->SetSize(10, 10);
  EXPECT_EQ(child->rect(), (Rect{120, 60, 30, 40}));
  panel->SetRect(0, 0, 50, 50);
  EXPECT_EQ(grandchild->rect(), (Rect{20, 30, 5, 5}));
}

TEST_F(WidgetsTest, SplashShowsEachPictureAndReportsTheEnd) {
  auto* splash = Stage().Attach(Make<SplashContainer>());
  splash->AddPicture("logo_spr");
  splash->AddPicture("studio_spr");
  splash->SetFadeTime(50);
  splash->SetDelay(1000);
  int done = 0;
  splash->AddListener(kEventFadeOutCompleted, [&](const Event&) { ++done; });
  splash->FadeIn();
  Frame(25);
  EXPECT_EQ(splash->CurrentPicture(), "logo_spr");
  // 25 of the 50 ms fade have passed.
  EXPECT_DOUBLE_EQ(splash->PictureAlpha(), 0.5);
  Pump(500);
  EXPECT_DOUBLE_EQ(splash->PictureAlpha(), 1);
  splash->SetDelay(0);  // the skip: the picture showing fades out now
  // Enough for the 50 ms fade-out and for the next picture to take over. The completion event must
  // wait until the last picture has faded out, so the count is still 0.
  Pump(100);
  EXPECT_EQ(splash->CurrentPicture(), "studio_spr");
  EXPECT_EQ(done, 0);
  Pump(200);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(splash->IsDone());
}

TEST_F(WidgetsTest, TrackBarFollowsThePointerWithinItsRange) {
  auto* bar = Stage().Attach(Make<TrackBar>("music_volume_trb"));
  bar->SetRect(100, 100, 200, 20);
  std::vector<double> values;
  bar->AddListener(kEventValueChanged,
                   [&](const Event& e) { values.push_back(e.value.AsNumber()); });
  bar->SetValue(40);
  DragFromTo({150, 110}, {400, 110}, 2);
  Frame(16);
  EXPECT_DOUBLE_EQ(bar->value(), 100);
  // SetValue reports 40 just as a drag does. The press at x 150 gives 50 of 200 px, or 25; the
  // drag's midpoint 275 gives 87.5; and 400, beyond the right end at 300, is held at 100.
  EXPECT_EQ(values, (std::vector<double>{40, 25, 87.5, 100}));
  bar->SetValue(-5);
  EXPECT_DOUBLE_EQ(bar->value(), 0);
}

TEST_F(WidgetsTest, ProgressBarFillsInItsRenderDirection) {
  ProgressBar bar("energy_bar");
  bar.SetRect(0, 0, 200, 100);
  bar.SetProgress(0.25);
  EXPECT_EQ(bar.FilledRect(), (Rect{0, 0, 50, 100}));
  bar.SetRenderMode(RenderMode::BottomToTop);
  // A quarter of the height is 25, and filling from the bottom puts the top edge at 100 - 25 = 75.
  EXPECT_EQ(bar.FilledRect(), (Rect{0, 75, 200, 25}));
  bar.SetProgress(7);
  EXPECT_DOUBLE_EQ(bar.progress(), 1);
}

TEST_F(WidgetsTest, ProgressBarFillsTowardsItsTargetOverFrames) {
  auto* bar = Stage().Attach(Make<ProgressBar>("mastery_bar"));
  bar->SetRect(0, 0, 100, 10);
  bar->SetMaxValue(50);
  // The fill time sets a speed, not the length of one fill: 50 units in 1000 ms is 5 units per 100
  // ms whatever the distance.
  bar->SetFillTime(1000);  // a whole bar in a second
  bar->SetValue(10);
  EXPECT_DOUBLE_EQ(bar->progress(), 0.2);
  bar->FillTo(35);
  EXPECT_TRUE(bar->IsFilling());
  Frame(200);  // 10 of 50 per 200 ms
  EXPECT_DOUBLE_EQ(bar->value(), 20);
  // 400 ms would add 20 and reach 40, so the step is cut off at the target.
  Frame(400);
  EXPECT_DOUBLE_EQ(bar->value(), 35) << "the fill ends on its target";
  EXPECT_FALSE(bar->IsFilling());

  bar->FillTo(80);  // above the full value: a full bar
  Frame(2000);
  // The value may exceed the maximum; only the share and the drawn rectangle are capped.
  EXPECT_DOUBLE_EQ(bar->value(), 80);
  EXPECT_DOUBLE_EQ(bar->progress(), 1);
  EXPECT_EQ(bar->FilledRect(), (Rect{0, 0, 100, 10}));

  bar->FillTo(0);
  // Filling also runs downwards at the same speed: 80 - 5 = 75.
  Frame(100);
  bar->StopFill();
  Frame(1000);
  EXPECT_DOUBLE_EQ(bar->value(), 75) << "a stopped fill stays where it is";

  // A maximum of 0 would make the share a division by zero, so it is defined as 0.
  bar->SetMaxValue(0);
  EXPECT_DOUBLE_EQ(bar->progress(), 0) << "no full value, no share";
}

TEST_F(WidgetsTest, ProgressBarCrestSitsOnTheFilledEdge) {
  ProgressBar bar("experience_pb");
  bar.SetRect(10, 20, 200, 10);
  bar.SetProgress(0.5);
  // Until a crest is set its rectangle is empty.
  EXPECT_EQ(bar.CrestRect(), (Rect{}));
  bar.SetCrest("exp_progress_bar_edge_spr", 8, 14, {1, 0});
  // The filled edge is at 10 + 100 = 110. The 8 x 14 crest is centred on it and then shifted by
  // the offset (1, 0): x is 110 - 4 + 1 = 107, and y is 25 - 7 = 18.
  EXPECT_EQ(bar.CrestRect(), (Rect{107, 18, 8, 14}));
}

}  // namespace
}  // namespace qm::engine
