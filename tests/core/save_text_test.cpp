// The save text form: exact bytes, what survives a write and a read (gaps, sharing, cycles, every
// byte, 14 digits), the empty cases, and bad texts and trees refused with a clear error.
#include "core/save_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "core/error.h"
#include "support/test_run.h"

namespace qm {
namespace {

// Reads text that must be good.
TableRef Read(const std::string& text) {
  SaveReadResult r = ReadSaveText(text, "save.tbl");
  EXPECT_TRUE(r.root) << r.error;
  return r.root;
}

TableRef RoundTrip(const TableRef& root) {
  return Read(WriteSaveText(root));
}

TEST(SaveTextTest, WritesTheExactBytes) {
  auto child = Table::Map({{"x", 0.5}});
  auto root = Table::List({10, "two"});
  root->RawSet("name", "Quill");
  root->RawSet("child", child);
  root->RawSet(7, true);
  root->RawSet("off", false);
  EXPECT_EQ(WriteSaveText(root),
            "return {\n"
            "-- Table: {1}\n"
            "{\n"
            "   10,\n"
            "   \"two\",\n"
            "   [\"name\"]=\"Quill\",\n"
            "   [\"child\"]={2},\n"
            "   [7]=true,\n"
            "   [\"off\"]=false,\n"
            "},\n"
            "-- Table: {2}\n"
            "{\n"
            "   [\"x\"]=0.5,\n"
            "},\n"
            "}");
}

TEST(SaveTextTest, ListWithAGapKeepsItsThreeEntries) {
  auto t = Table::New();
  t->RawSet(1, "a");
  t->RawSet(2, "b");
  t->RawSet(4, "d");
  std::string text = WriteSaveText(t);
  EXPECT_NE(text.find("{\n   \"a\",\n   \"b\",\n   [4]=\"d\",\n},\n"), std::string::npos) << text;
  auto back = Read(text);
  EXPECT_EQ(back->Length(), 2u);
  EXPECT_EQ(back->Size(), 3u);
  EXPECT_EQ(back->RawGet(4).AsString(), "d");
}

TEST(SaveTextTest, EmptyTableIsItsCommentAndBraces) {
  auto root = Table::Map({{"empty", Table::New()}, {"after", 1}});
  std::string text = WriteSaveText(root);
  EXPECT_NE(text.find("-- Table: {2}\n{\n},\n}"), std::string::npos) << text;
  auto back = Read(text);
  ASSERT_TRUE(back->RawGet("empty").IsTable());
  EXPECT_TRUE(back->RawGet("empty").AsTable()->Empty());
  EXPECT_EQ(back->RawGet("after").AsNumber(), 1);
}

TEST(SaveTextTest, SharedTableIsWrittenOnceAndSharedAfterReading) {
  auto last = Table::Map({{"screen", "adventure"}});
  auto history = Table::List({Table::Map({{"screen", "map"}}), last});
  auto root = Table::Map({{"history", history}, {"last", last}});
  std::string text = WriteSaveText(root);
  EXPECT_EQ(text.find("-- Table: {5}"), std::string::npos) << text;  // 1 root, 2 history, 3, 4
  auto back = Read(text);
  Table* via_last = back->RawGet("last").TablePtr();
  Table* via_history = back->RawGet("history").AsTable()->RawGet(2).TablePtr();
  ASSERT_NE(via_last, nullptr);
  EXPECT_EQ(via_last, via_history);
  via_last->RawSet("screen", "shop");
  EXPECT_EQ(via_history->RawGet("screen").AsString(), "shop");
}

TEST(SaveTextTest, SelfCycleReadsBackAsTheSameCycle) {
  auto root = Table::New();
  root->RawSet("self", root);
  std::string text = WriteSaveText(root);
  EXPECT_NE(text.find("[\"self\"]={1},"), std::string::npos);
  auto back = Read(text);
  EXPECT_EQ(back->RawGet("self").TablePtr(), back.get());
  root->Clear();
  back->Clear();
}

TEST(SaveTextTest, TableKeysAreNumberedBeforeTheirValues) {
  auto key = Table::Map({{"k", 1}});
  auto value = Table::Map({{"v", 2}});
  auto root = Table::New();
  root->RawSet(key, value);
  std::string text = WriteSaveText(root);
  EXPECT_NE(text.find("[{2}]={3},"), std::string::npos) << text;
  auto back = Read(text);
  auto entries = back->KeyedEntries();
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_TRUE(entries[0].first.IsTable());
  EXPECT_EQ(entries[0].first.AsTable()->RawGet("k").AsNumber(), 1);
  EXPECT_EQ(entries[0].second.AsTable()->RawGet("v").AsNumber(), 2);
}

TEST(SaveTextTest, EveryByteSurvivesInValuesAndKeys) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::string special = std::string("q\"b\\n\nr\rz") + '\0' + "s\x1a" + "e\x1a";
  auto root = Table::List({all, special, std::string("\x1a")});
  root->RawSet(all, "all as a key");
  std::string text = WriteSaveText(root);
  EXPECT_NE(text.find(R"("q\"b\\n\nr\rz\000s"..string.char(26).."e"..string.char(26).."")"),
            std::string::npos);
  EXPECT_NE(text.find(R"(   ""..string.char(26).."",)"), std::string::npos);
  auto back = Read(text);
  EXPECT_EQ(back->RawGet(1).AsString(), all);
  EXPECT_EQ(back->RawGet(2).AsString(), special);
  EXPECT_EQ(back->RawGet(3).AsString(), "\x1a");
  EXPECT_EQ(back->RawGet(all).AsString(), "all as a key");
}

// Where two long texts first differ, or npos: a failure names a place, not megabytes.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
  auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (at.first == a.end() && at.second == b.end()) return std::string::npos;
  return static_cast<std::size_t>(at.first - a.begin());
}

