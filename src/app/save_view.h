// The live save as the runner shows it: what a save would write now (the profile in memory, not
// the file last written), one section of it by a dotted path, and the check of an expected value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::app {

// The player's save in memory once a game is loaded or made; none before.
TableRef LiveSave();

// The value at a dotted path of keys in a save (a number segment also picks a list position);
// none, with the reason in `error`, when the path leads nowhere.
std::optional<Value> SaveSection(const TableRef& root, std::string_view path, std::string& error);

// The paths of the save's values (not tables) whose path holds the word, in any case, each as
// "PATH = VALUE" the way `save PATH` prints it, by path (segment by segment, list positions by
// number). A table reached twice (a shared one) is walked once.
std::vector<std::string> SavePathsHolding(const TableRef& root, std::string_view word);

// A section of the save as `save PATH` prints it: a table in the data form (or the save form when
// it shares tables), any other value as "PATH = VALUE", the value as the save writes it.
std::string SectionText(const std::string& path, const Value& value);

// Whether the value at `path` (none: there is no value) is the expected one: a decimal number
// equal to it, `nil` for none, or its text as `save PATH` prints it (a text also as it is,
// without quotes). `seen` gets the value as `save PATH` prints it ("nil"; for a table, its keys:
// "a table with the keys __value, timer").
bool ValueIs(const std::optional<Value>& value, std::string_view expected, std::string& seen);

}  // namespace qm::app
