// The data form: reading shipped and downloaded data files as data only, with member references to
// the id tables, and writing text the reader reads back.
#include "core/data_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/error.h"
#include "core/id_tables.h"
#include "support/test_run.h"

namespace qm {
namespace {

// Reads short literal texts through ReadDataText and checks the tree, the whole error message or
// the lines and sources that come back. SetUp registers the id tables the texts refer to, and Read
// turns a failed read into a test failure while still handing back a table. The writer tests go
// the other way: they build tables, write them with WriteDataText and, for the round trip, read
// the text again. Places are found through the run that the fixture's base provides, so the one
// test outside the fixture expects tables with lines but no source.
class DataTextTest : public testing::RunTest {
 protected:
  // HOMode's members are numbers, so [HOMode.Day] is the same key as [2] and can fall on a list
  // position. FriendActionType's members are strings and give named keys. A reference to an id
  // table that is not registered is a read error, so this has to come before the reads.
  void SetUp() override {
    IdTables::RegisterIdTable("HOMode", Table::Map({{"Night", 1}, {"Day", 2}, {"Ice", 3}}));
    IdTables::RegisterIdTable("FriendActionType",
                              Table::Map({{"Visit", "visit"}, {"Help", "help"}}));
  }

  // Reads text that must be good.
  TableRef Read(std::string_view text, const DataReadOptions& options = {}) {
    DataReadResult result = ReadDataText(text, "test.tbl", options);
    EXPECT_TRUE(result) << result.error;
    // A failed read has no table to give. The empty one lets the caller's lookups go on and fail
    // as plain mismatches instead of following a null reference.
    return result.table ? result.table : Table::New();
  }
};

// One text mixes the forms a file may use: both comment kinds, a long comment with its own bracket
// level, commas and semicolons, a comma before a closing brace, and keys given as names, strings,
// numbers and id members. What follows the root table is not data and is left unread, even an
// unfinished string.
TEST_F(DataTextTest, ReadsTheDataForm) {
  TableRef t = Read(R"(-- balance of the game
balance = {
  revision = 12, --[[ a block comment
  that spans lines ]] ho_search_time = {
    default = 180;
    smartphone = { [HOMode.Day] = { 10, 20, 30, }, [HOMode.Night] = {5} },
  },
  --[==[ a comment with ]] inside ]==]
  visit_friend_actions = {
    [FriendActionType.Visit] = { [DefaultValue] = { strength_cost = 2, reputation_add = -1.5e1 } },
  },
  ["a key with spaces"] = "yes", [7] = true, [-2.5] = false,
  "first", 'second', .5, 0x1F,
}
function balanceApplyDynamicFix() print("not data") end
balanceApplyDynamicFix() "an unfinished string after the root is never read)");
  EXPECT_EQ(t->Get("revision"), Value(12));
  EXPECT_EQ(GetPath(t, {"ho_search_time", "default"}), Value(180));
  // HOMode.Day is 2, so the path goes to key 2 of smartphone and then to its third item: { 10, 20,
  // 30, } gives 30.
  EXPECT_EQ(GetPath(t, {"ho_search_time", "smartphone", 2, 3}), Value(30));
  EXPECT_EQ(GetPath(t, {"ho_search_time", "smartphone", 1, 1}), Value(5));
  EXPECT_EQ(GetPath(t, {"visit_friend_actions", "visit", "Default", "strength_cost"}), Value(2));
  // The key FriendActionType.Visit reads as the string "visit", and -1.5e1 as -15.
  EXPECT_EQ(GetPath(t, {"visit_friend_actions", "visit", "Default", "reputation_add"}), Value(-15));
  EXPECT_EQ(t->Get("a key with spaces"), Value("yes"));
  EXPECT_EQ(t->Get(7), Value(true));
  EXPECT_EQ(t->Get(-2.5), Value(false));
  // Values without a key are numbered by themselves, whatever keyed entries stand between them:
  // "first", 'second', .5 and 0x1F take 1 to 4. Key 7 lies past a gap and does not lengthen the
  // list.
  ASSERT_EQ(t->Length(), 4u);
  EXPECT_EQ(t->Get(1), Value("first"));
  EXPECT_EQ(t->Get(2), Value("second"));
  EXPECT_EQ(t->Get(3), Value(0.5));
  EXPECT_EQ(t->Get(4), Value(31));
  // Four list items, three named tables and numbers (revision, ho_search_time,
  // visit_friend_actions), the key with spaces, 7 and -2.5 make 10.
  EXPECT_EQ(t->Size(), 10u);
}

