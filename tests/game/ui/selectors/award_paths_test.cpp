// The town map's geometry as tables of cases: the zoom limits of a screen, the fan of a drop and
// the key frames of a drop and of a flight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ui/selectors/selector_award_factory.h"
#include "game/ui/selectors/selector_background_container.h"

namespace qm::testing {
namespace {

TEST(MapZoomLimits, FollowTheScreenWidthAndTheDeviceClass) {
  struct Case {
    const char* device;
    double width;
    bool phone;
    double min_scale;
    double max_scale;
  };
  // Both limits are rounded up to a step of 0.025. On the 1024 tablet the tiny floating-point
  // excess over 0.3 is enough to reach the next step, 0.325.
  const Case cases[] = {
      {"1024 tablet", 1024, false, 0, 0.325},  // 1.3 - 1 lies a hair above 0.3
      {"1366 tablet", 1366, false, 0.35, 0.75},
      {"480 phone", 480, true, -0.55, 0.45},
      {"568 phone", 568, true, -0.4, 0.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    const ZoomLimits limits = CalculateZoomLimits(c.width, c.phone);
    EXPECT_NEAR(limits.min_scale, c.min_scale, 1e-9);
    EXPECT_NEAR(limits.max_scale, c.max_scale, 1e-9);
  }
}

TEST(MapZoomLimits, APhonesRangeSpansOneBeforeRounding) {
  for (double width : {320.0, 480.0, 568.0, 667.0, 736.0, 812.0}) {
    SCOPED_TRACE(width);
    const ZoomLimits limits = CalculateZoomLimits(width, true);
    // Each end rounds up by less than one step of 0.025.
    EXPECT_NEAR(limits.max_scale - limits.min_scale, 1.0, 0.025);
  }
}

TEST(MapZoomLimits, RoundUpToTheNextStepANegativeScaleTowardsZero) {
  struct Case {
    double in;
    double out;
  };
  // The scale is rounded up as a count of steps: 0.301 is 12.04 steps, so 13, or 0.325; -0.56 is
  // -22.4 steps, so -22, or -0.55. A scale already on a step stays there.
  const Case cases[] = {{0, 0},        {0.3, 0.3},     {0.301, 0.325}, {0.024, 0.025},
                        {1.51, 1.525}, {-0.56, -0.55}, {-0.401, -0.4}, {-1.26, -1.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_NEAR(RoundUpToZoomStep(c.in), c.out, 1e-9);
  }
}

TEST(AwardDropFan, SectorMiddlesFillTheHalfCircleBelowTheCentre) {
  struct Case {
    int n;
    std::vector<double> angles;
  };
  // The half circle splits into n equal sectors and each angle is the middle of one. For n = 4
  // they are 45 degrees wide, so the first middle is -90 + 22.5 = -67.5. Zero points straight
  // down.
  const Case cases[] = {
      {1, {0}}, {2, {-45, 45}}, {3, {-60, 0, 60}}, {4, {-67.5, -22.5, 22.5, 67.5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const std::vector<double> angles = AwardPaths::SectorMiddles(c.n);
    ASSERT_EQ(angles.size(), c.angles.size());
    for (std::size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 1e-9);
  }
}

TEST(AwardDropFan, EachEntityShowsAfterTheSummedDelay) {
  struct Case {
    int i;
    double seconds;
  };
  // Entities count from 1, and entity i waits 0.01 s times the sum 1 + ... + i on top of the base.
  // The fourth waits 0.4 + 0.10 = 0.50, the tenth 0.4 + 0.55 = 0.95.
  const Case cases[] = {{1, 0.41}, {2, 0.43}, {3, 0.46}, {4, 0.50}, {10, 0.95}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_NEAR(AwardPaths::DropDelay(0.4, c.i), c.seconds, 1e-9);
  }
}

constexpr double kTabletDistances[] = {85, 95, 105, 115, 125, 135, 145, 155};

TEST(AwardDropFrames, HopOutwardAlongTheRayAndRest) {
  const std::vector<double> d(std::begin(kTabletDistances), std::end(kTabletDistances));
  // The fourth entity of a drop, alone in its sector straight down.
  const std::vector<engine::KeyFrame> f = AwardPaths::DropFrames(0, 0.75, d, 0.50);
  ASSERT_EQ(f.size(), 8u);
  struct Row {
    int frame;
    double time_ms;
    double dy;
    double scale;
    double alpha;
  };
  // Times include the delay, given in seconds: 0.50 puts the first frame at 500 ms. That frame is
  // transparent and at nine tenths of the scale, 0.675 for 0.75. The entity stays at the first
  // distance for three frames and ends at the last, 155.
  const Row rows[] = {{0, 500, 85, 0.675, 0},  {1, 580, 85, 0.75, 1},  {2, 680, 85, 0.75, 1},
                      {3, 800, 115, 0.75, 1},  {4, 920, 122, 0.75, 1}, {5, 1060, 129, 0.75, 1},
                      {6, 1200, 145, 0.75, 1}, {7, 1320, 155, 0.75, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.frame);
    EXPECT_NEAR(f[r.frame].time_ms, r.time_ms, 1e-6);
    EXPECT_NEAR(f[r.frame].x, 0, 1e-9);
    EXPECT_NEAR(f[r.frame].y, r.dy, 1e-9);
    EXPECT_NEAR(f[r.frame].scale_x, r.scale, 1e-9);
    EXPECT_EQ(f[r.frame].alpha, r.alpha);
    EXPECT_EQ(f[r.frame].angle, 0);
  }
}

TEST(AwardDropFrames, SideSectorsLeanLeftAndRight) {
  const std::vector<double> d(std::begin(kTabletDistances), std::end(kTabletDistances));
  struct Case {
    double angle;
    double rest_x;
    double rest_y;
  };
  // The angle is measured from straight down, with y growing downwards: x is the distance times
  // the sine, y times the cosine. Negative angles go left, and at 45 degrees both parts are 155
  // times the root of one half.
  const Case cases[] = {
      {-90, -155, 0}, {90, 155, 0}, {-45, -155 * std::sqrt(0.5), 155 * std::sqrt(0.5)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    // Copies the last frame, as the vector it comes from is gone after this statement.
    const engine::KeyFrame rest = AwardPaths::DropFrames(c.angle, 1, d, 0.41).back();
    EXPECT_NEAR(rest.x, c.rest_x, 1e-9);
    EXPECT_NEAR(rest.y, c.rest_y, 1e-9);
  }
}

TEST(AwardFlight, SlidesEvenlyAcrossAndAlongAParabolaThatStartsLevel) {
  // From (500, 400) to the coins panel (462, 22).
  const std::vector<engine::KeyFrame> f =
      AwardPaths::GenerateTransformationTable(500, 400, 462, 22, 0.75);
  ASSERT_EQ(f.size(), 21u);
  struct Row {
    int k;
    double time_ms;
    double dx;
    double dy;
  };
  // Positions are offsets from the start. Over 20 steps of 50 ms x grows with k/20 and y with its
  // square: at k = 10, x is half of -38, or -19, and y a quarter of -378, or -94.5.
  const Row rows[] = {
      {0, 0, 0, 0}, {1, 50, -1.9, -0.945}, {10, 500, -19, -94.5}, {20, 1000, -38, -378}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.k);
    EXPECT_NEAR(f[r.k].time_ms, r.time_ms, 1e-6);
    EXPECT_NEAR(f[r.k].x, r.dx, 1e-9);
    EXPECT_NEAR(f[r.k].y, r.dy, 1e-9);
    EXPECT_EQ(f[r.k].scale_x, 0.75);
    EXPECT_EQ(f[r.k].alpha, 1);
  }
}

TEST(AwardFlight, TailsOfOtherItemsAndOfTheFallbackSpin) {
  std::vector<engine::KeyFrame> f = AwardPaths::GenerateTransformationTable(0, 0, 10, 10, 1);
  // Appends two frames to the 21 of the flight: one at 1000 ms still opaque, one at 1500 ms
  // transparent. x stays at the target, so the item fades where it landed.
  AwardPaths::AddAlphaTransform(f);
  ASSERT_EQ(f.size(), 23u);
  EXPECT_EQ(f[21].time_ms, 1000);
  EXPECT_EQ(f[21].alpha, 1);
  EXPECT_EQ(f[22].time_ms, 1500);
  EXPECT_EQ(f[22].alpha, 0);
  EXPECT_EQ(f[22].x, 10);

  // The spin is two frames long and ends turned by 180 degrees, with no width and transparent.
  const std::vector<engine::KeyFrame> spin = AwardPaths::SpinFrames(0.75);
  ASSERT_EQ(spin.size(), 2u);
  EXPECT_EQ(spin[1].time_ms, 1300);
  EXPECT_EQ(spin[1].scale_x, 0);
  EXPECT_EQ(spin[1].angle, 180);
  EXPECT_EQ(spin[1].alpha, 0);
}

}  // namespace
}  // namespace qm::testing
