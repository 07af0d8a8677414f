// The string-table and balance dumps read back by Python's csv module, as a spreadsheet imports
// them, and by the project's reader, which refuses what the writer never writes: keys and texts
// holding line feeds, carriage returns, tabs, vertical tabs, zero bytes, backslashes, quotes and
// commas come back as the same rows from both dumps, for fixed and for random keys and texts; and
// the runner's `csv` commands on the shipped game write every file into the home's export folder,
// each row of the shape its dump gives, the balance's "other" file replacing the string table's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/text_escape.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/top/export/export_csv.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace csv_dumps {

using qm::testing::TempDir;
using Rows = std::vector<std::vector<std::string>>;

std::string Reader() {
  return std::string(QM_SOURCE_DIR) + "/tests/app/read_csv_dumps.py";
}

// Every dump of the folder as the project's reader reads it (with `raw`, as Python's csv module
// reads it, escapes and all): file name -> rows of texts.
nlohmann::json ReadBack(const TempDir& dir, const std::string& folder, bool raw = false) {
  std::vector<std::string> command = {"/usr/bin/env", "python3", Reader()};
  if (raw) command.push_back("--raw");
  command.push_back(folder);
  testing::ProgramRun run = testing::RunCommand(dir, command, "");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  if (run.exit_code != 0) return nlohmann::json::object();
  return nlohmann::json::parse(run.out);
}

// Each row of the dump as fields of the csv module's reading: as many rows, each with as many
// fields, as the rows written.
void ExpectSameShape(const nlohmann::json& raw, const std::string& file, const Rows& rows) {
  SCOPED_TRACE(file);
  const Rows read = raw.value(file, Rows{});
  ASSERT_EQ(read.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(read[i].size(), rows[i].size()) << i;
}

TEST(CsvDumpsTest, KeysAndTextsWithLineEndsTabsAndBackslashesComeBackAsTheSameRows) {
  qm::testing::TestRun run;
  TempDir dir;
  engine::SetUserFolder(dir.File("home"));
  const std::string tricky = "Two\nlines, a\ttab, a\rcarriage return and a\vvertical one";
  const std::string more = "back\\slash, \\n typed, \"quoted\" and \xc3\xbc\r\n";
  const std::string key = "bad\nkey\twith\ra back\\slash";
  ExportCsv::AddStringTable(
      Table::Map(
          {{"title", tricky}, {"notification_box", Table::Map({{"text", more}})}, {key, more}}),
      1);
  ExportCsv::AddStringTable(Table::Map({{"title", more}}), 2);
  ExportCsv::WriteFiles(ExportCsv::StringTableFiles());
  ExportCsv::WriteFiles(ExportCsv::BalanceFiles(Table::Map(
      {{"award", Table::Map({{"name", tricky}, {"note", more}, {"coins", 10.5}, {key, tricky}})},
       {key, Table::Map({{key, more}})},
       {"odd",
        "a\xff"
        "b"}})));
  engine::WaitForAllFileWrites();
  // The byte that is not UTF-8 went out as U+FFFD, and the log says so.
  EXPECT_TRUE(engine::LogContains("other.csv: bytes that are not UTF-8 written as U+FFFD (1)"));

  const std::string folder = dir.File("home/support");
  const nlohmann::json dumps = ReadBack(dir, folder);
  const Rows notification = {{"notification_box.text", "", more}};
  const Rows award = {{"award.name", tricky},
                      {"award.note", more},
                      {"award.coins", "10.5"},
                      {"award." + key, tricky}};
  // The balance's "other" file replaced the string table's.
  const Rows other = {{key + "." + key, more},
                      {"odd",
                       "a\xef\xbf\xbd"
                       "b"}};
  EXPECT_EQ(dumps.value("notification.csv", Rows{}), notification);
  EXPECT_EQ(dumps.value("award.csv", Rows{}), award);
  EXPECT_EQ(dumps.value("other.csv", Rows{}), other);
  const nlohmann::json raw = ReadBack(dir, folder, true);
  ExpectSameShape(raw, "notification.csv", notification);
  ExpectSameShape(raw, "award.csv", award);
  ExpectSameShape(raw, "other.csv", other);
}

// The rows as the readers give them back: each byte of a text that is not part of UTF-8 as U+FFFD.
Rows AsRead(const Rows& rows) {
  Rows read;
  for (const auto& row : rows) {
    std::vector<std::string>& fields = read.emplace_back();
    for (const std::string& field : row) fields.push_back(WellFormedUtf8(field));
  }
  return read;
}

// Random keys and texts, of every character a line or a field could break on, of plain and wide
// letters and of any byte at all (stray, cut, overlong and surrogate sequences among them): the
// balance's rows and the string table's come back the same from both readers, what is not UTF-8
// as U+FFFD.
TEST(CsvDumpsTest, RandomKeysAndTextsComeBackAsTheSameRowsFromBothReaders) {
  std::mt19937 random(92);
  const std::vector<std::string> pieces = {"\n",
                                           "\r",
                                           "\r\n",
                                           "\t",
                                           "\v",
                                           std::string(1, '\0'),
                                           "\\",
                                           "\\n",
                                           "\\t",
                                           "\\r",
                                           "\\",
                                           "\"",
                                           "'",
                                           ",",
                                           ";",
                                           " ",
                                           ".",
                                           "_fnt",
                                           "x",
                                           "Quill",
                                           "\xc3\xbc",
                                           "\xe2\x80\xa8",
                                           "\xf0\x9f\xa6\x86",
                                           "\x1c",
                                           "\x0c",
                                           "\xe2\x80",
                                           "\xc0\xaf",
                                           "\xed\xa0\x80",
                                           "\xf4\x90\x80\x80"};
  auto text = [&] {
    std::string out;
    for (int n = std::uniform_int_distribution<int>(0, 8)(random); n > 0; --n) {
      // One piece in four is a byte of any value.
      if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
        out += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
      else
        out += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    }
    return out;
  };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    qm::testing::TestRun run;
    TempDir dir;
    engine::SetUserFolder(dir.File("home"));
    // The balance: sections of its own and other keys, each a table of texts.
    TableRef balance = Table::New();
    std::map<std::string, Rows> balance_rows;
    for (int s = 0; s < 12; ++s) {
      const std::string section = s < 4 ? std::string(ExportCsv::kBalanceSections[s]) : text();
      if (!balance->RawGet(section).IsNil()) continue;
      TableRef entries = Table::New();
      Rows& rows = balance_rows[s < 4 ? section : std::string(ExportCsv::kOther)];
      for (int e = 0; e < 20; ++e) {
        const std::string key = text(), value = text();
        if (!entries->RawGet(key).IsNil()) continue;
        entries->RawSet(key, value);
        rows.push_back({section + "." + key, value});
      }
      if (entries->Empty()) rows.push_back({section, "{}"});
      balance->RawSet(section, entries);
    }
    ExportCsv::WriteFiles(ExportCsv::BalanceFiles(balance));
    engine::WaitForAllFileWrites();
    const std::string balance_folder = dir.File("home/support");
    const nlohmann::json balance_read = ReadBack(dir, balance_folder);
    const nlohmann::json balance_raw = ReadBack(dir, balance_folder, true);
    for (const auto& [section, rows] : balance_rows) {
      const std::string file = section + ".csv";
      EXPECT_EQ(balance_read.value(file, Rows{}), AsRead(rows)) << file;
      ExpectSameShape(balance_raw, file, rows);
    }

    // The string table, in a home of its own: the rows its reading collected.
    engine::SetUserFolder(dir.File("strings"));
    TableRef strings = Table::New();
    for (int k = 0; k < 150; ++k) strings->RawSet(text() + "_" + std::to_string(k), text());
    ExportCsv::AddStringTable(strings, 1);
    ExportCsv::WriteFiles(ExportCsv::StringTableFiles());
    engine::WaitForAllFileWrites();
    const std::string strings_folder = dir.File("strings/support");
    const nlohmann::json strings_read = ReadBack(dir, strings_folder);
    const nlohmann::json strings_raw = ReadBack(dir, strings_folder, true);
    ASSERT_FALSE(ExportCsv::Get().items_per_type.empty());
    for (const auto& [kind, rows] : ExportCsv::Get().items_per_type) {
      const std::string file = kind + ".csv";
      EXPECT_EQ(strings_read.value(file, Rows{}), AsRead(rows)) << file;
      ExpectSameShape(strings_raw, file, rows);
    }
  }
}

