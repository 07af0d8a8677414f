// The parsed form of a data read and the cache file of such forms: a read comes back as the
// parser gives it (tree, order, lines, origins, entry lines), only for the same bytes, options
// and build, and damaged bytes never give a wrong or broken read.
#include "core/data_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/id_tables.h"
#include "support/same_read.h"
#include "support/test_run.h"

namespace qm {
namespace {

// Every kind of thing a text holds: named and bracketed keys, number and boolean keys, a list
// with a hole past its end, nesting, escapes, negative zero, an id constant and an id member,
// the origin marks of a joined file, and entries on lines of their own.
constexpr std::string_view kText =
    "--@from tools/balance/10_base.tbl:7\n"
    "balance = {\n"
    "  name = \"Quill \\\"Marsh\\\"\\n\\t\\u{1F600}\",\n"
    "  'first', 'second',\n"
    "  [5] = 'after a gap',\n"
    "  [1.5] = 'fraction key',\n"
    "  [true] = 'bool key',\n"
    "  zero = -0.0, big = 1e300, tiny = 5e-324,\n"
    "--@from tools/balance/20_more.tbl:1\n"
    "  nested = {\n"
    "    list = { { 1 }, {}, 'x' },\n"
    "    mode = Mode.Day,\n"
    "    fallback = DefaultValue,\n"
    "  },\n"
    "--@from\n"
    "  flag = false,\n"
    "  name = 'the later one wins',\n"
    "}\n";

class DataCacheTest : public testing::RunTest {
 protected:
  void SetUp() override {
    IdTables::RegisterIdTable("Mode", Table::Map({{"Night", 1}, {"Day", 2}}));
    IdTables::RegisterIdConstant("DefaultValue", "Default");
  }

  static DataReadOptions WithLines() {
    DataReadOptions o;
    o.entry_lines = true;
    return o;
  }