// The two spellings of a key are one key: "p" takes position 1 and [1] = "q" replaces it, just as
// ["b"] replaces b. A later nil removes the entry, so c is gone and a, 1 and b remain.
TEST_F(DataTextTest, LaterDuplicateKeyWins) {
  TableRef t = Read(R"(return { a = 1, a = 2, "p", [1] = "q", b = 3, ["b"] = 4, c = 5, c = nil })");
  EXPECT_EQ(t->Get("a"), Value(2));
  EXPECT_EQ(t->Get(1), Value("q"));
  EXPECT_EQ(t->Get("b"), Value(4));
  EXPECT_FALSE(t->Has("c"));
  EXPECT_EQ(t->Size(), 3u);
}

// A key given again takes the later value and keeps the place of its first entry, with a few keys
// and with many, in a plain table and in one with number keys or a removal among its entries.
TEST_F(DataTextTest, AKeyGivenAgainKeepsItsFirstPlace) {
  struct Case {
    const char* text;
    const char* entries;  // key=value in the table's order
  };
  // List positions come out ahead of named keys even if the text names a key first, as b in the
  // first case. A removal gives the place up: in the last case b = nil drops b, so b = 5 enters
  // behind a. The thirteen different keys of the second case are there to cover a larger table.
  const Case cases[] = {
      {"return { b = 1, 'x', a = 2, b = 3, 'y' }", "1=x 2=y b=3 a=2"},
      {"return { k1 = 1, k2 = 2, k3 = 3, k4 = 4, k5 = 5, k6 = 6, k7 = 7, k8 = 8, k9 = 9, k10 = 10, "
       "k11 = 11, k12 = 12, k13 = 13, k2 = 20, k13 = 130 }",
       "k1=1 k2=20 k3=3 k4=4 k5=5 k6=6 k7=7 k8=8 k9=9 k10=10 k11=11 k12=12 k13=130"},
      {"return { b = 1, [2] = 'q', 'x', b = 3, a = nil, a = 4 }", "1=x 2=q b=3 a=4"},
      {"return { b = 1, a = 2, b = nil, b = 5 }", "a=2 b=5"},
  };
  for (const Case& c : cases) {
    std::string entries;
    for (const auto& [key, value] : Read(c.text)->Entries()) {
      if (!entries.empty()) entries += ' ';
      // Handles only whole numbers and strings, for keys and values alike, so a new case must keep
      // to these or extend the printing.
      entries += key.IsNumber() ? std::to_string(key.AsInt()) : key.AsString();
      entries += '=';
      entries += value.IsNumber() ? std::to_string(value.AsInt()) : value.AsString();
    }
    EXPECT_EQ(entries, c.entries) << c.text;
  }
}

// A member that a known id table lacks is an absent value, not an error, whereas an unknown table
// fails the read. This lets an entry with an unknown id drop out without losing the rest of the
// file.
TEST_F(DataTextTest, MissingMemberLeavesTheEntryOut) {
  TableRef t = Read("return { x = HOMode.Dusk, y = 1, HOMode.Dusk, HOMode.Ice, nil, 'z' }");
  EXPECT_FALSE(t->Has("x"));
  EXPECT_EQ(t->Get("y"), Value(1));
  // An absent positional value still takes its list position.
  EXPECT_FALSE(t->Has(1));
  // The positions are counted over absent items too: HOMode.Dusk takes 1, HOMode.Ice 2, nil 3 and
  // 'z' 4. HOMode.Ice itself has the value 3.
  EXPECT_EQ(t->Get(2), Value(3));
  EXPECT_FALSE(t->Has(3));
  EXPECT_EQ(t->Get(4), Value("z"));
  // Only y, 2 and 4 hold a value.
  EXPECT_EQ(t->Size(), 3u);
}