// Texts far longer than the writer's first guess at the length come out whole: one table with
// a long list, one value longer than any step the text grows by, and a long value made of
// escapes.
TEST(SaveTextTest, LongTablesAndTextsComeOutWhole) {
  const std::string plain(3 << 20, 'm');
  const std::string quotes(1 << 19, '"');
  std::string escaped;
  for (std::size_t i = 0; i < quotes.size(); ++i) escaped += "\\\"";
  auto list = Table::New();
  std::string list_body;
  for (int i = 1; i <= 300000; ++i) {
    list->Append(i * 3);
    list_body += "   " + std::to_string(i * 3) + ",\n";
  }
  const std::string head = "return {\n-- Table: {1}\n{\n";
  const std::string tail = "},\n}";
  EXPECT_EQ(FirstDifference(WriteSaveText(list), head + list_body + tail), std::string::npos);
  EXPECT_EQ(
      FirstDifference(WriteSaveText(Table::List({plain})), head + "   \"" + plain + "\",\n" + tail),
      std::string::npos);
  EXPECT_EQ(FirstDifference(WriteSaveText(Table::Map({{"q", quotes}})),
                            head + "   [\"q\"]=\"" + escaped + "\",\n" + tail),
            std::string::npos);
}

TEST(SaveTextTest, NumbersKeepFourteenDigits) {
  auto root = Table::List(
      {0.1 + 0.2, 12345678901234.0, 1712345678.0, -0.5, 1e15, 2.5e-7, 1.0 / 3, -98765432109876.0});
  auto back = RoundTrip(root);
  EXPECT_EQ(back->RawGet(1).AsNumber(), 0.3);
  EXPECT_EQ(back->RawGet(2).AsNumber(), 12345678901234.0);
  EXPECT_EQ(back->RawGet(3).AsNumber(), 1712345678.0);
  EXPECT_EQ(back->RawGet(4).AsNumber(), -0.5);
  EXPECT_EQ(back->RawGet(5).AsNumber(), 1e15);
  EXPECT_EQ(back->RawGet(6).AsNumber(), 2.5e-7);
  EXPECT_EQ(back->RawGet(7).AsNumber(), 0.33333333333333);
  EXPECT_EQ(back->RawGet(8).AsNumber(), -98765432109876.0);
}

