// `WheelOfFortuneMath`: the disc's rotation curves as key points of (seconds, radians turned since
// the curve's start): a constant run, a uniform speed-up or slow-down sampled every 30 ms, and the
// slow-down fitted to end exactly on a target angle. Curves are relative: a control plays one
// shifted by its own current angle.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/transform.h"

namespace qm::WheelOfFortuneMath {

inline constexpr double time_frame = 0.03;

struct Point {
  double time = 0;   // seconds from the curve's start
  double angle = 0;  // radians
};
using Curve = std::vector<Point>;

// (0, 0) and (duration, speed x duration).
Curve GenerateCurveMove(double duration, double speed);
// Uniform acceleration from rest to the speed.
Curve GenerateCurveBoost(double duration, double speed);
// Uniform acceleration from one speed to another over the duration (positive), a point every
// time_frame and the last one exactly at the duration.
Curve GenerateCurveAcceleration(double duration, double speed_begin, double speed_end);
// A uniform slow-down from the speed (positive) to rest that ends `angle` plus whole turns further
// on: the whole turns that a slow-down of the nominal duration would cover, at least one when
// that would leave no time at all.
Curve GenerateCurveSlowsByAngle(double duration, double speed, double angle);
Curve OffsetCurve(const Curve& curve, double angle);
double GetDurationCurve(const Curve& curve);
// The rotation transform of the curve: one key frame a point, in degrees.
engine::RotationTransform CurveToRotationTransform(const Curve& curve);

// The angle still to turn, from the disc's current angle, for sector `index` (1-based) of `count`
// to rest under the pointer a quarter turn clockwise from the top: 0 up to 2π + π/2.
double AngleToSector(std::size_t count, std::size_t index, double current_angle);

}  // namespace qm::WheelOfFortuneMath
