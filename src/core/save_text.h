// The save text form: how a tree of tables is stored in the player's save, its backup, the cloud
// copy and friends' saves. A writer turns a tree into text and a reader turns the text back into
// a tree; the reader only parses data, nothing in the text is ever run.
//
//   return {
//   -- Table: {1}
//   {
//      "positional value",
//      ["key"]={2},
//   },
//   -- Table: {2}
//   {
//   },
//   }
//
// Each distinct table is written once, numbered breadth-first in order of discovery (the root is
// 1, a key before its value), and every reference to it is written as {N}; shared tables and
// cycles survive a write and a read. Numbers keep 14 significant digits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm {

// Outcome of reading a save: the rebuilt root table, or null and an error text. Errors in the
// text read "<name>:<line>: <what was expected>"; a text that holds no table at all gives exactly
// "empty tables".
struct SaveReadResult {
  TableRef root;
  std::string error;
  explicit operator bool() const { return root != nullptr; }
};

// The save text of a tree, byte for byte. Hooks are not consulted. Raises a GameError, and gives
// no text, for what the reader would refuse: a number that is not finite (as a value or a key), a
// number key with a fraction, or a boolean key.
std::string WriteSaveText(const TableRef& root);
// The same into text, whose storage is used again: a store that writes save after save into one
// string touches no new memory once the string has grown to a save's length. On a GameError the
// text is left empty.
void WriteSaveText(const TableRef& root, std::string& text);

// Limits the reader holds any text to, so a hostile text cannot exhaust memory.
inline constexpr std::size_t kSaveMaxTables = std::size_t{1} << 20;
// Longest number text accepted (every finite double written as a whole number fits).
inline constexpr std::size_t kSaveMaxNumberChars = 330;

// Rebuilds a tree from save text; name_for_errors names the source in error texts. Never raises
// for bad text. Within one table a later entry for the same key replaces an earlier one.
SaveReadResult ReadSaveText(std::string_view text, const std::string& name_for_errors);

}  // namespace qm
