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
  EXPECT_DOUBLE_EQ(splash->PictureAlpha(), 0.5);
  Pump(500);
  EXPECT_DOUBLE_EQ(splash->PictureAlpha(), 1);
  splash->SetDelay(0);  // the skip: the picture showing fades out now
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
  EXPECT_EQ(bar.FilledRect(), (Rect{0, 75, 200, 25}));
  bar.SetProgress(7);
  EXPECT_DOUBLE_EQ(bar.progress(), 1);
}

}  // namespace
}  // namespace qm::engine
