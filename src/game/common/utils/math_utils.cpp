// The game's small number helpers.
#include "game/common/utils/math_utils.h"

#include <algorithm>
#include <cmath>

namespace qm::gmath {

namespace {
double Step(double digits) {
  const double d = 10 * digits;
  return d > 0 ? d : 1;
}

// The fraction times the step count, taken as the whole number it lies next to when it differs
// from it only by the binary error of a decimal (2.3 holds 0.29999..., which must count as 3
// steps of 0.1, not 2).
double StepsOf(double scaled) {
  const double nearest = std::round(scaled);
  const double tolerance = 1e-9 * std::max(1.0, std::fabs(scaled));
  return std::fabs(scaled - nearest) <= tolerance ? nearest : scaled;
}

template <class Round>
double RoundToStep(double value, double digits, Round round) {
  const double d = Step(digits);
  double whole = 0;
  const double fraction = std::modf(value, &whole);
  return whole + round(StepsOf(d * fraction)) / d;
}
}  // namespace

bool isodd(double value) {
  const double rest = value - std::floor(value / 2) * 2;  // floored modulo, never negative
  return rest == 1;
}

double floorf(double value, double digits) {
  return RoundToStep(value, digits, [](double x) { return std::floor(x); });
}

double ceilf(double value, double digits) {
  return RoundToStep(value, digits, [](double x) { return std::ceil(x); });
}

}  // namespace qm::gmath
