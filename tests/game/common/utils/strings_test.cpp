// Texts from the registered string table, by id and by section.
#include "game/common/utils/strings.h"

#include <gtest/gtest.h>

#include "core/data_text.h"
#include "core/safe_format.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "engine/text_files.h"
#include "game/common/utils/utils_time.h"
#include "support/test_run.h"

namespace qm {
namespace {

using StringsTest = testing::RunTest;

// Looks up texts by id, at the top level or inside a named section, and checks that an id without
// a text comes back unchanged. StringsTest registers small tables by hand with SetStringTable,
// while ShippedStringsTest loads the shipped table before each test and runs the time texts and
// SafeFormat on it. Misses go to the engine log, so tests clear the log record before they read
// it. With the shipped table the record has to stay empty, which shows that no id was missing.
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
  // Three misses, two lines: the repeat is silent, while the same id looked up in a section is a
  // miss of its own.
  ASSERT_EQ(engine::LogRecord().size(), 2u);
  EXPECT_NE(engine::LogRecord()[0].text.find("'absent_lbl'"), std::string::npos);
  EXPECT_NE(engine::LogRecord()[1].text.find("'other.absent_lbl'"), std::string::npos);
}

TEST_F(StringsTest, ANewTableReplacesTheWholeTable) {
  SetStringTable(Table::Map({{"a", "A"}}));
  SetStringTable(Table::Map({{"b", "B"}}));
  // A merge of both tables would still give "A".
  EXPECT_EQ(GetString("a"), "a");
  EXPECT_EQ(GetString("b"), "B");
}

// The shipped English table fills every time-left form and the photo hint with their numbers.
class ShippedStringsTest : public testing::RunTest {
 protected:
  void SetUp() override {
    DataReadOptions options;
    options.root_name = "g_string_table";
    SetStringTable(engine::LoadDataFile(
        std::string(QM_SOURCE_DIR) + "/assets/data/scripts/system/string-table.tbl", options));
    // Drops what loading may have logged, so the empty-log checks below cover the look-ups alone.
    engine::ClearLogRecord();
  }
  void UseLanguage(const std::string& language) {
    // Works on a copy of the profile, so settings other than the language stay.
    engine::DeviceProfile profile = engine::Device();
    profile.language = language;
    engine::SetDevice(profile);
  }
};

TEST_F(ShippedStringsTest, TimeLeftTextsInEveryForm) {
  struct Case {
    const char* language;
    // 90061 s is 1 day, 1 h, 1 min and 1 s; the English form goes down to minutes, the Japanese
    // one to hours.
    double seconds;
    const char* text;
  } cases[] = {
      {"en", 90, "00:01:30"}, {"en", 3661, "01:01:01"}, {"en", 90061, "1d 01h 01m"},
      {"ja", 90061, "1d 1h"}, {"ko", 3661, "1h 1m"},    {"zh", 59, "0m 59s"},
  };
  for (const Case& c : cases) {
    UseLanguage(c.language);
    EXPECT_EQ(Utils::GetActionTimeInStringValue(c.seconds), c.text) << c.language << c.seconds;
  }
  // The language is still "zh" from the last row.
  EXPECT_EQ(Utils::GetActionTimeInShortStringValue(59), "0m 59s");
  EXPECT_TRUE(engine::LogRecord().empty());
}

TEST_F(ShippedStringsTest, ThePhotoHintTakesItsNumber) {
  const std::string hint = SafeFormat(GetString("other", "load_hint_06_lbl"), 3);
  EXPECT_NE(hint.find(" 3 "), std::string::npos) << hint;
  EXPECT_EQ(hint.find(kMissingArgument), std::string::npos) << hint;
  EXPECT_TRUE(engine::LogRecord().empty());
}

}  // namespace
}  // namespace qm
