// Texts from the registered string table, by id and by section.
#include "game/utils/strings.h"

#include <gtest/gtest.h>

#include "engine/html_log.h"
#include "support/test_run.h"

namespace qm {
namespace {

using StringsTest = testing::RunTest;

TEST_F(StringsTest, TextsByIdAndSectionOrTheIdItself) {
  SetStringTable(Table::Map({{"btn_menu_ok", "OK"},
                             {"level_lbl", 5},  // not a text
                             {"other", Table::Map({{"pause_lbl", "Pause"}})}}));
  EXPECT_EQ(GetString("btn_menu_ok"), "OK");
  EXPECT_EQ(GetString("other", "pause_lbl"), "Pause");
  EXPECT_EQ(GetString("pause_lbl"), "pause_lbl");  // only in its section
  EXPECT_EQ(GetString("items", "pause_lbl"), "pause_lbl");
  EXPECT_EQ(GetString("level_lbl"), "level_lbl");
  EXPECT_EQ(GetString("btn_menu_ok", "x"), "x");  // a text is not a section
}

TEST_F(StringsTest, MissingIdsAreLoggedOncePerRun) {
  engine::ClearLogRecord();
  EXPECT_EQ(GetString("absent_lbl"), "absent_lbl");  // no table registered
  EXPECT_EQ(GetString("absent_lbl"), "absent_lbl");
  EXPECT_EQ(GetString("other", "absent_lbl"), "absent_lbl");
  ASSERT_EQ(engine::LogRecord().size(), 2u);
  EXPECT_NE(engine::LogRecord()[0].text.find("'absent_lbl'"), std::string::npos);
  EXPECT_NE(engine::LogRecord()[1].text.find("'other.absent_lbl'"), std::string::npos);
}

TEST_F(StringsTest, ANewTableReplacesTheWholeTable) {
  SetStringTable(Table::Map({{"a", "A"}}));
  SetStringTable(Table::Map({{"b", "B"}}));
  EXPECT_EQ(GetString("a"), "a");
  EXPECT_EQ(GetString("b"), "B");
}

}  // namespace
}  // namespace qm