TEST_F(DataTextTest, StringEscapes) {
  struct Case {
    // The literal as it stands in the data text, with its quotes.
    const char* literal;
    // A std::string and not a char pointer, because the "\0" case expects one zero byte, which a
    // pointer would take for an empty text.
    std::string expected;
  } cases[] = {
      {R"("plain")", "plain"},
      {R"('single "quoted"')", "single \"quoted\""},
      {R"("double 'quoted'")", "double 'quoted'"},
      {R"("a\nb\tc\rd\\e\"f\'g")", "a\nb\tc\rd\\e\"f'g"},
      {R"("\65\066\0671")", "ABC1"},
      {R"("\0")", std::string(1, '\0')},
      {R"("\255")", "\xFF"},
      {R"("\x41\x6a")", "Aj"},
      {R"("\u{48}\u{e9}\u{20AC}")", "H\xC3\xA9\xE2\x82\xAC"},
      {"\"line\\\nbreak\"", "line\nbreak"},
      {"\"skip\\z   \n   spaces\"", "skipspaces"},
      {"\"\xD0\x9F\xD1\x80\xD0\xB8\"", "\xD0\x9F\xD1\x80\xD0\xB8"},
      {R"("")", ""},
  };
  for (const auto& c : cases) {
    TableRef t = Read(std::string("return { s = ") + c.literal + " }");
    EXPECT_EQ(t->Get("s"), Value(c.expected)) << c.literal;
  }
}

TEST_F(DataTextTest, RootNameChecks) {
  // The second value tells whether `return` may stand where the root name is expected. With false,
  // "return {}" is refused for 'balance'; with true the same text reads.
  DataReadOptions balance{"balance", false};
  DataReadResult ok = ReadDataText("balance = { a = 1 }", "b.tbl", balance);
  ASSERT_TRUE(ok) << ok.error;
  EXPECT_EQ(ok.name, "balance");

  struct Case {
    const char* text;
    DataReadOptions options;
    const char* error;  // empty: the read succeeds
  } cases[] = {
      {"return {}", balance, "b.tbl:1: 'balance' expected, found 'return'"},
      {"update_game_needed = {}", balance,
       "b.tbl:1: 'balance' expected, found 'update_game_needed'"},
      {"return {}", {"balance", true}, ""},
      {"strings = {}", {}, ""},
      {"return {}", {}, ""},
      {"return {}", {"", false}, "b.tbl:1: a name expected, found 'return'"},
      {"\n\n{}", {}, "b.tbl:3: a name or 'return' expected, found '{'"},
  };
  for (const auto& c : cases) {
    DataReadResult r = ReadDataText(c.text, "b.tbl", c.options);
    EXPECT_EQ(r.error, c.error) << c.text;
    // The result's truth and its message must agree, so that a caller may test either.
    EXPECT_EQ(static_cast<bool>(r), std::string(c.error).empty()) << c.text;
  }
}

// Numbers read as their value, however they end: at a comma, a brace, a comment or the text's end.
TEST_F(DataTextTest, NumbersReadAsTheirValue) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"0", 0},
      {"7", 7},
      {"007", 7},
      {"123456789012345", 123456789012345.0},    // fifteen digits
      {"1234567890123456", 1234567890123456.0},  // sixteen
      {"12345678901234567890", 12345678901234567890.0},
      {"5.", 5},
      {"2.25", 2.25},
      {"5e2", 500},
      {"5E-1", 0.5},
      {"0x10", 16},
      {"0XfF", 255},
      {"-12", -12},
  };
  for (const Case& c : cases) {
    // The ending matters because the reader has to tell where the digits stop. In "7--c" the minus
    // signs start a comment and must not make the number malformed.
    for (const char* after : {"}", ",}", " }", "--c\n}", "\n}"}) {
      const std::string text = std::string("return { x = ") + c.text + after;
      SCOPED_TRACE(text);
      EXPECT_EQ(Read(text)->RawGet("x"), Value(c.value));
    }
    // The same number straight after the opening brace, without a key, becomes list position 1.
    const std::string listed = std::string("return {") + c.text + "}";
    EXPECT_EQ(Read(listed)->RawGet(1), Value(c.value)) << listed;
  }
}

