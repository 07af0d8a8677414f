// The string-table and balance dumps read back by Python's csv module, as a spreadsheet imports
// them: texts holding line feeds, tabs, vertical tabs, backslashes, quotes and commas come back
// whole from both dumps; and the runner's `csv` commands on the shipped game write every file into
// the home's export folder, each row of the shape its dump gives, the balance's "other" file
// replacing the string table's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "engine/files.h"
#include "game/top/export/export_csv.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace csv_dumps {

using qm::testing::TempDir;
using Rows = std::vector<std::vector<std::string>>;

// Every dump of the folder as Python's csv module reads it: file name -> rows of texts.
nlohmann::json ReadBack(const TempDir& dir, const std::string& folder) {
  testing::ProgramRun run =
      testing::RunCommand(dir,
                          {"/usr/bin/env", "python3",
                           std::string(QM_SOURCE_DIR) + "/tests/app/read_csv_dumps.py", folder},
                          "");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  if (run.exit_code != 0) return nlohmann::json::object();
  return nlohmann::json::parse(run.out);
}

TEST(CsvDumpsTest, TextsWithLineBreaksTabsAndBackslashesComeBackWholeFromBothDumps) {
  qm::testing::TestRun run;
  TempDir dir;
  engine::SetUserFolder(dir.File("home"));
  const std::string tricky = "Two\nlines, a\ttab and a\vvertical one";
  const std::string more = "back\\slash, \\n typed, \"quoted\" and \xc3\xbc";
  ExportCsv::AddStringTable(
      Table::Map({{"title", tricky}, {"notification_box", Table::Map({{"text", more}})}}), 1);
  ExportCsv::AddStringTable(Table::Map({{"title", more}}), 2);
  ExportCsv::WriteFiles(ExportCsv::StringTableFiles());
  ExportCsv::WriteFiles(ExportCsv::BalanceFiles(
      Table::Map({{"award", Table::Map({{"name", tricky}, {"note", more}, {"coins", 10.5}})}})));
  engine::WaitForAllFileWrites();

  const nlohmann::json dumps = ReadBack(dir, dir.File("home/support"));
  EXPECT_EQ(dumps.value("notification.csv", Rows{}), (Rows{{"notification_box.text", "", more}}));
  EXPECT_EQ(dumps.value("award.csv", Rows{}),
            (Rows{{"award.name", tricky}, {"award.note", more}, {"award.coins", "10.5"}}));
  // The balance's "other" file replaced the string table's.
  EXPECT_EQ(dumps.value("other.csv", Rows{{"x"}}), Rows{});
}

TEST(CsvDumpsTest, TheRunnersCsvCommandsDumpTheShippedGameIntoTheHomesExportFolder) {
  TempDir dir;
  const std::string home = dir.File("home");
  testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", home, "--support", "--log-echo", "off"},
      "wait 3000\ncsv save\ncsv strings\ncsv strings 2\ncsv save\ncsv balance\ncsv strings x\n"
      "wait 100\n");
  EXPECT_EQ(run.exit_code, 1) << run.out << run.err;  // the bad level is a bad line
  EXPECT_NE(run.out.find("csv: wrote nothing (no string table was read: csv strings)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("csv: the string table read at level 2;"), std::string::npos);
  EXPECT_NE(run.out.find("csv: wrote support/achievements.csv, support/award.csv"),
            std::string::npos);
  EXPECT_NE(run.out.find("csv strings: the level is a whole number"), std::string::npos);

  const nlohmann::json dumps = ReadBack(dir, home + "/support");
  const std::set<std::string> balance_files = {"achievements.csv",
                                               "location_state.csv",
                                               "quests_settings.csv",
                                               "items_in_house.csv",
                                               "shop_items.csv",
                                               "collection_compile_reward.csv",
                                               "collection_compile_tools.csv",
                                               "award.csv",
                                               "other.csv"};
  for (const std::string& name : balance_files) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(dumps.contains(name));
    for (const auto& row : dumps[name]) EXPECT_EQ(row.size(), 2u) << row.dump();
  }
  EXPECT_NE(dumps["other.csv"].dump().find(R"(["allow_support","true"])"), std::string::npos);
  // The string table, read twice: each text in its third and fourth column, a font's repeat
  // blank.
  ASSERT_TRUE(dumps.contains("quests.csv"));
  ASSERT_TRUE(dumps.contains("font.csv"));
  std::size_t string_rows = 0;
  for (const auto& [name, rows] : dumps.items()) {
    if (balance_files.count(name)) continue;
    SCOPED_TRACE(name);
    for (const auto& row : rows) {
      ++string_rows;
      ASSERT_EQ(row.size(), 4u) << row.dump();
      EXPECT_EQ(row[1], "");
      EXPECT_EQ(row[3], name == "font.csv" ? std::string() : row[2].get<std::string>());
    }
  }
  EXPECT_GT(string_rows, 100u);
  EXPECT_NE(dumps["quests.csv"].dump().find(R"(["quest_like_lbl","","Go","Go"])"),
            std::string::npos);
}

}  // namespace csv_dumps
}  // namespace qm::app
