// The string-table and balance dumps: the kind of each string-table key (the rules in their
// order), the field escape, the rows and columns that reads at two levels collect, the font file's
// blank repeats, the nine balance sections with their key paths and value texts, and the files
// written into the home's export folder.
#include "game/top/export/export_csv.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/files.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using ExportCsv::Files;

class ExportCsvTest : public RunTest {};

TEST_F(ExportCsvTest, EachTopLevelKeyTakesTheKindOfTheFirstRuleItMatches) {
  struct Case {
    const char* key;
    Value value;
    const char* kind;
  };
  const Case cases[] = {
      {"title_fnt_big", "Quill", "font"},
      {"title_shd", "Quill", "font"},
      {"title_shd_lbl", "Quill", "other"},  // its first "_shd" is not at its end
      {"a_shd_b_shd", "Quill", "other"},    // nor here: the first one counts
      {"caption_lbl", "btn_fnt", "font"},   // a text naming a font
      {"caption_lbl", "btn_fnt_x", "other"},
      {"lbl_quest_story_1", "Go", "quests"},
      {"quest_google_btn_lbl", "Go", "quests"},
      {"lbl_quest_tutorial_x", "Go", "quests"},  // quests are tested before the tutorial
      {"tutorial_achievement_lbl", "Go", "tutorial"},
      {"find_a_pair_hint_lbl", "Go", "tutorial"},
      {"achievement_collection_lbl", "Go", "achievements"},
      {"artifacts_title", "Go", "artifacts"},
      {"items", Value(Table::New()), "items"},
      {"items_lbl", "Go", "other"},  // only the key "items" itself
      {"collection_search_item", "Go", "collections"},
      {"lbl_search_item_apple", "Go", "search_items"},
      {"notification_daily", "Go", "notification"},
      {"new_user_name_lbl", "Player", "other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ExportCsv::StringKind(c.key, c.value), c.kind);
  }
}

TEST_F(ExportCsvTest, TheEscapeKeepsEveryTextOnOneLineOfFields) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"two\nlines", "two\\nlines"},
      {"a\ttab", "a\\ttab"},
      {"a\vvertical tab", "a\\vvertical tab"},
      {"a carriage\rreturn", "a carriage\\rreturn"},
      {"ends\r\n", "ends\\r\\n"},
      {std::string("zero") + '\0' + "byte", "zero\\0byte"},
      {"back\\slash", "back\\\\slash"},
      {"\\n as typed", "\\\\n as typed"},
      {"\"quoted\", with a comma", "\"quoted\", with a comma"},
      {"", ""},
      // Bytes that are not UTF-8 text: a stray byte, a cut sequence, an overlong form.
      {"a\xff"
       "b",
       "a\xef\xbf\xbd"
       "b"},
      {"cut \xe2\x80", "cut \xef\xbf\xbd\xef\xbf\xbd"},
      {"\xc0\xaf\n", "\xef\xbf\xbd\xef\xbf\xbd\\n"},
      {"wide \xc3\xbc kept", "wide \xc3\xbc kept"},
  };
  for (const auto& [text, field] : cases) {
    SCOPED_TRACE(field);
    EXPECT_EQ(ExportCsv::Escape(text), field);
  }
}

TEST_F(ExportCsvTest, ReadsAtTwoLevelsAddColumnsToTheRowsOfTheirKeyPaths) {
  ExportCsv::AddStringTable(
      Table::Map({{"title", "Quill"},
                  {"items", Value(Table::Map({{"apple", "Apple"}, {2, "Two"}}))},
                  {"btn_fnt", "font_a"},
                  {"count_lbl", 5},
                  {"empty_lbl", Value(Table::New())},
                  {"notification_box",
                   Value(Table::Map({{"inner_shd", "shade_a"}, {"text", "one\ntwo"}}))},
                  {"notification\rline\n", "x"}}),
      1);
  ExportCsv::AddStringTable(
      Table::Map({{"title", "Plume"},
                  {"extra", "New"},
                  {"btn_fnt", "font_a"},
                  {"notification_box", Value(Table::Map({{"inner_shd", "shade_b"}}))}}),
      2);
  const Files expected = {
      // A number and an empty table add no row, yet their kind has its file.
      {"other.csv", "title\t\tQuill\tPlume\nextra\t\t\tNew\n"},
      {"items.csv", "items.apple\t\tApple\nitems.2\t\tTwo\n"},
      // A later font equal to the first is left blank; a nested font goes to the font file.
      {"font.csv", "btn_fnt\t\tfont_a\t\nnotification_box.inner_shd\t\tshade_a\tshade_b\n"},
      {"notification.csv", "notification_box.text\t\tone\\ntwo\nnotification\\rline\\n\t\tx\n"},
  };
  EXPECT_EQ(ExportCsv::StringTableFiles(), expected);
}

TEST_F(ExportCsvTest, TheBalanceGivesNineSectionFilesOfKeyPathsAndValues) {
  const TableRef balance = Table::Map({
      {"achievements", Value(Table::Map({{"first", Value(Table::List({10, 20}))}}))},
      {"award", Value(Table::Map({{"coins", 10.5}, {"on", true}, {"name", "A\tB\\C\nD"}}))},
      {"shop_items", Value(Table::New())},
      {"level_cap", 80},
      {"ratio", 1.0 / 3},
      {"big", 1e20},
      {"misc", Value(Table::Map({{"nested", Value(Table::New())}}))},
      {"bad\nkey\t\r", Value(Table::Map({{"in\\side", "x\ry"}}))},
  });
  const Files expected = {
      {"achievements.csv", "achievements.first.1\t10\nachievements.first.2\t20\n"},
      {"award.csv", "award.coins\t10.5\naward.on\ttrue\naward.name\tA\\tB\\\\C\\nD\n"},
      {"shop_items.csv", "shop_items\t{}\n"},
      // A key path is written by the same rule as a value.
      {"other.csv",
       "level_cap\t80\nratio\t0.33333333333333\nbig\t1e+20\nmisc.nested\t{}\n"
       "bad\\nkey\\t\\r.in\\\\side\tx\\ry\n"},
      {"location_state.csv", ""},
      {"quests_settings.csv", ""},
      {"items_in_house.csv", ""},
      {"collection_compile_reward.csv", ""},
      {"collection_compile_tools.csv", ""},
  };
  EXPECT_EQ(ExportCsv::BalanceFiles(balance), expected);
}

TEST_F(ExportCsvTest, TheFilesGoIntoTheHomesExportFolderAndALaterDumpReplacesAnEarlierOne) {
  engine::SetUserFolder(home_.path().string());
  ExportCsv::AddStringTable(Table::Map({{"title", "Quill"}}), 1);
  EXPECT_EQ(ExportCsv::SaveExportStringTable(), std::vector<std::string>{"support/other.csv"});
  engine::WaitForAllFileWrites();
  EXPECT_EQ(TempDir::Read(home_.File("support/other.csv")), "title\t\tQuill\n");

  const std::vector<std::string> written =
      ExportCsv::WriteFiles(ExportCsv::BalanceFiles(Table::Map({{"level_cap", 80}})));
  EXPECT_EQ(written.size(), 9u);
  engine::WaitForAllFileWrites();
  EXPECT_EQ(TempDir::Read(home_.File("support/other.csv")), "level_cap\t80\n");
  EXPECT_TRUE(engine::FileExists(home_.File("support/award.csv")));
}

}  // namespace
}  // namespace qm::testing
