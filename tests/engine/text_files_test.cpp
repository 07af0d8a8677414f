// Save and data files read through the engine: one read, errors that name the file and line;
// data files kept for the run until the file layer changes them.
#include "engine/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data_text.h"
#include "core/error.h"
#include "engine/files.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

class TextFilesTest : public testing::RunTest {};

TEST_F(TextFilesTest, ASaveWrittenAndReadBack) {
  auto root = Table::Map({{"__money", 10}, {"name", "Quill"}});
  const std::string path = home_.File("user.tbl");
  ASSERT_TRUE(WriteFile(path, WriteSaveText(root)));
  SaveReadResult r = ReadSaveFile(path);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.root->RawGet("name").AsString(), "Quill");
}

TEST_F(TextFilesTest, SaveFileErrorsNameTheFile) {
  SaveReadResult absent = ReadSaveFile(home_.File("absent.tbl"));
  EXPECT_FALSE(absent);
  EXPECT_EQ(absent.error,
            "cannot read " + home_.File("absent.tbl") + ": No such file or directory");

  SaveReadResult empty = ReadSaveFile(home_.Write("empty.tbl", ""));
  EXPECT_EQ(empty.error, "empty tables");

  SaveReadResult bad = ReadSaveFile(home_.Write("bad.tbl", "return {\n{\n   x,\n},\n}"));
  EXPECT_EQ(bad.error.rfind(home_.File("bad.tbl") + ":3: ", 0), 0u) << bad.error;
}

TEST_F(TextFilesTest, DataFiles) {
  const std::string path =
      home_.Write("assets/data/strings.tbl", "strings = {\n hello = 'Hello' }\n");
  EXPECT_EQ(LoadDataFile(path)->Get("hello"), Value("Hello"));

  const std::string missing = home_.File("nothing.tbl");
  EXPECT_EQ(ReadDataFile(missing).error, "cannot read " + missing + ": No such file or directory");
  EXPECT_THROW(LoadDataFile(missing), GameError);

  const std::string bad = home_.Write("bad.tbl", "strings = {\n hello = }");
  try {
    LoadDataFile(bad);
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_EQ(std::string(e.what()), bad + ":2: value expected, found '}'");
  }
}

// A data file is read once and shared, frozen, by every load with the same options; a change the
// file layer makes is read again at the next load, and what failed to read is tried again.
TEST_F(TextFilesTest, ADataFileIsReadOnceUntilTheFileLayerChangesIt) {
  const std::string path =
      home_.Write("assets/data/strings.tbl", "strings = { hello = 'Hello' }\n");
  const std::size_t reads = DataFileReads();
  TableRef first = LoadDataFile(path);
  EXPECT_TRUE(first->IsFrozen());
  EXPECT_EQ(LoadDataFile(path), first);
  EXPECT_EQ(DataFileReads(), reads + 1);
  DataReadOptions named;
  named.root_name = "strings";
  EXPECT_NE(LoadDataFile(path, named), first);
  EXPECT_EQ(DataFileReads(), reads + 2);

  ASSERT_TRUE(WriteFile(path, "strings = { hello = 'Hi' }\n"));
  EXPECT_EQ(LoadDataFile(path)->Get("hello"), Value("Hi"));
  EXPECT_EQ(first->Get("hello"), Value("Hello"));  // a holder of the old table keeps it whole

  const std::string later = home_.File("later.tbl");
  EXPECT_THROW(LoadDataFile(later), GameError);
  ASSERT_TRUE(WriteFile(later, "later = { 1 }\n"));
  EXPECT_EQ(LoadDataFile(later)->Length(), 1u);
}

// Removing a folder through the file layer changes every file below it: none is kept.
TEST_F(TextFilesTest, ADataFileBelowARemovedFolderIsNotKept) {
  const std::string path = home_.Write("pack/data/strings.tbl", "strings = { hello = 'Hello' }\n");
  const std::string other = home_.Write("packs/strings.tbl", "strings = { hello = 'Other' }\n");
  TableRef first = LoadDataFile(path);
  TableRef beside = LoadDataFile(other);
  ASSERT_TRUE(RemoveFolder(home_.File("pack")));
  EXPECT_THROW(LoadDataFile(path), GameError);
  EXPECT_EQ(LoadDataFile(other), beside);  // a folder whose name only begins the same
}