// The whole message is compared, so a change of wording in the reader must be made here as well.
// For an unclosed brace it holds two lines: where the reading stopped, and where the brace was
// opened.
TEST_F(DataTextTest, MalformedTextNamesFileAndLine) {
  struct Case {
    // A std::string because the last case is built: of an unknown name of 100 letters the message
    // shows 32 and then dots.
    std::string text;
    std::string error;
  } cases[] = {
      {"", "f.tbl:1: a name or 'return' expected, found end of text"},
      {"balance {", "f.tbl:1: '=' expected after 'balance', found '{'"},
      {"balance = 5", "f.tbl:1: '{' expected, found '5'"},
      {"return {\n a = 1\n b = 2 }", "f.tbl:3: '}' expected (to close '{' at line 1), found 'b'"},
      {"return {\r\n a = {\r\n\r\n } ",
       "f.tbl:4: '}' expected (to close '{' at line 1), found end of text"},
      {"return {\n x = Foo.Bar }", "f.tbl:2: unknown id table 'Foo'"},
      {"return {\n x = Foo.Bar.Baz }", "f.tbl:2: unknown id table 'Foo'"},
      {"return {\n\n [HOMode.Dusk] = 1 }",
       "f.tbl:3: key in brackets reads as absent (HOMode has no member 'Dusk')"},
      {"return { [nil] = 1 }", "f.tbl:1: key in brackets reads as absent"},
      {"return { [{}] = 1 }", "f.tbl:1: a table cannot be a key"},
      {"return { ['a' = 1 }", "f.tbl:1: ']' expected, found '='"},
      {"return { [1] 2 }", "f.tbl:1: '=' expected after ']', found '2'"},
      {"return {\n\n x = \"abc }", "f.tbl:3: unfinished string"},
      {"return { x = 'abc\n' }", "f.tbl:1: unfinished string"},
      {"return { x = '\\300' }", "f.tbl:1: decimal escape too large"},
      {"return { x = '\\q' }", "f.tbl:1: invalid escape sequence \\ followed by 'q'"},
      {"return { x = '\\xZZ' }", "f.tbl:1: hexadecimal digit expected in escape \\x"},
      {"return { x = '\\u{110000}' }", "f.tbl:1: code point too large in escape \\u"},
      {"return { x = 12ab }", "f.tbl:1: malformed number near '12ab'"},
      {"return { x = 1.2.3 }", "f.tbl:1: malformed number near '1.2.3'"},
      {"return { x = 1e }", "f.tbl:1: malformed number near '1e'"},
      {"return { x = 0x }", "f.tbl:1: malformed number near '0x'"},
      {"return { x = 7_ }", "f.tbl:1: malformed number near '7_'"},
      {"return { x = 12", "f.tbl:1: '}' expected (to close '{' at line 1), found end of text"},
      {"return {\n x = 1e999 }", "f.tbl:2: number out of range near '1e999'"},
      {"return { x = foo }", "f.tbl:1: unknown name 'foo'"},
      {"return { x = - y }", "f.tbl:1: number expected after '-', found 'y'"},
      {"return { x = HOMode. }", "f.tbl:1: member name expected after '.', found '}'"},
      {"return {\n --[[ never closed\n x = 1 }", "f.tbl:2: unfinished long comment"},
      {"return { x = 1 ", "f.tbl:1: '}' expected (to close '{' at line 1), found end of text"},
      {"return { x = @ }", "f.tbl:1: value expected, found '@'"},
      {"return { x = 1 = 2 }", "f.tbl:1: '}' expected (to close '{' at line 1), found '='"},
      {"return { \x01 }", "f.tbl:1: value expected, found byte 0x01"},
      {"return { x = " + std::string(100, 'a') + " }",
       "f.tbl:1: unknown name '" + std::string(32, 'a') + "...'"},
  };
  for (const auto& c : cases) {
    DataReadResult r = ReadDataText(c.text, "f.tbl", {});
    EXPECT_FALSE(r) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
  }
}

