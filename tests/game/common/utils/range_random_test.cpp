// The weighted random choice.
#include "game/common/utils/range_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/error.h"
#include "core/random.h"
#include "support/test_run.h"

namespace qm {
namespace {

using RangeRandomTest = testing::RunTest;

// Tests the weighted choice in two steps: range_random_position maps a given draw to a position,
// counted from 1, and range_random makes the draw with the seeded generator. The draws are whole
// numbers from 0 to the sum of the weights, both ends included, and the first position whose
// running sum reaches the draw wins. The last test feeds weights as a table and lists the input
// that ends in an assertion.
TEST_F(RangeRandomTest, DrawMapsToTheFirstPositionReachingIt) {
  const std::vector<double> w = {20, 30, 50};
  for (int r = 0; r <= 100; ++r) {
    const std::size_t expected = r <= 20 ? 1 : r <= 50 ? 2 : 3;
    EXPECT_EQ(range_random_position(w, r), expected) << r;
  }
  struct Case {
    std::vector<double> weights;
    double r;
    std::size_t position;
  } cases[] = {
      {{0, 10}, 0, 1},   {{0, 10}, 1, 2},   {{0, 10}, 10, 2},   {{0, 0}, 0, 1},
      {{5, 0, 5}, 5, 1}, {{5, 0, 5}, 6, 3}, {{0.5, 0.5}, 1, 2}, {{1}, 2, 1},  // past the sum: 1
  };
  for (const auto& c : cases) EXPECT_EQ(range_random_position(c.weights, c.r), c.position) << c.r;
}

TEST_F(RangeRandomTest, ChancesOverManySeededDraws) {
  struct Case {
    std::vector<double> weights;
    // Draw 0 goes to the first position: weights 20, 30, 50 split the 101 draws 0 to 100 into 21,
    // 30 and 50.
    std::vector<double> chances;
  } cases[] = {
      {{20, 30, 50}, {21.0 / 101, 30.0 / 101, 50.0 / 101}},
      {{0, 10}, {1.0 / 11, 10.0 / 11}},
      {{5}, {1}},
      {{0, 0}, {1, 0}},
      {{3, 0, 3}, {4.0 / 7, 0, 3.0 / 7}},
  };
  const int draws = 20000;
  for (const auto& c : cases) {
    Random::Seed(2024);
    std::vector<int> hits(c.weights.size(), 0);
    for (int i = 0; i < draws; ++i) ++hits[range_random(c.weights) - 1];
    for (std::size_t i = 0; i < hits.size(); ++i) {
      const double expected = c.chances[i] * draws;
      const double tolerance = 5 * std::sqrt(expected + 1);  // five standard deviations
      EXPECT_NEAR(hits[i], expected, tolerance) << "position " << i + 1;
      // At chance 0 the tolerance is still 5 * sqrt(1) = 5 hits, so a zero weight needs the exact
      // check.
      if (c.chances[i] == 0) {
        EXPECT_EQ(hits[i], 0);
      }
    }
  }
}

TEST_F(RangeRandomTest, TableOfWeightsAndBadInput) {
  Random::Seed(1);
  EXPECT_EQ(range_random(Table::List({7})), 1u);
  EXPECT_THROW(range_random(TableRef()), GameAssertion);
  EXPECT_THROW(range_random(Table::New()), GameAssertion);
  EXPECT_THROW(range_random(Table::List({1, -1})), GameAssertion);
  EXPECT_THROW(range_random(Table::List({1, "2"})), GameAssertion);
  EXPECT_THROW(range_random(std::vector<double>{1, NAN}), GameAssertion);
  EXPECT_THROW(range_random(std::vector<double>{INFINITY}), GameAssertion);
  // Finite and positive, yet refused: there is an upper limit too.
  EXPECT_THROW(range_random(std::vector<double>{1e300}), GameAssertion);
}

}  // namespace
}  // namespace qm