// Where a test program keeps data across runs, the same bytes read in a later run from another
// installation are the kept tree, not a new read; their places name the file of that run.
TEST(KeptDataTest, TheSameBytesAtAnotherPathInALaterRunAreTheKeptTreeNamingTheirOwnFile) {
  ASSERT_TRUE(DataKeptAcrossRuns());
  testing::TempDir first_home, second_home;
  const std::string text = "strings = {\n hello = 'Kept',\n inner = { x = 1 },\n}\n";
  const std::string first_path = first_home.Write("assets/strings.tbl", text);
  const std::string second_path = second_home.Write("assets/strings.tbl", text);
  TableRef first;
  {
    testing::TestRun run;
    first = LoadDataFile(first_path);
    EXPECT_EQ(PlaceOf(*first, Value("inner")), first_path + ":3");
  }
  {
    testing::TestRun run;
    const std::size_t reads = DataFileReads();
    const TableRef second = LoadDataFile(second_path);
    EXPECT_EQ(second, first);
    EXPECT_EQ(DataFileReads(), reads + 1);
    EXPECT_EQ(PlaceOf(*second, Value("inner")), second_path + ":3");
    EXPECT_EQ(PlaceOf(*second->Get("inner").TablePtr()), second_path + ":3");
    EXPECT_EQ(PlacedError(*second, Value("inner"), "bad"), second_path + ":3: bad");
  }
  {
    testing::TestRun run;
    EXPECT_EQ(PlaceOf(*LoadDataFile(first_path), Value("inner")), first_path + ":3");
  }
}

// The game's runs: data is not kept across runs, and the parsed texts go to the cache folder.
class DataCacheRunTest : public ::testing::Test {
 protected:
  DataCacheRunTest() { KeepDataAcrossRuns(false); }
  ~DataCacheRunTest() override { KeepDataAcrossRuns(true); }

  // One start of the game: the cache folder named, the file loaded, the cache saved.
  struct Start {
    TableRef table;
    std::string place;  // of the entry `inner`
    DataCacheCounts use;
  };
  Start Run(const std::string& file, const std::string& user_folder = "") {
    testing::TestRun run;
    if (!user_folder.empty()) SetUserFolder(user_folder);
    SetDataCacheFolder(cache_.File("cache"));
    Start start;
    start.table = LoadDataFile(file, Lines());
    start.place = PlaceOf(*start.table, Value("inner"));
    start.use = DataCacheUse();
    SaveDataCache();
    WaitForAllFileWrites();
    return start;
  }
  static DataReadOptions Lines() {
    DataReadOptions o;
    o.entry_lines = true;
    return o;
  }
  std::string CacheFile() const { return cache_.File("cache/parsed-data.cache"); }

  testing::TempDir home_, cache_;
  const std::string text_ = "strings = {\n hello = 'Kept',\n inner = { x = 1 },\n}\n";
};

TEST_F(DataCacheRunTest, ALaterStartTakesTheTreeFromTheCacheUntilTheTextChanges) {
  const std::string path = home_.Write("assets/strings.tbl", text_);
  const Start first = Run(path);
  EXPECT_EQ(first.use.parsed, 1u);
  EXPECT_EQ(first.use.served, 0u);
  ASSERT_FALSE(testing::TempDir::Read(CacheFile()).empty());

  const Start second = Run(path);
  EXPECT_EQ(second.use.served, 1u);
  EXPECT_EQ(second.use.parsed, 0u);
  EXPECT_TRUE(second.table->IsFrozen());
  EXPECT_EQ(WriteDataText(second.table, "strings"), WriteDataText(first.table, "strings"));
  EXPECT_EQ(second.place, path + ":3");

  // Other bytes of the same size, in the same file: read by its new identity.
  const std::string changed_text = "strings = {\n hello = 'Ke!t',\n inner = { x = 1 },\n}\n";
  home_.Write("assets/strings.tbl", changed_text);
  const Start changed = Run(path);
  EXPECT_EQ(changed.use.parsed, 1u);
  EXPECT_EQ(changed.table->Get("hello"), Value("Ke!t"));
  const Start after = Run(path);
  EXPECT_EQ(after.use.served, 1u);
  EXPECT_EQ(after.table->Get("hello"), Value("Ke!t"));

  // Another home's copy of the same bytes is served too, naming its own file.
  const std::string copy = home_.Write("home2/data/strings.tbl", changed_text);
  const Start elsewhere = Run(copy);
  EXPECT_EQ(elsewhere.use.served, 1u);
  EXPECT_EQ(elsewhere.place, copy + ":3");
}

