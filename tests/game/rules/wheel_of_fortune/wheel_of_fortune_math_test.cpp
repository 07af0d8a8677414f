// The disc's curves against their worked values: the sampled speed-up, the fitted slow-down and
// the landing of the drawn sector under the pointer from any angle.
#include "game/rules/wheel_of_fortune/wheel_of_fortune_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/error.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

namespace Math = WheelOfFortuneMath;

TEST(WheelMathTest, TheSampledSpeedUp) {
  const Math::Curve boost = Math::GenerateCurveBoost(1.0, 4.0);
  ASSERT_EQ(boost.size(), 35u);
  EXPECT_DOUBLE_EQ(boost.back().time, 1.0);
  EXPECT_DOUBLE_EQ(boost.back().angle, 2.0) << "speed x time / 2";
  EXPECT_NEAR(boost[1].time, 0.03, 1e-12);
  EXPECT_NEAR(boost[1].angle, 4.0 * 0.03 * 0.03 / 2, 1e-12);
  EXPECT_EQ(Math::GenerateCurveAcceleration(0.5, 1, 3).size(), 18u);
  EXPECT_THROW(Math::GenerateCurveBoost(0, 4), GameAssertion);
  const Math::Curve move = Math::GenerateCurveMove(2, 3);
  ASSERT_EQ(move.size(), 2u);
  EXPECT_DOUBLE_EQ(move[1].angle, 6);
  EXPECT_DOUBLE_EQ(Math::GetDurationCurve(move), 2);
  const Math::Curve shifted = Math::OffsetCurve(move, 1);
  EXPECT_DOUBLE_EQ(shifted[0].angle, 1);
  EXPECT_DOUBLE_EQ(shifted[1].angle, 7);
  EXPECT_DOUBLE_EQ(shifted[1].time, 2);
  const engine::RotationTransform rotation = Math::CurveToRotationTransform(shifted);
  ASSERT_EQ(rotation.frames.size(), 2u);
  EXPECT_DOUBLE_EQ(rotation.frames[1].time_ms, 2000);
  EXPECT_NEAR(rotation.frames[1].angle, 7 * 180 / std::numbers::pi, 1e-9);
}

struct SlowCase {
  const char* name;
  double duration;
  double speed;
  double angle;
  double total;  // radians turned
  double time;   // seconds
};

void PrintTo(const SlowCase& c, std::ostream* os) {
  *os << c.name;
}

class WheelSlowDownTest : public ::testing::TestWithParam<SlowCase> {};

TEST_P(WheelSlowDownTest, EndsOnTheTargetAtRest) {
  const SlowCase& c = GetParam();
  const Math::Curve curve = Math::GenerateCurveSlowsByAngle(c.duration, c.speed, c.angle);
  EXPECT_NEAR(curve.back().angle, c.total, 1e-9);
  EXPECT_NEAR(Math::GetDurationCurve(curve), c.time, 1e-9);
  // It starts at the given speed: the first step covers about speed x 30 ms.
  EXPECT_NEAR(curve[1].angle / curve[1].time, c.speed, c.speed * 0.03 / c.time + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WheelSlowDownTest,
    ::testing::Values(
        // One turn a second, 3 s nominal, half a turn to go: two more turns, 5 s.
        SlowCase{"worked_example", 3, 2 * std::numbers::pi, std::numbers::pi, 5 * std::numbers::pi,
                 5},
        // The nominal length fits no whole turn: the target within this turn.
        SlowCase{"short_nominal", 0.5, 2 * std::numbers::pi, std::numbers::pi / 2,
                 std::numbers::pi / 2, 0.5},
        // Nothing to turn and no time: one whole turn, never a division by zero.
        SlowCase{"no_time_at_all", 0, 2 * std::numbers::pi, 0, 2 * std::numbers::pi, 2},
        // On the target already, the nominal length short of a turn: one whole turn.
        SlowCase{"on_the_target_already", 2, std::numbers::pi, 0, 2 * std::numbers::pi, 4}),
    ByName());

// Eight sectors: prize 3 rests to the right of the centre whatever the angle the slow-down
// starts from, a tap on stop early in the run included.
TEST(WheelMathTest, TheDrawnSectorRestsUnderThePointer) {
  const double sector = 2 * std::numbers::pi / 8;
  EXPECT_NEAR(Math::AngleToSector(8, 3, 0), 2 * std::numbers::pi, 1e-12)
      << "a whole number of turns";
  for (double start : {0.0, 0.4, 1.234, 2 * std::numbers::pi * 5, 37.5}) {
    SCOPED_TRACE(start);
    for (std::size_t k = 1; k <= 8; ++k) {
      const double theta = Math::AngleToSector(8, k, start);
      EXPECT_GE(theta, 0);
      EXPECT_LE(theta, 2 * std::numbers::pi + std::numbers::pi / 2);
      const Math::Curve slow = Math::GenerateCurveSlowsByAngle(3, 2 * std::numbers::pi, theta);
      const double rest = std::fmod(start + slow.back().angle, 2 * std::numbers::pi);
      // Sector k's middle sits (k - 1) sectors clockwise of the disc's angle.
      const double middle =
          std::fmod(rest + static_cast<double>(k - 1) * sector, 2 * std::numbers::pi);
      EXPECT_NEAR(std::remainder(middle - std::numbers::pi / 2, 2 * std::numbers::pi), 0, 1e-9)
          << "sector " << k;
    }
  }
  EXPECT_THROW(Math::AngleToSector(8, 9, 0), GameAssertion);
  EXPECT_THROW(Math::AngleToSector(0, 1, 0), GameAssertion);
}

}  // namespace
}  // namespace qm::testing
