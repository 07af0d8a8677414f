// Table operations, the optional call and the number helpers.
#include "game/common/utils/table_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "core/error.h"
#include "core/random.h"
#include "support/test_run.h"

namespace qm {
namespace {

using TableUtilsTest = testing::RunTest;

// Exercises the table operations, the optional call dotry and the number helpers of gmath. A table
// has a list part, the keys 1, 2 and on up to the first gap, beside its other keys, and many cases
// turn on whether a helper sees the list alone or the whole table. ListOf takes the list part out
// as a vector, so that order and repeats are compared in one step. Tests that shuffle seed the
// shared Random first, since its draws decide the order.
std::vector<Value> ListOf(const TableRef& t) {
  return t->ListPart();
}

TEST_F(TableUtilsTest, ListOperationsStopAtTheFirstGap) {
  auto t = Table::New();
  t->Set(1, "a");
  // Key 2 stays unset, so the list part ends after "a" and key 3 lies outside it.
  t->Set(3, "c");
  EXPECT_EQ(table::find(t, "a"), 1u);
  EXPECT_EQ(table::find(t, "c"), std::nullopt);
  EXPECT_EQ(table::count(t, "c"), 0u);
  std::vector<Value> seen;
  table::iterate(t, [&](const Value& v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<Value>{"a"}));
  auto next = table::generator(t);
  EXPECT_EQ(next(), Value("a"));
  EXPECT_TRUE(next().IsNil());
}

TEST_F(TableUtilsTest, SizeCountsEveryKeyCountOnlyTheList) {
  auto t = Table::List({"x", "x"});
  // Holds "x" as well, but outside the list: size counts this key, count and find do not see it.
  t->Set("name", "x");
  EXPECT_EQ(table::size(t), 3u);
  EXPECT_EQ(table::count(t, "x"), 2u);
  EXPECT_EQ(table::find(t, "x"), 1u);
}

TEST_F(TableUtilsTest, DiffKeepsOrderAndRepeats) {
  struct Case {
    // diff gives the elements of t2 that t1 lacks: against 1, 2 the list 2, 3, 3 leaves both 3s,
    // and the 1 found in t1 alone is not reported.
    TableRef t1, t2;
    std::vector<Value> expected;
  } cases[] = {
      {Table::List({1, 2}), Table::List({2, 3, 3}), {3, 3}},
      {Table::List({}), Table::List({"a", "b"}), {"a", "b"}},
      {Table::List({"a", "b"}), Table::List({"b", "a"}), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ListOf(table::diff(c.t1, c.t2)), c.expected);
}

TEST_F(TableUtilsTest, KeysSortedAndUnsorted) {
  auto t = Table::Map({{"b", 1}, {"c", 2}, {"a", 3}});
  auto unsorted = table::keys(t);
  EXPECT_EQ(unsorted->Length(), 3u);
  EXPECT_EQ(ListOf(table::keys(t, true)), (std::vector<Value>{"a", "b", "c"}));
  auto numbers = Table::List({"x", "y"});
  numbers->Set(10, "z");
  numbers->Set(-1, "w");
  // Compared as numbers; as text, 10 would come before 2.
  EXPECT_EQ(ListOf(table::keys(numbers, true)), (std::vector<Value>{-1, 1, 2, 10}));
  auto mixed = Table::Map({{"a", 1}, {1, 2}});
  EXPECT_THROW(table::keys(mixed, true), GameError);
}

TEST_F(TableUtilsTest, KeyWalksSeeEveryKeyOnce) {
  auto t = Table::List({"p", "q"});
  t->Set("k", 1);
  std::vector<Value> visited;
  table::kiterate(t, [&](const Value& k) { visited.push_back(k); });
  ASSERT_EQ(visited.size(), 3u);  // no defined order
  for (const Value& k : {Value(1), Value(2), Value("k")})
    EXPECT_EQ(std::count(visited.begin(), visited.end(), k), 1) << k.TypeName();

  auto next = table::kgenerator(t);
  // The generator exists already but has not reached this key; it must check that a key is still
  // set before it gives it out.
  t->Set("k", nullptr);  // removed before its turn: skipped
  std::vector<Value> generated;
  for (Value k = next(); !k.IsNil(); k = next()) generated.push_back(k);
  EXPECT_EQ(generated, (std::vector<Value>{1, 2}));
  EXPECT_TRUE(next().IsNil());
}

TEST_F(TableUtilsTest, MissingFunctionIsAnAssertion) {
  auto t = Table::List({1});
  EXPECT_THROW(table::iterate(t, nullptr), GameAssertion);
  EXPECT_THROW(table::kiterate(t, nullptr), GameAssertion);
}

TEST_F(TableUtilsTest, ShuffleKeepsTheElementsAndFollowsTheSeed) {
  auto make = [] { return Table::List({1, 2, 3, 4, 5, 6, 7, 8}); };
  Random::Seed(5);
  auto a = make();
  table::shuffle(a);
  Random::Seed(5);
  auto b = make();
  table::shuffle(b);
  EXPECT_EQ(ListOf(a), ListOf(b));
  // Fixed by the seed: the outcome is the same in each run, although one order in 40320 would
  // leave the list unchanged.
  EXPECT_NE(ListOf(a), ListOf(make()));
  auto sorted = ListOf(a);
  std::sort(sorted.begin(), sorted.end(),
            [](const Value& x, const Value& y) { return x.AsNumber() < y.AsNumber(); });
  EXPECT_EQ(sorted, ListOf(make()));

  auto one = Table::List({"only"});
  table::shuffle(one);
  EXPECT_EQ(ListOf(one), (std::vector<Value>{"only"}));
  auto none = Table::New();
  table::shuffle(none);
  EXPECT_TRUE(none->Empty());
}

TEST_F(TableUtilsTest, ShuffleIsUniform) {
  Random::Seed(11);
  std::map<std::string, int> orders;
  const int rounds = 6000;
  for (int i = 0; i < rounds; ++i) {
    auto t = Table::List({"a", "b", "c"});
    table::shuffle(t);
    std::string key;
    for (const auto& v : t->ListPart()) key += v.AsString();
    ++orders[key];
  }
  // An order that did not come up would be absent from the map and escape the loop below.
  ASSERT_EQ(orders.size(), 6u);
  // 6000 / 6 = 1000 expected with 100 allowed, about 3.5 standard deviations.
  for (const auto& [order, n] : orders) EXPECT_NEAR(n, rounds / 6, rounds / 6 * 0.1) << order;
}

TEST_F(TableUtilsTest, SortedPairs) {
  auto t = Table::Map({{"b", 20}, {"a", 30}, {"c", 10}});
  std::vector<Value> keys, values;
  for (const auto& [k, v] : spairs(t)) {
    keys.push_back(k);
    values.push_back(v);
  }
  EXPECT_EQ(keys, (std::vector<Value>{"a", "b", "c"}));
  EXPECT_EQ(values, (std::vector<Value>{30, 20, 10}));

  keys.clear();
  auto by_value = [](const TableRef& tbl, const Value& a, const Value& b) {
    return tbl->Get(a).AsNumber() < tbl->Get(b).AsNumber();
  };
  for (const auto& [k, v] : spairs(t, by_value)) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<Value>{"c", "b", "a"}));