TEST(SaveTextTest, WholeNumberKeysOfAnySizeAndSign) {
  auto root = Table::New();
  root->RawSet(-7, "minus");
  root->RawSet(0, "zero");
  root->RawSet(1e20, "large");
  root->RawSet(3, "after a gap");
  std::string text = WriteSaveText(root);
  EXPECT_NE(text.find("[-7]=\"minus\""), std::string::npos);
  EXPECT_NE(text.find("[100000000000000000000]=\"large\""), std::string::npos);
  auto back = Read(text);
  EXPECT_EQ(back->RawGet(-7).AsString(), "minus");
  EXPECT_EQ(back->RawGet(0).AsString(), "zero");
  EXPECT_EQ(back->RawGet(1e20).AsString(), "large");
  EXPECT_EQ(back->RawGet(3).AsString(), "after a gap");
}

// A hook that makes up values on read and swallows writes: the writer must see neither.
class MakeBelieveHook : public TableHook {
 public:
  Value Index(Table&, const Value&) override { return Value("made up"); }
  void NewIndex(Table&, const Value&, Value) override {}
};

TEST(SaveTextTest, DoubleUnderscoreKeysAreOrdinaryAndHooksAreNotConsulted) {
  auto root = Table::Map({{"__money", 250}, {"__energy", 12}});
  root->SetHook(std::make_shared<MakeBelieveHook>());
  std::string text = WriteSaveText(root);
  EXPECT_NE(text.find("   [\"__money\"]=250,\n   [\"__energy\"]=12,\n"), std::string::npos);
  EXPECT_EQ(text.find("made up"), std::string::npos);
  auto back = Read(text);
  EXPECT_EQ(back->hook(), nullptr);
  EXPECT_EQ(back->RawGet("__money").AsNumber(), 250);
  EXPECT_EQ(back->Size(), 2u);
}

TEST(SaveTextTest, EmptyTextsGiveEmptyTables) {
  const char* texts[] = {"",
                         "   \n\t\r\n",
                         "-- only a comment",
                         "return",
                         "return  -- x\n",
                         "return {}",
                         "return {\n-- nothing\n}\n"};
  for (const char* text : texts) {
    SaveReadResult r = ReadSaveText(text, "save.tbl");
    EXPECT_FALSE(r.root) << text;
    EXPECT_EQ(r.error, "empty tables") << '"' << text << '"';
  }
}

TEST(SaveTextTest, ReaderAcceptsAnyLayoutOfTheTokens) {
  auto back = Read(
      "-- written by hand\r\nreturn{{ 1 ,\t\"a\" .. string.char(26)..\"b\", [ \"k\" ] = { 2 } ,"
      "[-3]=-2.5E-1,[\"t\"]=true, },{ [\"x\"]=1e+15, }, } -- done\n");
  EXPECT_EQ(back->RawGet(1).AsNumber(), 1);
  EXPECT_EQ(back->RawGet(2).AsString(),
            "a\x1a"
            "b");
  EXPECT_EQ(back->RawGet(-3).AsNumber(), -0.25);
  EXPECT_TRUE(IsTrue(back->RawGet("t")));
  EXPECT_EQ(GetPath(back, {"k", "x"}).AsNumber(), 1e15);
}

// Reads the body of the root table, then an empty table 2 that the body may refer to.
SaveReadResult ReadRootBody(const std::string& body) {
  return ReadSaveText("return {\n{\n" + body + "}\n,\n{\n},\n}", "save.tbl");
}

// The value expected, or (for nil) any table.
void ExpectValue(const Value& got, const Value& expected, const char* what) {
  if (expected.IsNil())
    EXPECT_TRUE(got.IsTable()) << what;
  else
    EXPECT_EQ(got, expected) << what;
}

