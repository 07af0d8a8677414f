// The weighted random choice.
#include "game/common/utils/range_random.h"

#include <cmath>

#include "core/error.h"
#include "core/random.h"

namespace qm {

namespace {
// Checks the weights, draws a whole number up to their sum and walks the running sums until one
// reaches the draw. The table overload copies its list part into a vector and hands it on, so both
// forms share the same checks and walk.
constexpr double kMaxSum = 9007199254740992.0;  // 2^53: every whole number below is exact

double CheckedSum(const std::vector<double>& weights) {
  Assert(!weights.empty(), "range_random: the weight list is empty");
  double sum = 0;
  for (double w : weights) {
    Assert(std::isfinite(w) && w >= 0, "range_random: weights must be 0 or more");
    sum += w;
  }
  Assert(sum <= kMaxSum, "range_random: the weights are too large");
  return sum;
}

std::size_t Position(const std::vector<double>& weights, double r) {
  double running = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // With weights {2, 0, 3} the running sums are 2, 2 and 5: draws 0 to 2 give position 1, draws
    // 3 to 5 give position 3.
    running += weights[i];
    if (running >= r) return i + 1;
  }
  // Reached when r lies above the total, which a caller of range_random_position may pass.
  return 1;
}
}  // namespace

std::size_t range_random_position(const std::vector<double>& weights, double r) {
  CheckedSum(weights);
  return Position(weights, r);
}

std::size_t range_random(const std::vector<double>& weights) {
  const double sum = CheckedSum(weights);
  const double r = static_cast<double>(Random::NextInt(0, static_cast<int64_t>(std::floor(sum))));
  return Position(weights, r);
}

std::size_t range_random(const TableRef& weights) {
  Assert(weights != nullptr);
  std::vector<double> list;
  list.reserve(weights->Length());
  for (const Value& w : weights->ListPart()) {
    Assert(w.IsNumber(), "range_random: weights must be numbers");
    list.push_back(w.AsNumber());
  }
  return range_random(list);
}

}  // namespace qm