  // Values are read at each step.
  auto pairs = spairs(t);
  auto it = pairs.begin();
  // Set after the walk has begun but before it reaches "b", so the step must read 99, not the 20
  // of the start.
  t->Set("b", 99);
  ++it;
  EXPECT_EQ((*it).second, Value(99));
}

int Twice(int n) {
  return 2 * n;
}

TEST_F(TableUtilsTest, DotryCallsOnlyWhatIsThere) {
  int calls = 0;
  std::function<int(int)> absent;
  EXPECT_EQ(dotry(absent, 3), std::nullopt);
  int (*null_fn)(int) = nullptr;
  EXPECT_EQ(dotry(null_fn, 3), std::nullopt);
  EXPECT_EQ(dotry(&Twice, 4), 8);

  auto two_results = [&](int n) {
    ++calls;
    // Of several results dotry passes on the first alone: 1 + 1 = 2.
    return std::make_tuple(n + 1, std::string("second"));
  };
  EXPECT_EQ(dotry(two_results, 1), 2);
  EXPECT_EQ(calls, 1);

  std::function<void()> nothing;
  dotry(nothing);  // calls nothing
  dotry([&] { ++calls; });
  EXPECT_EQ(calls, 2);
}

TEST(MathUtilsTest, IsOdd) {
  struct Case {
    double v;
    bool odd;
  } cases[] = {{-3, true}, {3, true},   {4, false},  {1.5, false},
               {0, false}, {-4, false}, {NAN, false}};
  for (const auto& c : cases) EXPECT_EQ(gmath::isodd(c.v), c.odd) << c.v;
}

TEST(MathUtilsTest, ZoomScaleConversions) {
  struct Case {
    // At or above zero r = 1 + l; below zero r = 1 / (1 - l), so -3 gives 1 / 4. r2l is the
    // inverse, and both branches meet at l = 0, r = 1.
    double l, r;
  } cases[] = {{-0.5, 2.0 / 3.0}, {0.5, 1.5}, {-1, 0.5}, {1, 2}, {0, 1}, {-3, 0.25}};
  for (const auto& c : cases) {
    EXPECT_NEAR(gmath::l2r(c.l), c.r, 1e-12) << c.l;
    EXPECT_NEAR(gmath::r2l(c.r), c.l, 1e-12) << c.r;
    EXPECT_NEAR(gmath::r2l(gmath::l2r(c.l)), c.l, 1e-12);
  }
}

TEST(MathUtilsTest, RoundingToSteps) {
  struct Case {
    // digits is not a count of decimals: it splits a tenth into that many steps. With 4 the step
    // is 0.025, so 0.3333 lies between 13 * 0.025 = 0.325 and 14 * 0.025 = 0.35. Zero or less
    // rounds to whole numbers.
    double value, digits, floor, ceil;
  } cases[] = {
      {0.3333, 4, 0.325, 0.35},
      {2.37, 1, 2.3, 2.4},
      {-2.37, 4, -2.375, -2.35},
      {2.37, 0, 2, 3},
      {2.37, -1, 2, 3},
      {5, 4, 5, 5},
      // decimals that binary numbers hold a little below or above: exact steps stay
      {2.3, 1, 2.3, 2.3},
      {-2.3, 1, -2.3, -2.3},
      {0.7, 1, 0.7, 0.7},
      {1.15, 2, 1.15, 1.15},
      {4.35, 2, 4.35, 4.35},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(gmath::floorf(c.value, c.digits), c.floor, 1e-12) << c.value << " " << c.digits;
    EXPECT_NEAR(gmath::ceilf(c.value, c.digits), c.ceil, 1e-12) << c.value << " " << c.digits;
  }
}

}  // namespace
}  // namespace qm
