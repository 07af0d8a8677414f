// Texts that data files name. A text field of a data record is either the text itself (a plain
// string, shown as it stands) or a reference into the string table: `{ lbl = "hint_name_lbl" }`
// for a top-level text, `{ lbl = "pawn_name_lbl", section = "items" }` for a text of a section,
// and `{ lbl = "collection_name", section = "collections.collection_passenger" }` for a text of
// a section's own sub-section (a dotted path).
// Modules that build records from data resolve such fields once, with the language loaded then.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"

namespace qm {

// A string-table reference as data writes it.
struct TextRef {
  std::string lbl;
  std::string section;  // empty: the table's top level; dots separate nested sections
};

// The reference a value holds: a table whose only fields are a non-empty `lbl` text and an
// optional non-empty `section` text. Nothing for any other value.
std::optional<TextRef> AsTextRef(const Value& value);

// The string table's text for the reference; nothing when the table has none.
std::optional<std::string> FindText(const TextRef& ref);

// The text a data value stands for: a plain string as it is, a reference as the string table's
// text (the id itself, logged once, when the table lacks it, as GetString does). Nothing for any
// other value.
std::optional<std::string> DataText(const Value& value);

// Replaces every field of the record whose value is a text reference by its text. Other fields
// (nested tables included) stay as they are.
void ResolveTextFields(const TableRef& record);

}  // namespace qm
