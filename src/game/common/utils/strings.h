// Texts and font ids of the string table (`g_string_table`): the table of the game's language,
// read by id at its top level or in one of its sections ("other", "items", ...). An id the table
// lacks reads as the id itself, so a missing text shows up on screen instead of breaking it; each
// missing id is logged once per run.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm {

struct StringTableState {
  TableRef table;                    // the registered table; none until one is registered
  std::set<std::string> logged_ids;  // missing ids already logged ("section.id" for sections)
};

// Registers the loaded string table (nullptr: none); loading a new one replaces the whole table.
void SetStringTable(TableRef table);
// The registered table, or nullptr.
const TableRef& GetStringTable();

// The text of a top-level id; the id itself when the table has no text under it.
std::string GetString(std::string_view id);
// The text of an id in a section; the id itself when the section or the text is missing.
std::string GetString(std::string_view section, std::string_view id);
// The text a layout's `text` names: the top-level text, else the text of the section "other";
// the id itself when neither holds it.
std::string GetLayoutString(std::string_view id);

}  // namespace qm
