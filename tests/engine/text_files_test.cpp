// Save and data files read through the engine: one read, errors that name the file and line;
// data files kept for the run until the file layer changes them.
#include "engine/text_files.h"

#include <gtest/gtest.h>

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
  const std::string path = home_.Write("assets/data/strings.tbl", "strings = { hello = 'Hello' }\n");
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

}  // namespace
}  // namespace qm::engine
