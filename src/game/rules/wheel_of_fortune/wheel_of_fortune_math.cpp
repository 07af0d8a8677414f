// The disc's rotation curves.
#include "game/rules/wheel_of_fortune/wheel_of_fortune_math.h"

#include <cmath>
#include <numbers>

#include "core/error.h"

namespace qm::WheelOfFortuneMath {

namespace {

// Builds rotation curves as sampled points and converts them to engine key frames. The boost and
// the slow-down both go through GenerateCurveAcceleration, and GenerateCurveSlowsByAngle takes the
// kind of remaining angle that AngleToSector works out. No state is kept between calls.
constexpr double kTurn = 2 * std::numbers::pi;

}  // namespace

Curve GenerateCurveMove(double duration, double speed) {
  return {{0, 0}, {duration, speed * duration}};
}

Curve GenerateCurveBoost(double duration, double speed) {
  return GenerateCurveAcceleration(duration, 0, speed);
}

Curve GenerateCurveAcceleration(double duration, double speed_begin, double speed_end) {
  Assert(duration > 0 && std::isfinite(duration), "Invalid value passed.");
  const double a = (speed_end - speed_begin) / duration;
  auto angle_at = [&](double t) { return speed_begin * t + a * t * t / 2; };
  Curve curve{{0, 0}};
  double t = 0;
  while (t < duration) {
    t += time_frame;
    curve.push_back({t, angle_at(t)});
  }
  // The loop's last sample lies at or past the end, so it is replaced: for 0.1 s the samples fall
  // at 0.03, 0.06, 0.09 and 0.12, and the last becomes 0.1.
  curve.back() = {duration, angle_at(duration)};
  return curve;
}

Curve GenerateCurveSlowsByAngle(double duration, double speed, double angle) {
  Assert(speed > 0 && std::isfinite(speed), "Invalid value passed.");
  double turns = std::floor((speed * duration / 2 + angle) / kTurn);
  double total = turns * kTurn + angle;
  // A slow-down that would take no time at all turns once more.
  if (total <= 0) total += kTurn;
  // An even slow-down to rest covers speed x time / 2, so the time is refitted to the distance: 4
  // s at 2π per second with angle π gives 2 whole turns, 5π in all, and so 5 s.
  return GenerateCurveAcceleration(2 * total / speed, speed, 0);
}

Curve OffsetCurve(const Curve& curve, double angle) {
  Curve shifted = curve;
  for (Point& p : shifted) p.angle += angle;
  return shifted;
}

double GetDurationCurve(const Curve& curve) {
  return curve.empty() ? 0 : curve.back().time;
}

engine::RotationTransform CurveToRotationTransform(const Curve& curve) {
  engine::RotationTransform transform;
  transform.frames.reserve(curve.size());
  for (const Point& p : curve)
    transform.frames.push_back({p.time * 1000, p.angle * 180 / std::numbers::pi});
  return transform;
}

double AngleToSector(std::size_t count, std::size_t index, double current_angle) {
  Assert(count > 0 && index >= 1 && index <= count, "Invalid value passed.");
  const double sector = kTurn / static_cast<double>(count);
  // Higher indexes need less turning: with 8 sectors and the disc at 0, index 8 gives 3π/4 and
  // index 1 gives 5π/2.
  const double target = static_cast<double>(count - index + 1) * sector + kTurn / 4;
  double theta = target - std::fmod(current_angle, kTurn);
  if (theta < 0) theta += kTurn;
  return theta;
}

}  // namespace qm::WheelOfFortuneMath
