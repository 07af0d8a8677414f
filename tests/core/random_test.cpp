// The game's random generator: reproducible from a seed, uniform and inclusive.
#include "core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "core/error.h"
#include "core/run.h"

namespace qm {
namespace {

// Checks the seeding sequence, the seeded generator and the generator held by the run. Draws
// follow from the seed and the calls made since, so the tests compare sequences drawn in the same
// order with the same bounds.
TEST(RandomTest, SplitMixMatchesTheKnownSequence) {
  uint64_t state = 0;
  EXPECT_EQ(SplitMix64(state), 0xe220a8397b1dcdafull);
  EXPECT_EQ(SplitMix64(state), 0x6e789e6aa1b965f4ull);
  EXPECT_EQ(SplitMix64(state), 0x06c45d188009454full);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  RandomGenerator a(42), b(42), c(43);
  std::vector<int64_t> da, db, dc;
  for (int i = 0; i < 20; ++i) {
    da.push_back(a.NextInt(1, 1000));
    db.push_back(b.NextInt(1, 1000));
    dc.push_back(c.NextInt(1, 1000));
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
  // Seeding again restarts the sequence, so the next draw equals the first one despite the 20 made
  // since.
  a.Seed(42);
  EXPECT_EQ(a.NextInt(1, 1000), da[0]);
}

TEST(RandomTest, NextIntCoversTheWholeInclusiveRangeEvenly) {
  RandomGenerator g(7);
  std::map<int64_t, int> seen;
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) ++seen[g.NextInt(-2, 3)];
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.begin()->first, -2);
  EXPECT_EQ(seen.rbegin()->first, 3);
  // Six values share 60000 draws: 10000 expected for each, give or take 500.
  for (const auto& [value, n] : seen) EXPECT_NEAR(n, draws / 6, draws / 6 * 0.05) << value;
}

TEST(RandomTest, EdgeRanges) {
  RandomGenerator g(1);
  EXPECT_EQ(g.NextInt(5, 5), 5);
  // This range holds 2^64 values, a count that doesn't fit in 64 bits.
  const auto lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
  for (int i = 0; i < 10; ++i) {
    const int64_t v = g.NextInt(lo, hi);  // the whole range
    EXPECT_GE(v, lo);
    const int64_t top = g.NextInt(hi - 1, hi);
    EXPECT_GE(top, hi - 1);
  }
  EXPECT_THROW(g.NextInt(2, 1), GameAssertion);
}

TEST(RandomTest, NextDoubleIsInTheHalfOpenUnitRange) {
  RandomGenerator g(3);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const double d = g.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    sum += d;
  }
  // The mean of 10000 uniform draws has a standard deviation near 0.003, so 0.02 leaves ample
  // room.
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

// The first run ends before the second begins; equal draws show that the seed alone decides them,
// with nothing carried over.
TEST(RandomTest, TheRunHoldsTheSharedGenerator) {
  std::vector<int64_t> first;
  {
    ScopedRun run;
    Random::Seed(99);
    for (int i = 0; i < 5; ++i) first.push_back(Random::NextInt(0, 1 << 30));
  }
  ScopedRun run;
  Random::Seed(99);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::NextInt(0, 1 << 30), first[i]);
}

}  // namespace
}  // namespace qm
