// The data form of shipped and downloaded data (`.tbl` files: balance, strings, layouts, store
// variants, item records, resource lists): a table constructor assigned to a root name
// (`balance = { ... }`) or returned (`return { ... }`). The reader takes it as data only; nothing
// in it is ever run. The writer produces text that the reader reads back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
  // Whether text may follow the root table's closing brace (it is never read); when not, only
  // blanks and comments may.
  bool allow_trailing_text = true;
  // How deep tables may nest.
  std::size_t max_depth = kMaxDataDepth;

  bool operator==(const DataReadOptions&) const = default;
};

struct DataReadResult {
  TableRef table;     // the root table; nullptr when the read failed
  std::string name;   // the root name as written; empty for `return { ... }`
  std::string error;  // on failure: "<file>:<line>: <what was expected>"
  explicit operator bool() const { return table != nullptr; }
};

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