// What the writer never writes, the reader refuses, naming the file and the line.
TEST(CsvDumpsTest, TheReaderRefusesWhatTheWriterNeverWrites) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string says;
  };
  const Case cases[] = {
      {"a carriage return in a field", "key\tone\rtwo\n", "bad.csv:1: a carriage return"},
      {"a line ended by a carriage return and a line feed", "a\tb\nkey\tvalue\r\n",
       "bad.csv:2: a carriage return"},
      {"a last line without its line feed", "a\tb\nkey\tvalue", "bad.csv:2: the last line"},
      {"a vertical tab standing as itself", "key\ta\vb\n", "bad.csv:1: a vertical tab"},
      {"a zero byte standing as itself", std::string("key\ta") + '\0' + "b\n",
       "bad.csv:1: a zero byte"},
      {"a line of one field", "a\tb\nlonely\n", "bad.csv:2: a row of one field"},
      {"an empty line", "a\tb\n\nc\td\n", "bad.csv:2: a row of one field"},
      {"a backslash that starts no escape", "key\tone\\qtwo\n", "bad.csv:1: a backslash"},
      {"a backslash at a field's end", "key\\\tvalue\n", "bad.csv:1: a backslash"},
      {"text that is not UTF-8", "key\t\xff\xfe\n", "bad.csv: not UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("dumps/good.csv", "key\tvalue \\n \\r \\0\n");
    dir.Write("dumps/bad.csv", c.bytes);
    testing::ProgramRun run =
        testing::RunCommand(dir, {"/usr/bin/env", "python3", Reader(), dir.File("dumps")}, "");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  // What the writer writes, it reads.
  TempDir dir;
  dir.Write("dumps/good.csv", "key\tvalue \\n \\r \\0\nempty\t\n");
  testing::ProgramRun run =
      testing::RunCommand(dir, {"/usr/bin/env", "python3", Reader(), dir.File("dumps")}, "");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out).value("good.csv", Rows{}),
            (Rows{{"key", std::string("value \n \r ") + '\0'}, {"empty", ""}}));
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
