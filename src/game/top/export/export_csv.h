// The developers' tab-separated dumps ("export_csv"): the string table split by kind of text, one
// file per kind, for translation work, and the balance split by section, one file per section, for
// review in a spreadsheet. Each row is a key path (nested keys joined by "."), then its columns.
// Every field, the key path too, is written by one rule: a backslash, line feed, carriage return,
// tab, vertical tab and zero byte as "\\", "\n", "\r", "\t", "\v" and "\0", so every row stays
// one line of fields whatever its keys and texts hold; a byte that is not part of UTF-8 text is
// written as U+FFFD, with a log line, since the dumps' readers take UTF-8 only. The files go
// into the export folder of the home.
// No screen calls the dumps; the runner's `csv` command does.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/value.h"

namespace qm::ExportCsv {

// The folder of the home the dumps are written into.
inline constexpr const char* kExportFolder = "support/";
inline constexpr const char* kStringTableUnit = "assets/data/scripts/system/string-table";
// The sections of the balance that get a file of their own; every other key goes to "other".
inline constexpr std::string_view kBalanceSections[] = {"achievements",
                                                        "location_state",
                                                        "quests_settings",
                                                        "items_in_house",
                                                        "shop_items",
                                                        "collection_compile_reward",
                                                        "collection_compile_tools",
                                                        "award"};
inline constexpr const char* kOther = "other";
inline constexpr const char* kFont = "font";

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;
// File name -> content.
using Files = std::map<std::string, std::string>;

struct State {
  // `items_per_type`: kind -> rows, filled by every string-table read and never emptied.
  std::map<std::string, Rows> items_per_type;
  // Kind -> key path -> position of its row, so a later read finds the row it adds a column to.
  std::map<std::string, std::unordered_map<std::string, std::size_t>> row_index;
};

State& Get();

// The kind of a top-level key of the string table (and its value).
std::string StringKind(const std::string& key, const Value& value);
// Whether the first "_fnt" or the first "_shd" of the path is its last four characters.
bool EndsWithFontMark(std::string_view path);
// A text as a field: backslash, line feed, carriage return, tab, vertical tab and zero byte as a
// backslash and a letter (or "0"), and each byte that is not part of well-formed UTF-8 as U+FFFD
// (`replaced`, when given, learns how many).
std::string Escape(std::string_view text, std::size_t* replaced = nullptr);
// The key path one level down: "parent.key" (numbers in decimal).
std::string ChildPath(const std::string& parent, const Value& key);

// Adds the texts of a string table to `items_per_type`: at `level` 1 in the third column, at any
// other level in the fourth (a path already seen gets the text as its next column instead).
void AddStringTable(const TableRef& table, int level);
// `MakeExportStringTable`: reads the string table the loader finds now and adds its texts.
void MakeExportStringTable(int level);
// The files of `items_per_type`, "<kind>.csv" each.
Files StringTableFiles();
// `SaveExportStringTable`: writes those files into the export folder.
std::vector<std::string> SaveExportStringTable();

// The nine section files of a balance table, "<section>.csv" each, empty ones included.
Files BalanceFiles(const TableRef& balance);
// `ExportBalanceTable`: the loaded balance (loaded first when it is not) into the export folder.
std::vector<std::string> ExportBalanceTable();

// Writes the files into the export folder of the home on the writer thread (a failure is logged);
// answers their paths relative to the home.
std::vector<std::string> WriteFiles(const Files& files);

}  // namespace qm::ExportCsv