TEST_F(DataTextTest, TablesKeepTheLineTheyOpenOnThroughACopy) {
  TableRef root = Read("-- a layout\nreturn {\n  a = { 1, 2 },\n  b = {\n    c = {},\n  },\n}\n");
  TableRef copy = DeepCopy(root);
  for (const TableRef& t : {root, copy}) {
    EXPECT_EQ(t->Line(), 2u);
    EXPECT_EQ(t->RawGet("a").AsTable()->Line(), 3u);
    EXPECT_EQ(t->RawGet("b").AsTable()->Line(), 4u);
    EXPECT_EQ(t->RawGet("b").AsTable()->RawGet("c").AsTable()->Line(), 5u);
  }
  // Lines of a text start at 1, so 0 marks a table that was not read from one.
  EXPECT_EQ(Table::New()->Line(), 0u);
}

// A generated text names the file and line each piece of it came from; errors name both places.
TEST_F(DataTextTest, ErrorsNameTheLineAGeneratedTextCameFrom) {
  const std::string text =
      "balance = {\n"                // 1
      "  --@from parts/one.tbl:1\n"  // 2
      "  a = 1,\n"                   // 3: one.tbl:1
      "  b = 2,\n"                   // 4: one.tbl:2
      "  --@from parts/two.tbl:7\n"  // 5
      "  c = 3,\n"                   // 6: two.tbl:7
      "  --@from parts/one.tbl:3\n"  // 7
      "  d = 4,\n"                   // 8: one.tbl:3
      "  --@from\n"                  // 9
      "  e = 5,\n"                   // 10: the file's own
      "  --@from nowhere\n"          // 11: no line, only a comment
      "  f = 6,\n"                   // 12: the file's own
      "}\n";
  struct Case {
    std::size_t line;
    const char* error;
  } cases[] = {
      {3, "g.tbl:3 (parts/one.tbl:1): unknown name 'broken'"},
      {4, "g.tbl:4 (parts/one.tbl:2): unknown name 'broken'"},
      {6, "g.tbl:6 (parts/two.tbl:7): unknown name 'broken'"},
      {8, "g.tbl:8 (parts/one.tbl:3): unknown name 'broken'"},
      {10, "g.tbl:10: unknown name 'broken'"},
      {12, "g.tbl:12: unknown name 'broken'"},
  };
  for (const Case& c : cases) {
    std::string broken = text;
    std::size_t line_start = 0;
    for (std::size_t i = 1; i < c.line; ++i) line_start = broken.find('\n', line_start) + 1;
    // Each line used by the cases has one "= " with a one-character value behind it, so replacing
    // a single character swaps the whole value and leaves the line count as it was.
    const std::size_t value = broken.find("= ", line_start) + 2;
    broken.replace(value, 1, "broken");
    EXPECT_EQ(ReadDataText(broken, "g.tbl").error, c.error) << c.line;
  }
  DataReadResult good = ReadDataText(text, "g.tbl");
  ASSERT_TRUE(good) << good.error;
  EXPECT_EQ(good.source->Place(4), "g.tbl:4 (parts/one.tbl:2)");
  EXPECT_EQ(good.source->Place(1), "g.tbl:1");
  EXPECT_EQ(good.source->Place(0), "g.tbl");
}