// Entries laid out as the writer lays them out, with what that layout does not always hold: a
// comment or a sign right after the '=', a key with escapes or in pieces, a key on two lines.
TEST(SaveTextTest, EntriesInTheWritersLayoutReadLikeAnyOther) {
  struct Case {
    const char* what;
    std::string entry;
    std::string key;
    Value value;
  } cases[] = {
      {"plain", "   [\"a\"]=5,", "a", 5},
      {"negative number", "   [\"a\"]=-5,", "a", -5},
      {"comment after the '='", "   [\"a\"]=-- five\n 5,", "a", 5},
      {"blank after the '='", "   [\"a\"]= 5 ,", "a", 5},
      {"escaped quote in the key", "   [\"a\\\"b\"]=1,", "a\"b", 1},
      {"key in pieces", "   [\"a\"..\"b\"]=true,", "ab", true},
      {"key on two lines", "   [\"a\nb\"]=\"v\",", "a\nb", "v"},
      {"empty key", "   [\"\"]=\"v\",", "", "v"},
      {"table value", "   [\"t\"]={2},", "t", Value()},
  };
  for (const auto& c : cases) {
    SaveReadResult r = ReadRootBody(c.entry + "\n   [\"after\"]=7,\n");
    ASSERT_TRUE(r.root) << c.what << ": " << r.error;
    ExpectValue(r.root->RawGet(c.key), c.value, c.what);
    EXPECT_EQ(r.root->RawGet("after").AsNumber(), 7) << c.what;
    EXPECT_EQ(r.root->Size(), 2u) << c.what;
  }
}

// List values in the writer's layout and beside it: a comment, a comma or the closing brace on a
// line of its own.
TEST(SaveTextTest, ListValuesInTheWritersLayoutReadLikeAnyOther) {
  struct Case {
    const char* what;
    std::string body;
    std::size_t length;
    Value last;
  } cases[] = {
      {"every kind", "   5,\n   -5,\n   \"x\",\n   true,\n   {2},\n", 5, Value()},
      {"comment before a value", "   -- note\n   5,\n", 1, 5},
      {"comma on the next line", "   5\n   ,\n   6,\n", 2, 6},
      {"indented closing brace", "   5,\n   ", 1, 5},
      {"value after a keyed entry", "   [\"k\"]=1,\n   -0.25,\n", 1, -0.25},
  };
  for (const auto& c : cases) {
    SaveReadResult r = ReadRootBody(c.body);
    ASSERT_TRUE(r.root) << c.what << ": " << r.error;
    ASSERT_EQ(r.root->Length(), c.length) << c.what;
    ExpectValue(r.root->RawGet(c.length), c.last, c.what);
  }
}

// Numbers with a fraction read as the nearest double, however many digits they have.
TEST(SaveTextTest, FractionsReadAsTheNearestDouble) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"0.1", 0.1},
      {"700.18304511905", 700.18304511905},
      {"1234567890.12345", 1234567890.12345},
      {"0.30000000000000004", 0.30000000000000004},
      {"0.000000000000001", 0.000000000000001},
      {"00012.5", 12.5},
      {"-98765.4321", -98765.4321},
      {"9007199254740993", 9007199254740993.0},
      {"4503599627370497.5", 4503599627370497.5},
      {"2.5e-07", 2.5e-07},
  };
  for (const auto& c : cases) {
    TableRef back = Read(std::string("return {\n{\n   ") + c.text + ",\n},\n}");
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(back->RawGet(1).AsNumber(), c.value) << c.text;
  }
  TableRef zero = Read("return {\n{\n   -0.0,\n},\n}");
  ASSERT_TRUE(zero);
  EXPECT_TRUE(std::signbit(zero->RawGet(1).AsNumber()));
}

