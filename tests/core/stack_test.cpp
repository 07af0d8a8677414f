// The value stack over a shared list.
#include "core/stack.h"

#include <gtest/gtest.h>

#include "core/error.h"

namespace qm {
namespace {

TEST(StackTest, LastPushedIsTheTop) {
  Stack s;
  s.Push(1);
  s.Push("two");
  EXPECT_EQ(s.Top(), Value("two"));
  EXPECT_EQ(s.Pop(), Value("two"));
  EXPECT_EQ(s.Pop(), Value(1));
  // An empty stack answers nil from both calls rather than failing, and the size stays at 0 after
  // the extra Pop.
  EXPECT_TRUE(s.Pop().IsNil());
  EXPECT_TRUE(s.Top().IsNil());
  EXPECT_EQ(s.Size(), 0u);
}

TEST(StackTest, NilIsRefused) {
  Stack s;
  try {
    s.Push(Value());
    FAIL() << "nil was pushed";
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), "\n\nNill value passed.");
  }
  // The refused push must leave no entry behind.
  EXPECT_EQ(s.Size(), 0u);
}

TEST(StackTest, SharesTheGivenListUntilCleared) {
  auto saved = Table::List({"a", "b"});
  Stack s(saved);
  s.Push("c");
  // Push writes into the caller's own list, so its length goes from 2 to 3.
  EXPECT_EQ(saved->Length(), 3u);
  EXPECT_EQ(s.Items(), saved);

  // The iterator runs bottom to top, the reverse of Pop, and returns nil once past the end.
  auto next = s.AllItems();
  EXPECT_EQ(next(), Value("a"));
  EXPECT_EQ(next(), Value("b"));
  EXPECT_EQ(next(), Value("c"));
  EXPECT_TRUE(next().IsNil());

  s.Clear();
  EXPECT_EQ(s.Size(), 0u);
  EXPECT_NE(s.Items(), saved);
  EXPECT_EQ(saved->Length(), 3u);  // the old list is left as it was
}

}  // namespace
}  // namespace qm
