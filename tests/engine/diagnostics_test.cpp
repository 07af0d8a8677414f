// The process's own figures for the developer's log: the call stack as text.
#include "engine/diagnostics.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::engine {
namespace {

TEST(CallStackText, OneLinePerFrameEachEndingInABreak) {
  const std::string text = CallStackText();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  // At least this test, the test runner and the program's entry.
  EXPECT_GE(lines, 3u);
  EXPECT_EQ(text.find("\n\n"), std::string::npos);
}

}  // namespace
}  // namespace qm::engine