// Numbers of every digit count up to past what a double holds exactly, with signs, points at
// every place and exponents, each followed by a comma, blanks or a comment, read as the
// library's own reader reads them.
TEST(SaveTextTest, NumbersOfEveryLengthReadAsTheLibraryReadsThem) {
  const std::string digits = "9081726354453627189009876543210123";
  std::vector<std::string> numbers = {"0",
                                      "-0",
                                      "00000000",
                                      "000000001",
                                      "99999999",
                                      "100000000",
                                      "18446744073709551615",
                                      "18446744073709551616",
                                      "99999999999999999999999",
                                      "12345678e3",
                                      "-1.5E+300",
                                      "1234567.8e-2",
                                      "0.000125e-2",
                                      "4.9406564584124654e-324"};
  for (std::size_t n = 1; n <= 24; ++n) {
    const std::string whole = digits.substr(0, n);
    numbers.push_back(whole);
    numbers.push_back("-" + whole);
    for (std::size_t point = 1; point < n; point += 3)
      numbers.push_back(whole.substr(0, point) + "." + whole.substr(point));
  }
  for (const char* after : {",", " ,", "\n,", " -- note\n,"}) {
    for (const std::string& number : numbers) {
      double expected = 0;
      std::from_chars(number.data(), number.data() + number.size(), expected);
      TableRef back =
          Read("return {\n{\n   " + number + after + "\n   [\"k\"]=" + number + after + "\n},\n}");
      ASSERT_TRUE(back) << number;
      EXPECT_EQ(back->RawGet(1).AsNumber(), expected) << number;
      EXPECT_EQ(std::signbit(back->RawGet(1).AsNumber()), std::signbit(expected)) << number;
      EXPECT_EQ(back->RawGet("k").AsNumber(), expected) << number;
    }
  }
}

// Numbers that end the text, or come right before its last few bytes, are read or refused
// without a look past the end.
TEST(SaveTextTest, NumbersAtTheEndOfTheText) {
  for (const char* number : {"7", "1234567", "12345678", "123456789", "-12.5", "3.25e7"}) {
    const std::string tight = std::string("return {{") + number + ",},}";
    TableRef back = Read(tight);
    ASSERT_TRUE(back) << tight;
    double expected = 0;
    std::from_chars(number, number + std::strlen(number), expected);
    EXPECT_EQ(back->RawGet(1).AsNumber(), expected) << tight;
    for (std::size_t cut = tight.size() - 4; cut > 9; --cut) {
      // Copied to a text of its own, so that a look past the end is a fault the sanitizer sees.
      const std::string cut_text = tight.substr(0, cut);
      std::vector<char> bytes(cut_text.begin(), cut_text.end());
      SaveReadResult r = ReadSaveText(std::string_view(bytes.data(), bytes.size()), "save.tbl");
      EXPECT_FALSE(r.root) << cut_text;
      EXPECT_EQ(r.error.rfind("save.tbl:1: ", 0), 0u) << cut_text << ": " << r.error;
    }
  }
}

// Keys of every length around the few bytes compared at once and the inner buffer of a short
// text: a key given twice keeps its later value, keys that differ in one byte stay apart.
TEST(SaveTextTest, KeysOfEveryLengthAroundTheShortTextEdge) {
  for (std::size_t n = 0; n <= 20; ++n) {
    const std::string key(n, 'k');
    TableRef twice = Read("return {\n{\n   [\"" + key + "\"]=1,\n   [\"" + key + "\"]=2,\n},\n}");
    ASSERT_TRUE(twice) << n;
    EXPECT_EQ(twice->Size(), 1u) << n;
    EXPECT_EQ(twice->RawGet(key).AsNumber(), 2) << n;
    for (std::size_t at = 0; at < n; ++at) {
      std::string other = key;
      other[at] = 'j';
      TableRef apart =
          Read("return {\n{\n   [\"" + key + "\"]=1,\n   [\"" + other + "\"]=2,\n},\n}");
      ASSERT_TRUE(apart) << n << " " << at;
      EXPECT_EQ(apart->Size(), 2u) << other;
      EXPECT_EQ(apart->RawGet(key).AsNumber(), 1) << other;
      EXPECT_EQ(apart->RawGet(other).AsNumber(), 2) << other;
    }
    // The same key and value as a written tree, with and without a byte to escape.
    auto root = Table::New();
    root->RawSet(key, key);
    root->RawSet(key + "\"", key + "\n");
    TableRef back = RoundTrip(root);
    ASSERT_TRUE(back) << n;
    EXPECT_EQ(back->RawGet(key).AsString(), key);
    EXPECT_EQ(back->RawGet(key + "\"").AsString(), key + "\n");
  }
}