  DataReadResult Parse(std::string_view text, const DataReadOptions& o = WithLines()) {
    DataReadResult read = ReadDataText(text, "balance.tbl", o);
    EXPECT_TRUE(read) << read.error;
    return read;
  }
};

TEST_F(DataCacheTest, AFormGivesBackTheParsersReadWithItsLinesAndOrigins) {
  for (const DataReadOptions& options : {DataReadOptions{}, WithLines()}) {
    const DataReadResult parsed = Parse(kText, options);
    const std::optional<std::string> form = EncodeDataRead(parsed);
    ASSERT_TRUE(form);
    const std::optional<DataReadResult> kept = DecodeDataRead(*form, "balance.tbl");
    ASSERT_TRUE(kept);
    testing::ExpectSameRead(parsed, *kept);
    EXPECT_EQ(SourceOf(*kept->table), kept->source);  // the file's latest source
  }
}

TEST_F(DataCacheTest, AFormReadForAnotherFileNamesThatFile) {
  const std::optional<std::string> form = EncodeDataRead(Parse(kText));
  ASSERT_TRUE(form);
  const std::optional<DataReadResult> kept = DecodeDataRead(*form, "home/data/balance.tbl");
  ASSERT_TRUE(kept);
  EXPECT_EQ(PlaceOf(*kept->table, Value("flag")), "home/data/balance.tbl:16");
  EXPECT_EQ(PlaceOf(*kept->table->RawGet("nested").AsTable(), Value("mode")),
            "home/data/balance.tbl:12 (tools/balance/20_more.tbl:3)");
  EXPECT_NE(kept->table->Source(), Parse(kText).table->Source());
}

// A table the text did not make (an id table's member) would come back as a copy: no form.
TEST_F(DataCacheTest, AReadHoldingATableItDidNotMakeHasNoForm) {
  IdTables::RegisterIdTable("Nested", Table::Map({{"inner", Table::List({1, 2})}}));
  EXPECT_FALSE(EncodeDataRead(Parse("t = { x = Nested.inner }")));
  // A table reached twice would come back as two.
  DataReadResult shared = Parse("t = { a = {}, b = {} }");
  shared.table->RawSet(Value("b"), shared.table->RawGet(Value("a")));
  EXPECT_FALSE(EncodeDataRead(shared));
  DataReadResult failed = ReadDataText("t = {", "bad.tbl");
  EXPECT_FALSE(EncodeDataRead(failed));
}

// A form cut short or with any byte changed never reads past its end, and what it gives is a
// whole tree (the cache file's hash is what tells a changed form; this is the decoder's guard).
TEST_F(DataCacheTest, ADamagedFormNeverBreaksTheReader) {
  const std::optional<std::string> form = EncodeDataRead(Parse(kText));
  ASSERT_TRUE(form);
  for (std::size_t size = 0; size < form->size(); ++size)
    EXPECT_FALSE(DecodeDataRead(std::string_view(*form).substr(0, size), "b.tbl")) << size;
  for (std::size_t at = 0; at < form->size(); ++at) {
    for (unsigned char flip : {0x01, 0x80, 0xFF}) {
      std::string damaged = *form;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      if (std::optional<DataReadResult> read = DecodeDataRead(damaged, "b.tbl")) {
        EXPECT_TRUE(read->table) << at;
      }
    }
  }
}

// A form made by hand (its file's hash then right) that gives a table a key twice is refused, as
// no read of a text gives one: with a few text keys, with many, with number keys, and with a
// number key that is a position of the table's list.
TEST_F(DataCacheTest, AFormWithAKeyTwiceIsRefused) {
  auto bytes = [](double d) { return std::string(reinterpret_cast<const char*>(&d), sizeof d); };
  std::string many = "t = { ";
  for (int k = 10; k < 30; ++k) many += "k" + std::to_string(k) + " = " + std::to_string(k) + ", ";
  many += "}";
  struct Case {
    const char* name;
    std::string text;
    std::string from, to;  // the key's bytes in the form, and the other key's put in their place
  };
  const Case cases[] = {
      {"two text keys", "t = { aa = 1, ab = 2 }", "ab", "aa"},
      {"many text keys", many, "k29", "k10"},
      {"two number keys", "t = { 'x', [1.5] = 1, [2.5] = 2 }", bytes(2.5), bytes(1.5)},
      {"a list position", "t = { 'x', [1.5] = 1, [2.5] = 2 }", bytes(2.5), bytes(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> form = EncodeDataRead(Parse(c.text, {}));
    ASSERT_TRUE(form);
    ASSERT_TRUE(DecodeDataRead(*form, "t.tbl"));
    const std::size_t at = form->rfind(c.from);
    ASSERT_NE(at, std::string::npos);
    std::string made = *form;
    made.replace(at, c.from.size(), c.to);
    EXPECT_FALSE(DecodeDataRead(made, "t.tbl"));
  }
}

class DataCacheFileTest : public DataCacheTest {
 protected:
  // A cache file holding the two reads.
  std::string File(std::string_view build = "build-1") {
    DataCache cache;
    cache.Add(kText, WithLines(), Parse(kText));
    cache.Add(kOther, {}, Parse(kOther, {}));
    return cache.Write(build);
  }
  static constexpr std::string_view kOther = "other = { 1, 2, 3 }\n";
};

TEST_F(DataCacheFileTest, AnEntryServesOnlyTheSameBytesWithTheSameOptions) {
  const std::string file = File();
  DataCache cache;
  ASSERT_TRUE(cache.Load(file, "build-1"));
  EXPECT_EQ(cache.Entries(), 2u);
  std::optional<DataReadResult> kept = cache.Find(kText, "balance.tbl", WithLines());
  ASSERT_TRUE(kept);
  testing::ExpectSameRead(Parse(kText), *kept);
  EXPECT_TRUE(cache.Find(kOther, "o.tbl", {}));

  EXPECT_FALSE(cache.Find(kText, "balance.tbl", {}));  // other options
  DataReadOptions named = WithLines();
  named.root_name = "balance";
  EXPECT_FALSE(cache.Find(kText, "balance.tbl", named));
  std::string same_size(kText);
  same_size[same_size.find("false")] = 'F';  // one byte changed
  EXPECT_FALSE(cache.Find(same_size, "balance.tbl", WithLines()));
  EXPECT_FALSE(cache.Changed());
}

// A changed byte outside the texts fails the file's hash; one inside a text leaves an entry that
// the text read no longer equals: either way no read gives another tree than the parser's.
TEST_F(DataCacheFileTest, AFileOfAnotherBuildOrNotWholeIsIgnoredAsAWhole) {
  const std::string file = File();
  DataCache cache;
  EXPECT_FALSE(cache.Load(file, "build-2"));
  EXPECT_EQ(cache.Entries(), 0u);
  EXPECT_FALSE(cache.Load("", "build-1"));
  for (std::size_t size = 0; size < file.size(); size += 7)
    EXPECT_FALSE(cache.Load(std::string_view(file).substr(0, size), "build-1")) << size;
  const std::size_t text_at = file.find(kText), other_at = file.find(kOther);
  ASSERT_NE(text_at, std::string::npos);
  for (std::size_t at = 0; at < file.size(); at += 5) {
    std::string damaged = file;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
    const bool in_text = (at >= text_at && at < text_at + kText.size()) ||
                         (at >= other_at && at < other_at + kOther.size());
    if (!in_text) {
      EXPECT_FALSE(cache.Load(damaged, "build-1")) << at;
      EXPECT_EQ(cache.Entries(), 0u);
      continue;
    }
    ASSERT_TRUE(cache.Load(damaged, "build-1")) << at;
    const bool served = cache.Find(kText, "balance.tbl", WithLines()).has_value();
    EXPECT_NE(served, at >= text_at && at < text_at + kText.size()) << at;
  }
  EXPECT_TRUE(cache.Load(file, "build-1"));
}

// The file written again keeps what the run read, found or added, and what it has not found yet
// (a run writes it while it goes on reading), until it has gone unused through kIdleWrites files
// written one after another.
TEST_F(DataCacheFileTest, AFileWrittenAgainKeepsItsEntriesUntilTheyGoUnused) {
  std::string file = File();
  constexpr std::string_view kNew = "new = { 'n' }\n";
  {
    DataCache cache;
    ASSERT_TRUE(cache.Load(file, "build-1"));
    ASSERT_TRUE(cache.Find(kOther, "o.tbl", {}));
    cache.Add(kNew, {}, Parse(kNew, {}));
    EXPECT_TRUE(cache.Changed());
    file = cache.Write("build-1");
    EXPECT_FALSE(cache.Changed());
  }
  for (int write = 1; write <= DataCache::kIdleWrites; ++write) {
    DataCache cache;
    ASSERT_TRUE(cache.Load(file, "build-1"));
    ASSERT_EQ(cache.Entries(), 3u) << write;
    EXPECT_TRUE(cache.Find(kOther, "o.tbl", {}));
    EXPECT_TRUE(cache.Find(kNew, "n.tbl", {}));
    file = cache.Write("build-1");
  }
  DataCache later;
  ASSERT_TRUE(later.Load(file, "build-1"));
  EXPECT_EQ(later.Entries(), 2u);
  EXPECT_FALSE(later.Find(kText, "balance.tbl", WithLines()));
  EXPECT_TRUE(later.Find(kOther, "o.tbl", {}));
}

}  // namespace
}  // namespace qm
