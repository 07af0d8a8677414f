// Log lines of values, the memory line and the debug dump of value trees.
#include "game/common/utils/utils_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/html_log.h"
#include "support/test_run.h"

namespace qm {
namespace {

using UtilsLogTest = testing::RunTest;

// Checks the text that the logging helpers make, and where it goes. For helpers that write to the
// engine log the tests clear the log record, call the helper and read the recorded lines back, so
// the clearing has to come first. JoinLogValues and TableText return their text and are compared
// directly. The table cases include a cycle and a shared table, which the dump has to get through
// without repeating a table.
TEST_F(UtilsLogTest, ValuesUpToTheLastOneThatIsSet) {
  // A nil between set values is written out, while nils at the end are dropped; 1 / 3 shows 14
  // significant digits.
  const std::vector<std::pair<std::vector<Value>, std::string>> cases = {
      {{"a", Value(), 3}, "a, nil, 3"},
      {{"a", Value()}, "a"},
      {{}, ""},
      {{Value(), Value()}, ""},
      {{true, 0.5, -2, "x y"}, "true, 0.5, -2, x y"},
      {{1.0 / 3}, "0.33333333333333"},
  };
  for (const auto& [values, line] : cases) EXPECT_EQ(Utils::JoinLogValues(values), line);
  engine::ClearLogRecord();
  Utils::EngineLog("a", Value(), 3);
  ASSERT_FALSE(engine::LogRecord().empty());
  EXPECT_EQ(engine::LogRecord().back().text, "a, nil, 3");
  EXPECT_EQ(engine::LogRecord().back().style, engine::LogStyle::Plain);
}

TEST_F(UtilsLogTest, MemoryLineCarriesTheMessage) {
  engine::ClearLogRecord();
  Utils::LogMemoryUsage("after scene");
  Utils::LogMemoryUsage();
  ASSERT_EQ(engine::LogRecord().size(), 2u);
  EXPECT_NE(engine::LogRecord()[0].text.find(" KB after scene"), std::string::npos);
  EXPECT_EQ(engine::LogRecord()[1].text.rfind("[memory] ", 0), 0u);
}

// The debugging dumps go to the engine log: standard output is the runner's transcript.
TEST_F(UtilsLogTest, TableDumpAndCallStackGoToTheLogNotTheTranscript) {
  engine::ClearLogRecord();
  ::testing::internal::CaptureStdout();
  Utils::LogTable(Value(Table::Map({{"energy", 80}})));
  Utils::PrintStack();
  // Reading the text also ends the capture, so later failure messages reach the console again.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  ASSERT_EQ(engine::LogRecord().size(), 2u);
  EXPECT_EQ(engine::LogRecord()[0].text, "energy = 80\n");
  const std::string& stack = engine::LogRecord()[1].text;
  EXPECT_EQ(stack.rfind("stack traceback:\n", 0), 0u);
  EXPECT_GT(stack.size(), std::string("stack traceback:\n").size());
}

TEST(TableText, NestedTablesIndentedAndCyclesEnd) {
  TableRef root = Table::Map({{"a", 1}, {"sub", Table::Map({{"b", "two"}})}});
  TableRef sub = root->Get("sub").AsTable();
  sub->Set("back", root);  // a cycle
  sub->Set(1, true);
  const std::string text = Utils::TableText(Value(root));
  char identity[32];
  // The table met again is printed as its address, which is known only at run time.
  std::snprintf(identity, sizeof identity, "table: %p", static_cast<const void*>(root.get()));
  EXPECT_EQ(text,
            "a = 1\nsub:\n    1 = true\n    b = two\n    back = " + std::string(identity) + "\n");
  // Breaks the cycle of references between root and sub.
  sub->Clear();
  EXPECT_EQ(Utils::TableText(Value(7)), "7\n");
  EXPECT_EQ(Utils::TableText(Value()), "nil\n");
}

TEST(TableText, ASharedTableIsShownOnce) {
  TableRef shared = Table::Map({{"x", 1}});
  TableRef root = Table::Map({{"first", shared}, {"second", shared}});
  const std::string text = Utils::TableText(Value(root));
  // Equal first and last positions mean that the row is not repeated.
  EXPECT_EQ(text.find("x = 1"), text.rfind("x = 1"));
  EXPECT_NE(text.find("second = table: "), std::string::npos);
}

}  // namespace
}  // namespace qm