TEST_F(DataTextTest, TheSourceKeepsEntryLinesWhenAsked) {
  const std::string text =
      "return {\n"                // 1
      "  a = 1,\n"                // 2
      "  list = {\n"              // 3
      "    'x',\n"                // 4
      "    'y', 'z',\n"           // 5
      "  },\n"                    // 6
      "  [HOMode.Day] = 2,\n"     // 7
      "  a = 'again',\n"          // 8
      "  row = { 5, 6, k = 7,\n"  // 9
      "    k = 8 },\n"            // 10
      "  late =\n"                // 11
      "    { 1 },\n"              // 12
      "}\n";
  DataReadOptions options;
  // Without this the source can answer only with the lines of tables, as the end of the test
  // shows.
  options.entry_lines = true;
  DataReadResult read = ReadDataText(text, "e.tbl", options);
  ASSERT_TRUE(read) << read.error;
  const DataSource& source = *read.source;
  const Table& root = *read.table;
  const Table& list = *root.RawGet("list").AsTable();
  const Table& row = *root.RawGet("row").AsTable();
  EXPECT_EQ(source.LineOf(row, 2), 9u);         // on the line its table opens on
  EXPECT_EQ(source.LineOf(row, "k"), 10u);      // the later entry, off that line
  EXPECT_EQ(source.LineOf(root, "late"), 12u);  // a table answers with its own line
  EXPECT_EQ(source.LineOf(root, "a"), 8u);      // the entry that stands
  EXPECT_EQ(source.LineOf(root, "list"), 3u);
  EXPECT_EQ(source.LineOf(root, 2), 7u);
  EXPECT_EQ(source.LineOf(list, 1), 4u);
  EXPECT_EQ(source.LineOf(list, 3), 5u);
  EXPECT_EQ(source.LineOf(root, "missing"), 1u);  // the table's own line
  // Without the option only the tables know their lines.
  DataReadResult plain = ReadDataText(text, "e.tbl");
  ASSERT_TRUE(plain) << plain.error;
  EXPECT_EQ(plain.source->LineOf(*plain.table, "a"), 1u);
  EXPECT_EQ(plain.source->LineOf(*plain.table, "list"), 3u);
}

// A table read in a run names its place wherever it went, through copies too; a later read of the
// same file that fails leaves the place to the tables read before.
TEST_F(DataTextTest, ATableNamesItsPlaceForTheWholeRun) {
  const std::string text = "return {\n  --@from part.tbl:5\n  a = { x = 1,\n    y = 2 },\n}\n";
  DataReadOptions options;
  options.entry_lines = true;
  // Only the table is kept and the rest of the result is dropped, so the places below must be
  // reached from the table alone.
  TableRef root = ReadDataText(text, "p.tbl", options).table;
  ASSERT_TRUE(root);
  TableRef a = root->RawGet("a").AsTable();
  TableRef copy = DeepCopy(a);
  EXPECT_EQ(PlaceOf(*a), "p.tbl:3 (part.tbl:5)");
  EXPECT_EQ(PlaceOf(*copy), "p.tbl:3 (part.tbl:5)");
  EXPECT_EQ(PlaceOf(*a, "y"), "p.tbl:4 (part.tbl:6)");
  EXPECT_EQ(PlaceOf(*root, "a"), "p.tbl:3 (part.tbl:5)");
  // Fails at the brace after "b =". It uses the file name of the first read on purpose: the next
  // check shows that the earlier source still answers for that name.
  EXPECT_FALSE(ReadDataText("return { b = }", "p.tbl"));
  EXPECT_EQ(PlaceOf(*a, "y"), "p.tbl:4 (part.tbl:6)");
  EXPECT_EQ(PlaceOf(*Table::New()), "");
  EXPECT_EQ(SourceOf(*Table::New()), nullptr);
}

// Uses TEST instead of the fixture, so there is no run to hold sources. The line is stored in the
// table itself and survives, while source 0 means none and makes PlaceOf give an empty text.
TEST(DataTextWithoutRunTest, TablesKeepTheirLinesButNoSource) {
  DataReadResult read = ReadDataText("return {\n  a = {},\n}", "n.tbl");
  ASSERT_TRUE(read) << read.error;
  const Table& a = *read.table->RawGet("a").AsTable();
  EXPECT_EQ(a.Line(), 2u);
  EXPECT_EQ(a.Source(), 0u);
  EXPECT_EQ(PlaceOf(a), "");
}

