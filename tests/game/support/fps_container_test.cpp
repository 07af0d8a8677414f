// The frame-rate display: hidden while switched off, and the frames of each second once on.
#include "game/kit/support/fps_container.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/base/base_fixture.h"
#include "game/profile/user/user_support.h"

namespace qm::testing {
namespace {

class FpsContainerTest : public BaseTest {};

TEST_F(FpsContainerTest, CountsTheFramesOfEachSecondWhileSwitchedOn) {
  auto root = engine::Make<engine::Widget>("root");
  FPSContainer* fps = root->Attach(FPSContainer::Make());
  EXPECT_FALSE(fps->IsVisible());
  engine::Pump(1000, 50);
  EXPECT_FALSE(fps->IsVisible());

  User::setShowFps();
  ASSERT_TRUE(User::getShowFps());
  engine::Pump(1000, 50);
  EXPECT_TRUE(fps->IsVisible());
  EXPECT_EQ(fps->text(), "FPS: 20");
  engine::Pump(1000, 100);
  EXPECT_EQ(fps->text(), "FPS: 10");

  User::setShowFps();
  engine::Pump(1000, 100);
  EXPECT_FALSE(fps->IsVisible());
}

}  // namespace
}  // namespace qm::testing
