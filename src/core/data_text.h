// The data form of shipped and downloaded data (`.tbl` files: balance, strings, layouts, store
// variants, item records, resource lists): a table constructor assigned to a root name
// (`balance = { ... }`) or returned (`return { ... }`). The reader takes it as data only; nothing
// in it is ever run. The writer produces text that the reader reads back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/value.h"

namespace qm {

// How deep tables may nest in a data file. Deeper text is refused with an error instead of
// exhausting the stack; real data nests a dozen levels at most.
inline constexpr std::size_t kMaxDataDepth = 200;

struct DataReadOptions {
  // The name the text must assign its table to (e.g. "balance"); empty accepts any name.
  std::string root_name;
  // Whether `return { ... }` is accepted in place of `name = { ... }`, and the other way round.
  bool allow_return = true;
  bool allow_name = true;
  // Whether `[key] = value` entries are accepted.
  bool bracket_keys = true;
  // Whether a bare name in value position is looked up among the id tables (an unknown one is an
  // error); when not, it reads as absent, like nil, and nothing is looked up.
  bool resolve_names = true;
  // Whether a value after '=' may be a bare word of letters, digits, '_', '.' and '-' (the ids a
  // purchase payload writes without quotes): taken whole (a "--" in it starts no comment), it
  // reads as the number it is when the whole word is one, as true, false or nil by name, and
  // else as absent, like any bare name that is not resolved.
  bool bare_words = false;
  // Whether text may follow the root table's closing brace (it is never read); when not, only
  // blanks and comments may.
  bool allow_trailing_text = true;
  // How deep tables may nest.
  std::size_t max_depth = kMaxDataDepth;
  // Whether the source keeps the line of every entry (a table keeps its own line as well,
  // Table::Line()), for data whose errors are found after the read, such as the balance's.
  bool entry_lines = false;

  bool operator==(const DataReadOptions&) const = default;
};

// Where the lines of a generated data file come from. A tool that joins pieces of other files
// writes before each piece a comment naming the piece's file and the line the piece starts at:
//
//   --@from tools/balance/30_economy.tbl:1
//
// The lines after it are lines 1, 2, ... of that file, up to the next such comment; "--@from"
// alone ends the piece (the lines after it are the file's own).
class DataOrigins {
 public:
  struct Origin {
    std::string file;
    std::size_t line = 0;
  };
  // A comment on line `line` says the next line is line `file_line` of `file` (an empty file
  // ends the piece before it).
  void Add(std::size_t line, std::string file, std::size_t file_line);
  // Where a line of the text was made from; nothing for a line outside every piece.
  std::optional<Origin> Of(std::size_t line) const;

  struct Mark {
    std::size_t line;  // the first line of the piece
    Origin origin;     // where that line came from
  };
  // The pieces, by line: what Add was given, each comment's line + 1 with its origin.
  const std::vector<Mark>& Marks() const { return marks_; }

 private:
  std::vector<Mark> marks_;  // by line
};

// Where the data of one read stands, for errors about it found during the read or later: the
// file, the origins its comments name and, when asked for, the lines of its entries. The run
// keeps the source of every read (see SourceOf), so a table found anywhere later can name its
// place.
class DataSource {
 public:
  explicit DataSource(std::string file) : file_(std::move(file)) {}
  // The same lines and origins, read from a file of another name (the same bytes elsewhere).
  DataSource(const DataSource& other, std::string file) : DataSource(other) {
    file_ = std::move(file);
  }

  const std::string& file() const { return file_; }
  DataOrigins& origins() { return origins_; }
  const DataOrigins& origins() const { return origins_; }

  // "<file>:<line>", followed by the file and line the line was made from when the text names
  // them: "balance.tbl:412 (tools/balance/30_economy.tbl:57)". Line 0 (unknown) gives the file.
  std::string Place(std::size_t line) const;

  // Keeps the line of an entry.
  void AddEntry(const Table& table, const Value& key, std::size_t line);
  // The line of the entry under the key: a table's own line, else the kept line of the entry,
  // else the line of the table that holds it (0 when that is unknown too).
  std::size_t LineOf(const Table& table, const Value& key) const;
  // Each kept entry line in the order kept: fn(table, key, line).
  template <class Fn>
  void ForEachEntry(Fn&& fn) const {
    for (const Entry& e : entries_) fn(*e.table, e.key, std::size_t{e.line});
  }

 private:
  struct Entry {
    const Table* table;
    Value key;
    uint32_t line;
  };
  std::string file_;
  DataOrigins origins_;
  std::vector<Entry> entries_;  // in the order read, so the last one of a key is its own
};

struct DataReadResult {
  TableRef table;     // the root table; nullptr when the read failed
  std::string name;   // the root name as written; empty for `return { ... }`
  std::string error;  // on failure: "<file>:<line>: <what was expected>" (see DataSource::Place)
  std::shared_ptr<const DataSource> source;  // always given
  explicit operator bool() const { return table != nullptr; }
};

// The sources of the run's reads, by the number their tables keep: one number for each file, whose
// source is that of its latest read that succeeded.
struct DataTextState {
  std::vector<std::shared_ptr<const DataSource>> sources;  // number N at N - 1
  std::unordered_map<std::string, uint16_t> numbers;       // by file
};

// The source a table was read from in this run; nullptr for a table made otherwise or read while
// no run was active.
std::shared_ptr<const DataSource> SourceOf(const Table& table);
// Where the entry under the key stands, as data errors name it ("balance.tbl:412
// (tools/balance/30_economy.tbl:57)"): the entry's own line where its source keeps it, else the
// line of the table; empty for a table that was not read.
std::string PlaceOf(const Table& table, const Value& key);
// The same for the table itself: where it opens.
std::string PlaceOf(const Table& table);
// The text of a data error about the entry under the key: "<place>: " + what, or what alone where
// the table was not read.
std::string PlacedError(const Table& table, const Value& key, std::string_view what);

// The number the run gives the tables read from the file, which SourceOf looks up: given at the
// file's first read in the run; 0 without a run or once the numbers ran out.
uint16_t SourceNumber(const std::string& file);

// Whether a data file loaded as a table may serve the process's later runs (engine::LoadDataFile):
// off in the game, which makes one run; a test program, which makes one a test, turns it on
// before its first run. The reads kept are the process's one state outside a run.
void KeepDataAcrossRuns(bool keep);
bool DataKeptAcrossRuns();

// A read kept for the process's later runs: the bytes of the file `path`, read with the options,
// their tables numbered `number` in the run that read them.
struct KeptDataRead {
  std::string path;
  std::string bytes;
  DataReadOptions options;
  uint16_t number = 0;
  DataReadResult result;
};
// The reads kept for bytes of that hash; a GameAssertion while data is not kept across runs.
std::vector<KeptDataRead>& KeptDataReads(std::size_t bytes_hash);

// Reads data text. Never raises for bad text: the result carries the error instead.
DataReadResult ReadDataText(std::string_view text, const std::string& file_name,
                            const DataReadOptions& options = {});

// Writes a table in the data form, assigned to root_name (`return { ... }` when it is empty).
// Entries are written in the table's own order (list part, then keyed entries in insertion order);
// names that are identifiers are written bare, other keys in brackets; numbers in their shortest
// exact form. Raises a GameError for a table reached twice (shared or cyclic), a table used as a
// key, a non-finite number, nesting deeper than kMaxDataDepth or a root name that is not an
// identifier.
std::string WriteDataText(const TableRef& table, std::string_view root_name);

// Whether the text can be written as a bare name in a data file (an identifier, not a keyword).
bool IsDataName(std::string_view text);

}  // namespace qm