// A table kept from a read tree whose root was let go stays whole, on this thread or another,
// while the rest of the tree goes.
TEST(SaveTextTest, TableKeptFromATreeLetGoStaysWhole) {
  const int n = 5000;
  std::string text = "return {\n{\n";
  for (int i = 2; i <= n; ++i) text += "   {" + std::to_string(i) + "},\n";
  text += "},\n";
  for (int i = 2; i <= n; ++i)
    text += "{\n   [\"n\"]=" + std::to_string(i) + ",\n   [\"name\"]=\"table number " +
            std::to_string(i) + "\",\n},\n";
  text += "}";
  TableRef root = Read(text);
  ASSERT_TRUE(root);
  TableRef early = root->RawGet(1).AsTable();
  TableRef late = root->RawGet(n - 1).AsTable();
  root.reset();
  EXPECT_EQ(early->RawGet("n").AsNumber(), 2);
  EXPECT_EQ(late->RawGet("name").AsString(), "table number " + std::to_string(n));
  std::thread elsewhere([kept = std::move(early)]() mutable { kept.reset(); });
  elsewhere.join();
  EXPECT_EQ(late->RawGet("n").AsNumber(), n);
}

// The tables of a read tree keep their entries beside them; the game goes on changing them as
// any other table: lists and keyed parts grow past what was read, lose entries and are emptied,
// and whatever is kept from the tree stays whole after the rest has gone.
TEST(SaveTextTest, TablesOfAReadTreeTakeEveryChange) {
  auto source = Table::New();
  for (int i = 0; i < 300; ++i) {
    auto record = Table::Map({{"id", "item_" + std::to_string(i)}, {"count", i}});
    record->RawSet("marks", Table::List({1, 2, 3}));
    source->RawSet("record_" + std::to_string(i), record);
  }
  TableRef root = RoundTrip(source);
  ASSERT_TRUE(root);
  std::vector<TableRef> kept;
  for (int i = 0; i < 300; ++i) {
    TableRef record = root->RawGet("record_" + std::to_string(i)).AsTable();
    TableRef marks = record->RawGet("marks").AsTable();
    switch (i % 4) {
      case 0:  // both parts grow far past what was read
        for (int k = 0; k < 40; ++k) {
          marks->Append(k);
          record->RawSet("extra_" + std::to_string(k), std::string(40, 'x'));
        }
        break;
      case 1:  // entries go, and new ones come
        marks->RemoveAt(1);
        record->RawSet("count", nullptr);
        record->RawSet("later", true);
        break;
      case 2:  // emptied, then filled again
        marks->Clear();
        record->Clear();
        record->RawSet("again", i);
        break;
      default:
        kept.push_back(marks);
        break;
    }
    if (i % 5 == 0) kept.push_back(record);
  }
  TableRef grown = root->RawGet("record_0").AsTable();
  EXPECT_EQ(grown->RawGet("marks").AsTable()->Length(), 43u);
  EXPECT_EQ(grown->RawGet("extra_39").AsString(), std::string(40, 'x'));
  EXPECT_EQ(root->RawGet("record_1").AsTable()->RawGet("marks").AsTable()->Length(), 2u);
  EXPECT_TRUE(root->RawGet("record_2").AsTable()->RawGet("id").IsNil());
  grown.reset();
  root.reset();
  for (const TableRef& t : kept) ASSERT_FALSE(t->Empty());
  EXPECT_EQ(kept.front()->RawGet("extra_0").AsString(), std::string(40, 'x'));
  TableRef copy = DeepCopy(kept.back());
  kept.clear();
  EXPECT_EQ(copy->Length(), 3u);
}

TEST(SaveTextTest, LaterEntryForTheSameKeyWins) {
  auto back = Read(
      "return {\n{\n   [\"a\"]=1,\n   [\"a\"]=2,\n   \"first\",\n   [1]=\"keyed\",\n"
      "   [3]=\"three\",\n   \"second\",\n},\n}");
  EXPECT_EQ(back->RawGet("a").AsNumber(), 2);
  EXPECT_EQ(back->RawGet(1).AsString(), "keyed");
  EXPECT_EQ(back->RawGet(2).AsString(), "second");
  EXPECT_EQ(back->Length(), 3u);
}

