// Texts that data records name: which values are string-table references, and a record's
// reference fields replaced by their texts.
#include "game/common/utils/data_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/html_log.h"
#include "game/common/utils/strings.h"
#include "support/test_run.h"

namespace qm {
namespace {

using DataTextsTest = testing::RunTest;

// An empty `expected` means that the value must not be taken for a reference.
struct RefCase {
  const char* name;
  Value value;
  std::optional<TextRef> expected;
};

// A table whose list position 2 is cut off from the list: a keyed entry with a number key.
Value WithCutPosition() {
  TableRef t = Table::Map({{"lbl", "pawn_lbl"}});
  // Position 1 is not filled, so 2 cannot continue the list and stays a keyed entry. The label
  // alone would make a reference; this extra key is what must prevent it.
  t->RawSet(Value(2), Value("x"));
  return Value(t);
}

TEST_F(DataTextsTest, OnlyALabelAndASectionMakeAReference) {
  // A reference has a non-empty text as label, optionally a non-empty text as section, and nothing
  // else. One extra field or list entry turns the table into ordinary data, even beside a valid
  // label.
  const std::vector<RefCase> cases = {
      {"label alone", Value(Table::Map({{"lbl", "hint_lbl"}})), TextRef{"hint_lbl", ""}},
      {"label and section", Value(Table::Map({{"section", "items"}, {"lbl", "pawn_lbl"}})),
       TextRef{"pawn_lbl", "items"}},
      {"dotted section", Value(Table::Map({{"lbl", "c_lbl"}, {"section", "collections.a"}})),
       TextRef{"c_lbl", "collections.a"}},
      {"plain text", Value("hint_lbl"), std::nullopt},
      {"number", Value(3), std::nullopt},
      {"empty table", Value(Table::New()), std::nullopt},
      {"section alone", Value(Table::Map({{"section", "items"}})), std::nullopt},
      {"empty label", Value(Table::Map({{"lbl", ""}})), std::nullopt},
      {"empty section", Value(Table::Map({{"lbl", "a"}, {"section", ""}})), std::nullopt},
      {"label not a text", Value(Table::Map({{"lbl", 5}})), std::nullopt},
      {"another field", Value(Table::Map({{"lbl", "a"}, {"size", "b"}})), std::nullopt},
      {"a third field", Value(Table::Map({{"lbl", "a"}, {"section", "b"}, {"x", "c"}})),
       std::nullopt},
      {"a list part", Value(Table::List({"a"})), std::nullopt},
      {"a position cut off the list", WithCutPosition(), std::nullopt},
  };
  for (const RefCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TextRef> ref = AsTextRef(c.value);
    // Has to stop the test on a mismatch, as `expected` is dereferenced below whenever a reference
    // was found.
    ASSERT_EQ(ref.has_value(), c.expected.has_value());
    if (!ref) continue;
    EXPECT_EQ(ref->lbl, c.expected->lbl);
    EXPECT_EQ(ref->section, c.expected->section);
  }
}

TEST_F(DataTextsTest, ARecordsReferencesBecomeTheirTextsAndNothingElseChanges) {
  // Sections may be nested: "collections.a" is followed through two tables to reach c_lbl.
  SetStringTable(
      Table::Map({{"hint_lbl", "Hint"},
                  {"items", Table::Map({{"pawn_lbl", "Pawn"}})},
                  {"collections", Table::Map({{"a", Table::Map({{"c_lbl", "Cups"}})}})}}));
  // Needed for the count of log lines at the end.
  engine::ClearLogRecord();
  // Has a label, but `size` makes it ordinary data. It must stay in the record, and its own label
  // must not be replaced by a text either.
  const TableRef nested = Table::Map({{"lbl", "hint_lbl"}, {"size", 2}});
  const TableRef record =
      Table::Map({{"name", Table::Map({{"lbl", "hint_lbl"}})},
                  {"desc", Table::Map({{"lbl", "pawn_lbl"}, {"section", "items"}})},
                  {"group", Table::Map({{"lbl", "c_lbl"}, {"section", "collections.a"}})},
                  {"lost", Table::Map({{"lbl", "absent_lbl"}, {"section", "items"}})},
                  {"title", "Plain"},
                  {"count", 4},
                  {"look", Value(nested)}});
  record->Append(Value(Table::Map({{"lbl", "hint_lbl"}})));  // the list part stays as it is
  // Works on the record itself, so whatever else holds this table sees the texts as well.
  ResolveTextFields(record);
  EXPECT_EQ(record->RawGet("name"), Value("Hint"));
  EXPECT_EQ(record->RawGet("desc"), Value("Pawn"));
  EXPECT_EQ(record->RawGet("group"), Value("Cups"));
  EXPECT_EQ(record->RawGet("lost"), Value("absent_lbl"));  // the id itself, logged
  EXPECT_EQ(record->RawGet("title"), Value("Plain"));
  EXPECT_EQ(record->RawGet("count"), Value(4));
  EXPECT_EQ(record->RawGet("look"), Value(nested));
  EXPECT_EQ(nested->RawGet("lbl"), Value("hint_lbl"));
  ASSERT_TRUE(record->RawGet(1).IsTable());
  // The keyed order is kept: each text stands where its reference stood.
  std::vector<std::string> keys;
  // Visits the keyed part only, so the appended list entry does not appear among the names.
  record->ForEachKeyed([&](const Value& key, const Value&) { keys.push_back(key.AsString()); });
  EXPECT_EQ(keys,
            (std::vector<std::string>{"name", "desc", "group", "lost", "title", "count", "look"}));
  // One line for the one missing label; the references that were found log nothing. The size is
  // asserted first because the next line reads entry 0.
  ASSERT_EQ(engine::LogRecord().size(), 1u);
  EXPECT_NE(engine::LogRecord()[0].text.find("'items.absent_lbl'"), std::string::npos);
}

TEST_F(DataTextsTest, ADataTextIsAPlainTextOrAReferencesText) {
  SetStringTable(Table::Map({{"hint_lbl", "Hint"}}));
  EXPECT_EQ(DataText(Value("As it is")), "As it is");
  EXPECT_EQ(DataText(Value(Table::Map({{"lbl", "hint_lbl"}}))), "Hint");
  // A label missing from the string table still gives a text, its own id.
  EXPECT_EQ(DataText(Value(Table::Map({{"lbl", "gone_lbl"}}))), "gone_lbl");
  // No result means that the value is no text at all, which callers can tell from a missing label.
  EXPECT_EQ(DataText(Value(7)), std::nullopt);
  EXPECT_EQ(DataText(Value(Table::Map({{"text", "x"}}))), std::nullopt);
}

}  // namespace
}  // namespace qm
