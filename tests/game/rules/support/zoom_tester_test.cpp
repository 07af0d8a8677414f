// The zoom tool's settings against a screen's zoom views, with no game: every key reaches its own
// setting, the first two views a screen has are tuned (the left picture and, in a differences
// scene, the right one), and a screen with none has nothing to tune.
#include "game/rules/support/zoom_tester.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/zoom_view.h"
#include "game/top/support/zoom_tuning.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// A screen's zoom views as the interface sees them, nones among them.
class ViewsOnAScreen : public ZoomTester {
 public:
  std::vector<engine::ZoomView*> views;
  TableRef GetZoomDescTable() const override { return nullptr; }

 protected:
  std::vector<engine::ZoomView*> ZoomViews() const override { return views; }
};

class ZoomTesterTest : public RunTest {};

TEST_F(ZoomTesterTest, EveryKeyReachesItsSettingOnTheFirstTwoViews) {
  // Every value different, so a key given to another setting shows.
  const std::map<std::string, double> values = {
      {"zoom_speed", 1.5},  {"zoom_distance_threshold", 12}, {"min_scale", 0.3},
      {"max_scale", 2.5},   {"offset_threshold", 40},        {"move_speed", 3.25},
      {"touch_delay", 120}, {"touch_threshold", 7}};
  auto left = engine::Make<engine::ZoomView>("left");
  auto right = engine::Make<engine::ZoomView>("right");
  auto third = engine::Make<engine::ZoomView>("third");
  const std::map<std::string, double> untouched = Tuning(*third);
  ViewsOnAScreen screen;
  screen.views = {nullptr, left.get(), right.get(), third.get()};
  ASSERT_TRUE(screen.HasZoomView());
  screen.ApplyZoomParams(values);
  EXPECT_EQ(Tuning(*left), values);
  EXPECT_EQ(Tuning(*right), values);
  EXPECT_EQ(Tuning(*third), untouched);
}

TEST_F(ZoomTesterTest, AScreenWithoutViewsHasNothingToTune) {
  ViewsOnAScreen screen;
  EXPECT_FALSE(screen.HasZoomView());
  screen.views = {nullptr};
  EXPECT_FALSE(screen.HasZoomView());
  screen.ApplyZoomParams({{"min_scale", 0.5}});
}

}  // namespace
}  // namespace qm::testing
