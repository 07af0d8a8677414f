// The first-in first-out list.
#include "core/queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using Items = std::vector<std::string>;

// Fills small queues and checks which item each call reads or takes, with positions counted from
// 1. Reads and removals on an empty queue give nullopt, while a position out of range throws
// GameAssertion.
TEST(QueueTest, FrontFirst) {
  Queue<std::string> q;
  q.Push("a");
  q.Push("b");
  q.Push("c");
  EXPECT_EQ(q.Top(), "a");
  EXPECT_EQ(q.Pop(), "a");
  // Last takes the item off the back, just as Pop takes the front one: of a, b, c only b is left.
  EXPECT_EQ(q.Last(), "c");
  EXPECT_EQ(q.Items(), (Items{"b"}));
  q.Clear();
  EXPECT_EQ(q.Size(), 0u);
  EXPECT_EQ(q.Pop(), std::nullopt);
  EXPECT_EQ(q.Top(), std::nullopt);
  EXPECT_EQ(q.Last(), std::nullopt);
}

// With two items, positions 1 to 3 are valid; 3, one past the end, appends.
TEST(QueueTest, InsertPositions) {
  struct Case {
    std::size_t position;
    Items expected;
  } cases[] = {
      {1, {"x", "a", "b"}},
      {2, {"a", "x", "b"}},
      {3, {"a", "b", "x"}},
  };
  for (const auto& c : cases) {
    Queue<std::string> q;
    q.Push("a");
    q.Push("b");
    q.Insert("x", c.position);
    EXPECT_EQ(q.Items(), c.expected) << c.position;
  }
  Queue<std::string> q;
  q.Push("a");
  EXPECT_THROW(q.Insert("x", 0), GameAssertion);
  EXPECT_THROW(q.Insert("x", 3), GameAssertion);
  Queue<std::string> empty;
  empty.Insert("first", 9);  // into an empty queue whatever the position
  EXPECT_EQ(empty.Items(), (Items{"first"}));
}

TEST(QueueTest, AtChecksTheRange) {
  Queue<int> q;
  q.Push(10);
  q.Push(20);
  EXPECT_EQ(q.At(1), 10);
  EXPECT_EQ(q.At(2), 20);
  EXPECT_THROW(q.At(0), GameAssertion);
  EXPECT_THROW(q.At(3), GameAssertion);
}

}  // namespace
}  // namespace qm
