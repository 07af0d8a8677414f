// The frame-rate label: hidden and not refreshed while switched off; switched on, shown at once,
// its first "FPS: " text after 1000 ms and the frames of each second after that.
#include "game/kit/support/fps_container.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/kit/base/base_fixture.h"
#include "game/profile/user/user_support.h"

namespace qm::testing {
namespace {

class FpsContainerTest : public BaseTest {};

TEST_F(FpsContainerTest, CountsTheFramesOfEachSecondWhileSwitchedOn) {
  auto root = engine::Make<engine::Widget>("root");
  FPSContainer* fps = FPSContainer::AttachTo(*root);
  EXPECT_EQ(root->GetField("fps_cnt"), fps);
  EXPECT_EQ(fps->id(), "support_fps_cnt");
  EXPECT_EQ(fps->z(), 100);
  EXPECT_FALSE(fps->fps_lbl()->IsVisible());
  engine::Pump(1000, 50);
  EXPECT_EQ(fps->fps_lbl()->text(), "");

  User::setShowFps();
  ASSERT_TRUE(User::getShowFps());
  fps->Update();
  EXPECT_TRUE(fps->fps_lbl()->IsVisible());
  engine::Pump(950, 50);
  EXPECT_EQ(fps->fps_lbl()->text(), "");
  engine::Pump(50, 50);
  EXPECT_EQ(fps->fps_lbl()->text(), "FPS: 20");
  engine::Pump(1000, 100);
  EXPECT_EQ(fps->fps_lbl()->text(), "FPS: 10");

  User::setShowFps();
  fps->Update();
  EXPECT_FALSE(fps->fps_lbl()->IsVisible());
  engine::Pump(1000, 20);
  EXPECT_EQ(fps->fps_lbl()->text(), "FPS: 10");
}

TEST_F(FpsContainerTest, TheTownMapRaisesItsLabelToItsOwnOrder) {
  auto root = engine::Make<engine::Widget>("root");
  EXPECT_EQ(FPSContainer::AttachTo(*root, 2001)->z(), 2001);
}

}  // namespace
}  // namespace qm::testing