// A cache file that is not one (damaged, cut short, of another build) is parsed past and written
// anew; a link in its place is not followed.
TEST_F(DataCacheRunTest, ABadCacheFileCostsOnlyAParse) {
  const std::string path = home_.Write("assets/strings.tbl", text_);
  Run(path);
  const std::string good = testing::TempDir::Read(CacheFile());
  for (const std::string& bad :
       {std::string("garbage"), good.substr(0, good.size() / 2), std::string(good.size(), '\0')}) {
    cache_.Write("cache/parsed-data.cache", bad);
    const Start start = Run(path);
    EXPECT_EQ(start.use.parsed, 1u);
    EXPECT_EQ(start.table->Get("hello"), Value("Kept"));
    EXPECT_EQ(testing::TempDir::Read(CacheFile()), good);
  }

  const std::string elsewhere = cache_.Write("elsewhere.cache", good);
  std::filesystem::remove(CacheFile());
  std::filesystem::create_symlink(elsewhere, CacheFile());
  const Start linked = Run(path);
  EXPECT_EQ(linked.use.served, 0u);
  EXPECT_EQ(linked.table->Get("hello"), Value("Kept"));
}

// Two homes on one machine, each with its own copy of the same bytes (a balance copy, say): each
// start is served, and neither rewrites the cache file for its copy.
TEST_F(DataCacheRunTest, TwoHomesCopiesOfTheSameBytesShareOneEntry) {
  const std::string first = home_.Write("first/data/strings.tbl", text_);
  const std::string second = home_.Write("second/data/strings.tbl", text_);
  Run(first, home_.File("first"));
  EXPECT_EQ(Run(second, home_.File("second")).use.served, 1u);
  const std::string kept = testing::TempDir::Read(CacheFile());
  for (int start = 0; start < 4; ++start) {
    const bool in_first = start % 2 == 0;
    EXPECT_EQ(Run(in_first ? first : second, home_.File(in_first ? "first" : "second")).use.served,
              1u);
    EXPECT_EQ(testing::TempDir::Read(CacheFile()), kept) << start;
  }
}

// A reader that changes what it takes gets a tree of its own, in a game's run (read anew, from
// the cache at a later start, and no shared tree kept) as in a test program's (a copy of the kept
// tree): changing it leaves every other load's tree whole, and its errors are a load's.
TEST_F(DataCacheRunTest, ACopyForAReaderThatChangesItIsItsOwnTree) {
  const std::string path = home_.Write("assets/strings.tbl", text_);
  const std::string bad = home_.Write("assets/bad.tbl", "strings = {\n hello = }");
  const std::string missing = home_.File("assets/none.tbl");
  for (const bool kept_across_runs : {false, true}) {
    SCOPED_TRACE(kept_across_runs ? "test program" : "game");
    KeepDataAcrossRuns(kept_across_runs);
    for (int start = 0; start < 2; ++start) {
      testing::TestRun run;
      SetDataCacheFolder(cache_.File("cache"));
      const std::size_t reads = DataFileReads();
      TableRef copy = LoadDataFileCopy(path, Lines());
      EXPECT_FALSE(copy->IsFrozen());
      EXPECT_EQ(PlaceOf(*copy, Value("inner")), path + ":3");
      copy->Set(Value("hello"), Value("Changed"));
      if (!kept_across_runs) {
        EXPECT_EQ(DataFileReads(), reads) << "a shared tree was kept";
        EXPECT_EQ(DataCacheUse().served, start == 0 ? 0u : 1u) << start;
      }
      const TableRef shared = LoadDataFile(path, Lines());
      EXPECT_EQ(shared->Get("hello"), Value("Kept"));
      TableRef again = LoadDataFileCopy(path, Lines());
      EXPECT_NE(again, shared);
      again->Set(Value("hello"), Value("Again"));
      EXPECT_EQ(shared->Get("hello"), Value("Kept"));
      EXPECT_EQ(copy->Get("hello"), Value("Changed"));

      for (const std::string& failing : {bad, missing}) {
        std::string load_error;
        try {
          LoadDataFile(failing);
        } catch (const GameError& e) {
          load_error = e.what();
        }
        ASSERT_FALSE(load_error.empty());
        try {
          LoadDataFileCopy(failing);
          ADD_FAILURE() << failing << ": no error";
        } catch (const GameError& e) {
          EXPECT_EQ(std::string(e.what()), load_error);
        }
      }
      SaveDataCache();
      WaitForAllFileWrites();
    }
  }
  KeepDataAcrossRuns(false);
}

// Without a folder nothing is kept.
TEST_F(DataCacheRunTest, NoFolderNoCache) {
  const std::string path = home_.Write("assets/strings.tbl", text_);
  testing::TestRun run;
  LoadDataFile(path);
  SaveDataCache();
  EXPECT_EQ(DataCacheUse().parsed, 0u);
  EXPECT_FALSE(std::filesystem::exists(cache_.File("cache")));
}

}  // namespace
}  // namespace qm::engine