// A table whose first reference a later entry replaces stays whole for a reference in a later
// body: replaced by a repeated text key, by a repeated number key and at a list position.
TEST(SaveTextTest, ReplacedTableStaysWholeForALaterReference) {
  struct Case {
    const char* what;
    const char* first_body;
    Value key;
  } cases[] = {
      {"text key", "   [\"a\"]={2},\n   [\"a\"]={3},\n", Value("a")},
      {"number key", "   [5]={2},\n   [5]={3},\n", Value(5)},
      {"list position", "   {2},\n   [1]={3},\n", Value(1)},
  };
  for (const auto& c : cases) {
    TableRef back = Read(std::string("return {\n{\n") + c.first_body +
                         "},\n{\n   [\"x\"]=1,\n},\n{\n   [\"again\"]={2},\n},\n}");
    ASSERT_TRUE(back) << c.what;
    EXPECT_EQ(back->Size(), 1u) << c.what;
    TableRef third = back->RawGet(c.key).AsTable();
    ASSERT_TRUE(third) << c.what;
    TableRef second = third->RawGet("again").AsTable();
    ASSERT_TRUE(second) << c.what;
    EXPECT_EQ(second->RawGet("x").AsNumber(), 1) << c.what;
  }
}

// Entries after a number key are stored in the order written, on top of what came before it.
TEST(SaveTextTest, EntriesAfterANumberKeyKeepTheOrderWritten) {
  auto back = Read(
      "return {\n{\n   \"one\",\n   [\"k\"]=\"first\",\n   [2]=\"two by key\",\n"
      "   \"two by position\",\n   [\"k\"]=\"second\",\n   [4]=\"four\",\n   \"three\",\n},\n}");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Length(), 4u);
  EXPECT_EQ(back->RawGet(1).AsString(), "one");
  EXPECT_EQ(back->RawGet(2).AsString(), "two by position");
  EXPECT_EQ(back->RawGet(3).AsString(), "three");
  EXPECT_EQ(back->RawGet(4).AsString(), "four");
  EXPECT_EQ(back->RawGet("k").AsString(), "second");
  EXPECT_EQ(back->Size(), 5u);
}

