// Bound methods.
#include "core/functor.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qm {
namespace {

// Binds methods of a small counter to functors and calls them, so what a call returns depends on
// the total that earlier calls left in the object. A null object or null method pointer throws
// GameAssertion at construction, before any call.
struct Counter {
  int total = 0;
  int Add(int n) { return total += n; }
  std::tuple<int, bool> Both(int n) const { return {total + n, n > 0}; }
};

TEST(FunctorTest, CallsTheMethodOnItsObjectAndReturnsItsResults) {
  Counter c;
  Functor add(&c, &Counter::Add);
  EXPECT_EQ(add(2), 2);
  EXPECT_EQ(add(3), 5);
  EXPECT_EQ(c.total, 5);
  Functor both(&c, &Counter::Both);
  // The two adds left total at 5, so 5 + 1 gives 6.
  EXPECT_EQ(both(1), std::make_tuple(6, true));
  EXPECT_EQ(add.object(), &c);
}

TEST(FunctorTest, ObjectAndMethodAreRequired) {
  Counter c;
  Counter* none = nullptr;
  int (Counter::*no_method)(int) = nullptr;
  EXPECT_THROW(Functor<int(int)>(none, &Counter::Add), GameAssertion);
  EXPECT_THROW(Functor<int(int)>(&c, no_method), GameAssertion);
}

}  // namespace
}  // namespace qm