TEST_F(DataTextTest, DeepNestingIsRefusedCleanly) {
  // Builds a text of the given depth on one line: 2 gives "return {{}}".
  auto nested = [](std::size_t depth) {
    return "return " + std::string(depth, '{') + std::string(depth, '}');
  };
  // The root counts as the first level, so exactly kMaxDataDepth braces still read and one more is
  // refused.
  DataReadResult deepest = ReadDataText(nested(kMaxDataDepth), "d.tbl");
  EXPECT_TRUE(deepest) << deepest.error;
  EXPECT_EQ(ReadDataText(nested(kMaxDataDepth + 1), "d.tbl").error,
            "d.tbl:1: tables nested deeper than 200");
  // Hostile downloaded text: a million opening braces, never closed.
  EXPECT_EQ(ReadDataText("return " + std::string(1'000'000, '{'), "d.tbl").error,
            "d.tbl:1: tables nested deeper than 200");
}

// The reader as purchase info texts use it: `return` and one record of names, values and nested
// records, nothing looked up and nothing after it.
TEST_F(DataTextTest, ARecordTextReadsNamesAsAbsentAndNothingAfterIt) {
  DataReadOptions record;
  // Makes `return` the only accepted start, so "rec = { }" fails.
  record.allow_name = false;
  record.bracket_keys = false;
  // A bare name then reads as absent without any lookup. The reader takes HOMode as such a name,
  // so the dot behind it is unexpected and the message asks for the closing brace.
  record.resolve_names = false;
  // Comments may still follow the record, as the first case shows, but anything else is an error.
  record.allow_trailing_text = false;
  // {{{}}} has three levels and reads; a fourth is refused.
  record.max_depth = 3;
  struct Case {
    const char* text;
    const char* error;  // empty: the read succeeds
  } cases[] = {
      {"return { a = os, b = nil, DefaultValue, 7 } -- a comment\n", ""},
      {"return {{{}}}", ""},
      {"rec = { }", "r.tbl:1: 'return' expected, found 'rec'"},
      {"return { [1] = 2 }", "r.tbl:1: value expected, found '['"},
      {"return { a = HOMode.Day }", "r.tbl:1: '}' expected (to close '{' at line 1), found '.'"},
      {"return { a = f() }", "r.tbl:1: '}' expected (to close '{' at line 1), found '('"},
      {"return { }\n x", "r.tbl:2: end of text expected, found 'x'"},
      {"return {{{{}}}}", "r.tbl:1: tables nested deeper than 3"},
  };
  for (const auto& c : cases) {
    DataReadResult r = ReadDataText(c.text, "r.tbl", record);
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_EQ(static_cast<bool>(r), std::string(c.error).empty()) << c.text;
  }
  TableRef t = ReadDataText("return { a = os, b = nil, DefaultValue, 7 }", "r.tbl", record).table;
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Size(), 1u);  // the absent name keeps its position
  EXPECT_EQ(t->RawGet(2), Value(7));
}

TEST_F(DataTextTest, BareIdConstants) {
  // A constant stands for its value wherever a value may stand, so in brackets it gives the key
  // "1024x768", which could not be written as a plain name.
  IdTables::RegisterIdConstant("TabletKey", "1024x768");
  TableRef t = Read("return { [TabletKey] = { w = 1 }, fallback = DefaultValue }");
  EXPECT_EQ(GetPath(t, {"1024x768", "w"}), Value(1));
  EXPECT_EQ(t->Get("fallback"), Value("Default"));
}

// Deep comparison of two plain trees (no shared tables).
bool SameTree(const Value& a, const Value& b) {
  if (!a.IsTable() || !b.IsTable()) {
    // -0.0 equals 0.0 in a plain comparison, so the sign bit is compared too; otherwise a writer
    // that lost the sign would pass.
    if (a.IsNumber() && b.IsNumber()) {
      return a == b && std::signbit(a.AsNumber()) == std::signbit(b.AsNumber());
    }
    return a == b;
  }
  const auto& ta = *a.AsTable();
  const auto& tb = *b.AsTable();
  // With equal sizes it is enough to look up the entries of one table in the other: if all of them
  // are found, there is no room for an extra key. The order of entries is not compared.
  if (ta.Size() != tb.Size() || ta.Length() != tb.Length()) return false;
  for (const auto& [k, v] : ta.Entries()) {
    if (!SameTree(v, tb.RawGet(k))) return false;
  }
  return true;
}