// Long chains are read, written and let go without recursion.
TEST(SaveTextTest, LongChainsNeedNoRecursion) {
  const int n = 200000;
  for (int width : {1, 2}) {
    std::string text = "return {\n";
    for (int i = 1; i < n; ++i) {
      text += "-- Table: {" + std::to_string(i) + "}\n{\n";
      for (int k = 0; k < width; ++k) text += "   {" + std::to_string(i + 1) + "},\n";
      text += "},\n";
    }
    text += "-- Table: {" + std::to_string(n) + "}\n{\n},\n}";
    auto back = Read(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(WriteSaveText(back), text);
  }
}

TEST(SaveTextTest, MalformedTextsFailNamingFileAndLine) {
  struct Case {
    const char* what;
    std::string text;
    int line;
  } cases[] = {
      {"truncated", "return {\n-- Table: {1}\n{\n   1,\n", 5},
      {"truncated inside a body", "return {\n{\n   [\"a\"]=", 3},
      {"truncated before the last brace", "return {\n{\n},\n", 4},
      {"dangling reference", "return {\n{\n   {2},\n},\n}", 3},
      {"dangling key reference", "return {\n{\n   [{5}]=1,\n},\n}", 3},
      {"reference to table 0", "return {\n{\n   {0},\n},\n}", 3},
      {"reference number too large", "return {\n{\n   {99999999999},\n},\n}", 3},
      {"reference beyond the text", "return {\n{\n   {900000},\n},\n}", 3},
      {"escape above 255", "return {\n{\n   \"a\\256\",\n},\n}", 3},
      {"unknown escape", "return {\n{\n   \"a\\t\",\n},\n}", 3},
      {"unterminated string", "return {\n{\n   \"abc,\n},\n}", 3},
      {"overlong number", "return {\n{\n   1" + std::string(400, '0') + ",\n},\n}", 3},
      {"number out of range", "return {\n{\n   1e999,\n},\n}", 3},
      {"junk after the end", "return {\n{\n},\n}\n\nxyz", 6},
      {"second list after the end", "return {\n{\n},\n}{\n", 4},
      {"missing comma", "return {\n{\n   1\n   2,\n},\n}", 4},
      {"missing value", "return {\n{\n   [\"a\"]=,\n},\n}", 3},
      {"bad value after good entries",
       "return {\n{\n   [\"a\"]=1,\n   [\"b\"]=\"x\",\n   [\"c\"]=yes,\n},\n}", 5},
      {"bad body after a good one", "return {\n{\n   {2},\n},\n-- Table: {2}\n{\n   x,\n},\n}", 7},
      {"comment without a body", "return {\n{\n},\n-- Table: {2}\n", 5},
      {"bad list value after good ones", "return {\n{\n   1,\n   2,\n   x,\n},\n}", 5},
      {"bad key after good entries", "return {\n{\n   [\"a\"]=1,\n   [\"b\"=2,\n},\n}", 4},
      {"nil value", "return {\n{\n   nil,\n},\n}", 3},
      {"fraction as a key", "return {\n{\n   [1.5]=1,\n},\n}", 3},
      {"boolean as a key", "return {\n{\n   [true]=1,\n},\n}", 3},
      {"other byte joined", "return {\n{\n   \"a\"..string.char(27),\n},\n}", 3},
      {"code instead of data", "return {\n{\n   os.exit(),\n},\n}", 3},
      {"no return", "{\n{\n},\n}", 1},
      {"return of something else", "return 5", 1},
      {"nested constructor", "return {\n{\n   {{1}},\n},\n}", 3},
      {"deep nesting", "return " + std::string(100000, '{'), 1},
      {"body without comma", "return {\n{\n}\n{\n},\n}", 4},
  };
  for (const auto& c : cases) {
    SaveReadResult r = ReadSaveText(c.text, "data/user.tbl");
    EXPECT_FALSE(r.root) << c.what;
    std::string prefix = "data/user.tbl:" + std::to_string(c.line) + ": ";
    EXPECT_EQ(r.error.rfind(prefix, 0), 0u) << c.what << ": " << r.error;
    EXPECT_GT(r.error.size(), prefix.size()) << c.what;
  }
}

// Tables already linked into cycles when the text turns out bad are let go, not leaked.
TEST(SaveTextTest, FailedReadLeavesNoCycleBehind) {
  SaveReadResult r = ReadSaveText("return {\n{\n   {1},\n   {2},\n},\n{\n   {1},\n   oops", "x");
  EXPECT_FALSE(r.root);
  EXPECT_EQ(r.error.rfind("x:8: ", 0), 0u) << r.error;
}

TEST(SaveTextTest, WriterRefusesWhatTheReaderWouldRefuse) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    Value key;
    Value value;
  } cases[] = {
      {"NaN value", "a", std::nan("")},  {"infinite value", "a", inf},
      {"minus infinite value", 1, -inf}, {"infinite key", inf, 1},
      {"fraction key", 1.5, 1},          {"boolean key", true, 1},
  };
  for (const auto& c : cases) {
    auto inner = Table::New();
    inner->RawSet(c.key, c.value);
    auto root = Table::Map({{"inner", inner}});
    EXPECT_THROW(WriteSaveText(root), GameError) << c.what;
    std::string text = "an earlier save";
    EXPECT_THROW(WriteSaveText(root, text), GameError) << c.what;
    EXPECT_EQ(text, "") << c.what;
  }
}

// Writing into a string that held an earlier save, longer or shorter, gives the same text as a
// write into a new one.
TEST(SaveTextTest, WritingIntoAUsedStringGivesTheSameText) {
  auto small = Table::Map({{"coins", 120}, {"name", "Quill"}});
  auto large = Table::New();
  for (int i = 0; i < 50000; ++i) large->Append(Table::Map({{"visits", i}}));
  std::string text(1 << 20, 'x');
  for (const TableRef& root : {small, large, small, large}) {
    WriteSaveText(root, text);
    EXPECT_EQ(FirstDifference(text, WriteSaveText(root)), std::string::npos);
  }
}

}  // namespace
}  // namespace qm
