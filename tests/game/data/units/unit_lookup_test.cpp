// The unit lookup and the language-aware file loader: the order paths are tried in, that each
// setup replaces the whole list, that what they find is kept until the installation changes, and
// the errors for missing and refused names.
#include "game/data/units/unit_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/text_files.h"
#include "support/test_run.h"

namespace qm {
namespace {

class UnitLookupTest : public testing::RunTest {
 protected:
  void SetUp() override { engine::SetGameFolder(home_.path().string()); }
  // A unit file in the installation.
  void Put(const std::string& path) { home_.Write(path, "unit = { path = \"" + path + "\" }\n"); }
  std::string Found(const std::string& unit) { return FindUnit(unit).value_or("(none)"); }
};

TEST_F(UnitLookupTest, CandidatesFollowThePrefixesThenTheFixedTail) {
  setupRequire({"ipad_de/", "ipad/"});
  const std::vector<std::string> expected = {
      "ipad_de/ui.tbl",
      "ipad_de/assets/data/scripts/ui.tbl",
      "ipad_de/assets/data/scripts/ui/init.tbl",
      "ipad/ui.tbl",
      "ipad/assets/data/scripts/ui.tbl",
      "ipad/assets/data/scripts/ui/init.tbl",
      "ipad/ui.tbl",
      "ipad/assets/data/scripts/ui/init.tbl",
      "assets/data/scripts/ui/init.tbl",
      "ui",
      "ui.tbl",
  };
  EXPECT_EQ(UnitCandidates("ui"), expected);
}

TEST_F(UnitLookupTest, WithoutPrefixesOnlyTheFixedTailApplies) {
  Put("ipad/assets/data/scripts/balance/init.tbl");
  Put("ipad/assets/data/scripts/utils/utils.tbl");
  Put("assets/data/scripts/utils/utils.tbl");
  setupRequire();
  EXPECT_EQ(Found("balance"), "ipad/assets/data/scripts/balance/init.tbl");
  // The unit file "ipad/" + N comes before the plain unit file N.
  Put("ipad/assets/data/scripts/utils/utils.tbl");
  EXPECT_EQ(Found("assets/data/scripts/utils/utils"), "ipad/assets/data/scripts/utils/utils.tbl");
}

TEST_F(UnitLookupTest, FirstExistingFileWinsAndEachCallReplacesTheOrder) {
  Put("ipad_de/assets/data/scripts/system/settings.tbl");
  Put("ipad/assets/data/scripts/system/settings.tbl");
  Put("assets/data/scripts/system/settings.tbl");
  setupRequire({"ipad_de/", "ipad/"});
  EXPECT_EQ(Found("system/settings"), "ipad_de/assets/data/scripts/system/settings.tbl");
  setupRequire({"ipad/"});
  EXPECT_EQ(Found("system/settings"), "ipad/assets/data/scripts/system/settings.tbl");
  // Nothing of the earlier lists stays: a short name now finds no file, and a full name finds the
  // fixed tail's "ipad/" + N before the plain file.
  setupRequire({"iphone/"});
  EXPECT_EQ(Found("system/settings"), "(none)");
  EXPECT_EQ(Found("assets/data/scripts/system/settings"),
            "ipad/assets/data/scripts/system/settings.tbl");
}

TEST_F(UnitLookupTest, AMissingUnitNamesEveryPathTried) {
  setupRequire({"ipad/"});
  try {
    RequireUnit("nothing_here");
    ADD_FAILURE() << "found a unit that is not there";
  } catch (const GameError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("unit 'nothing_here' not found:"), std::string::npos) << message;
    EXPECT_NE(message.find("no file 'ipad/assets/data/scripts/nothing_here/init.tbl'"),
              std::string::npos)
        << message;
  }
}

TEST_F(UnitLookupTest, RequireUnitReadsTheTable) {
  Put("assets/data/scripts/downloads.tbl");
  setupRequire();
  TableRef table = RequireUnit("assets/data/scripts/downloads");
  EXPECT_EQ(table->RawGet("path"), Value("assets/data/scripts/downloads.tbl"));
}

// What a lookup found stands until the file layer changes a file of the installation: a unit
// written ahead of it in the order is found from then on, and its table is the one read last.
TEST_F(UnitLookupTest, AFoundUnitIsKeptUntilTheInstallationChanges) {
  const std::string unit = "assets/data/scripts/system/settings";
  Put(unit + ".tbl");
  setupRequire({"ipad/"});
  const TableRef first = RequireUnit(unit);
  EXPECT_EQ(RequireUnit(unit), first);
  const std::string ahead = "ipad/" + unit + ".tbl";
  ASSERT_TRUE(engine::WriteFile(home_.File(ahead), "unit = { path = \"" + ahead + "\" }\n"));
  EXPECT_EQ(Found(unit), ahead);
  EXPECT_EQ(RequireUnit(unit)->RawGet("path"), Value(ahead));
}

// Units read ahead are found and read one a frame, none inside the call; one that is missing is
// skipped and left for its own use to report, as when one unit is read ahead at once.
TEST_F(UnitLookupTest, UnitsReadAheadOneAFrame) {
  Put("assets/data/scripts/first.tbl");
  Put("assets/data/scripts/second.tbl");
  setupRequire();
  const std::size_t before = engine::DataFileReads();
  ReadUnitsAhead(
      {"assets/data/scripts/first", "assets/data/scripts/missing", "assets/data/scripts/second"});
  EXPECT_EQ(engine::DataFileReads(), before);
  const std::size_t expected[] = {before + 1, before + 1, before + 2, before + 2};
  for (std::size_t reads : expected) {
    engine::Frame(16);
    EXPECT_EQ(engine::DataFileReads(), reads);
  }
  RequireUnit("assets/data/scripts/first");
  RequireUnit("assets/data/scripts/second");
  EXPECT_EQ(engine::DataFileReads(), before + 2);
  EXPECT_TRUE(ReadUnitAhead("assets/data/scripts/first"));
  EXPECT_FALSE(ReadUnitAhead("assets/data/scripts/missing"));
  EXPECT_THROW(RequireUnit("assets/data/scripts/missing"), GameError);
}

// The lookup answers from what the installation's folders hold: each name finds the file that
// is there, whatever its depth, and nothing under a folder or for a name that is not there; a
// path with empty or "." steps finds the file it names all the same.
TEST_F(UnitLookupTest, EachNameFindsWhatTheFoldersHold) {
  Put("assets/data/scripts/shop/shop.tbl");
  Put("assets/data/scripts/quest/init.tbl");
  Put("ipad/assets/data/scripts/shop/offers.tbl");
  Put("top.tbl");
  setupRequire({"ipad_de/", "ipad/"});
  struct Case {
    const char* unit;
    const char* found;
  };
  const Case cases[] = {
      {"assets/data/scripts/shop/shop", "assets/data/scripts/shop/shop.tbl"},
      {"shop/offers", "ipad/assets/data/scripts/shop/offers.tbl"},
      {"quest", "assets/data/scripts/quest/init.tbl"},
      {"top", "top.tbl"},
      {"shop/missing", "(none)"},
      {"assets/data/scripts/shop/shop.tb", "(none)"},
      {"assets/data/scripts/nowhere/deep/unit", "(none)"},
      {"assets//data/scripts/shop/shop", "assets//data/scripts/shop/shop.tbl"},
      {"assets/./data/scripts/shop/shop", "assets/./data/scripts/shop/shop.tbl"},
      {"./top", "./top.tbl"},
  };
  for (const Case& c : cases) EXPECT_EQ(Found(c.unit), c.found) << c.unit;
}

// A file the file layer writes into a folder looked in before, or into a folder it makes, is found
// from then on.
TEST_F(UnitLookupTest, AFileWrittenAfterALookupIsFound) {
  Put("assets/data/scripts/shop/shop.tbl");
  setupRequire({"ipad/"});
  EXPECT_EQ(Found("shop/offers"), "(none)");
  EXPECT_EQ(Found("quest/quest"), "(none)");
  ASSERT_TRUE(
      engine::WriteFile(home_.File("assets/data/scripts/shop/offers/init.tbl"), "u = {}\n"));
  ASSERT_TRUE(
      engine::WriteFile(home_.File("ipad/assets/data/scripts/quest/quest.tbl"), "u = {}\n"));
  EXPECT_EQ(Found("shop/offers"), "assets/data/scripts/shop/offers/init.tbl");
  EXPECT_EQ(Found("quest/quest"), "ipad/assets/data/scripts/quest/quest.tbl");
}

TEST_F(UnitLookupTest, FileLoaderNeverFallsBackToAnEarlierList) {
  Put("ipad_de/assets/data/scripts/system/string-table.tbl");
  const std::string file = "assets/data/scripts/system/string-table.tbl";
  setupDofile({"ipad_de/", "ipad/"});
  EXPECT_EQ(DofilePath(file), "ipad_de/" + file);
  setupDofile({"ipad/"});
  EXPECT_EQ(DofilePath(file), file);
  EXPECT_THROW(DoFile(file), GameError);
  Put(file);
  EXPECT_EQ(DoFile(file)->RawGet("path"), Value(file));
}

TEST_F(UnitLookupTest, AMissingFileIsAnErrorOfTheLoader) {
  setupDofile({"ipad/"});
  try {
    DoFile("assets/data/scripts/store_google.tbl");
    ADD_FAILURE() << "loaded a file that is not there";
  } catch (const GameError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot open assets/data/scripts/store_google.tbl");
  }
}

TEST_F(UnitLookupTest, UnsafeNamesAndPrefixesAreRefused) {
  home_.Write("outside.tbl", "unit = {}\n");
  engine::SetGameFolder((home_.path() / "game").string());
  setupRequire({"ipad/"});
  setupDofile({"ipad/"});
  EXPECT_FALSE(FindUnit("../outside"));
  EXPECT_THROW(RequireUnit("../outside"), GameError);
  EXPECT_THROW(DoFile("../outside.tbl"), GameError);
  EXPECT_THROW(DoFile("/etc/passwd"), GameError);
  EXPECT_THROW(setupDofile({"ipad_de/", "../"}), GameError);
  EXPECT_THROW(setupRequire({"/tmp/"}), GameError);
  // A refused list leaves the earlier one in place.
  EXPECT_EQ(DofilePrefixes(), std::vector<std::string>{"ipad/"});
  EXPECT_EQ(RequirePrefixes(), std::vector<std::string>{"ipad/"});
}

}  // namespace
}  // namespace qm