TEST_F(DataTextTest, WriterRoundTrip) {
  TableRef t = Table::Map({
      {"name", "Quill \"Marsh\"\n\t\\ \x01\x7f\xD0\x9F"},
      {"end", 1},  // a keyword: written in brackets
      {"a b", 2},  // not an identifier
      {"_ok9", 3},
      {1.5, "fraction key"},
      {10, "after a gap"},
      {true, "bool key"},
      {-4, -0.0},
      {"numbers", Table::List({0.1, 1e300, -2.5e-300, 123456789012345678.0, 0, 5e-324})},
      {"nested", Table::Map({{"list", Table::List({Table::List({1}), Table::New(), "x"})}})},
  });
  // Set after the named keys, so that the list part is not simply the first thing that was put in.
  // Key 10 stays outside the list because of the gap.
  t->RawSet(1, "one");
  t->RawSet(2, "two");
  std::string text = WriteDataText(t, "balance");
  DataReadResult back = ReadDataText(text, "w.tbl", {"balance", false});
  ASSERT_TRUE(back) << back.error << "\n" << text;
  EXPECT_TRUE(SameTree(Value(t), Value(back.table))) << text;
  // Writing the table that was read must give the same text again. This also covers the order of
  // entries, which SameTree ignores.
  EXPECT_EQ(WriteDataText(back.table, "balance"), text);
  EXPECT_EQ(WriteDataText(Table::New(), ""), "return {}\n");
}

TEST_F(DataTextTest, WriterForm) {
  TableRef t = Table::Map({{"rev", 3}, {"times", Table::List({10, 20.5})}, {"x y", Table::New()}});
  t->RawSet(1, "first");
  // The list comes first although its item was set last. A table of plain numbers stays on one
  // line, the root has a line for each entry, and "x y" needs brackets because it is not a name.
  EXPECT_EQ(WriteDataText(t, "balance"),
            "balance = {\n"
            "  \"first\",\n"
            "  rev = 3,\n"
            "  times = {10, 20.5},\n"
            "  [\"x y\"] = {},\n"
            "}\n");
}

TEST_F(DataTextTest, WriterRefusals) {
  TableRef shared = Table::List({1});
  // The text has no way to say that two entries are one table: reading it back would give two
  // separate tables, so the writer refuses.
  TableRef twice = Table::Map({{"a", shared}, {"b", shared}});
  TableRef cycle = Table::New();
  cycle->RawSet("self", cycle);
  TableRef deep = Table::New();
  TableRef last = deep;
  // Hangs kMaxDataDepth tables below the first one, which makes one level more than the reader
  // accepts.
  for (std::size_t i = 0; i < kMaxDataDepth; ++i) {
    TableRef next = Table::New();
    last->RawSet("n", next);
    last = next;
  }
  struct Case {
    const char* what;
    TableRef table;
    std::string root;
  } cases[] = {
      {"shared table", twice, "d"},
      {"cycle", cycle, "d"},
      {"nan", Table::List({std::nan("")}), "d"},
      {"infinity", Table::Map({{"x", -std::numeric_limits<double>::infinity()}}), "d"},
      {"table key", Table::Map({{Table::New(), 1}}), "d"},
      {"too deep", deep, "d"},
      {"bad root name", Table::New(), "not a name"},
      {"keyword root name", Table::New(), "end"},
  };
  // NaN and infinity have no number form the reader knows, and a root name must be an identifier
  // that is no keyword, or the text could not be read again.
  for (const auto& c : cases) {
    EXPECT_THROW(WriteDataText(c.table, c.root), GameError) << c.what;
  }
  // The table holds a reference to itself until its entry is cleared, and dropping the local
  // reference alone would not undo that.
  cycle->Clear();
}

}  // namespace
}  // namespace qm
