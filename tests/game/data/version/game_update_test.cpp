// The dynamic data: the forced-update check on every store variant (the shipped file and chosen
// records), its copies and fallbacks, and its view refreshed in place by a later load.
#include "game/data/version/game_update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "game/common/constants/store_info.h"
#include "game/common/utils/file_utils.h"
#include "game/data/balance/balance_fixture.h"

namespace qm::testing {
namespace {

class GameUpdateTest : public BalanceFixture {
 public:
  // The caller passes just the rows between the braces, with their commas. They go into the
  // shipped copy, so a Load reads them only while no usable user copy stands in front of it.
  void WriteDynamic(const std::string& records) {
    WriteGame(kStableDynamic, "update_game_needed = {\n" + records + "\n}\n");
  }
  // Reads the real file from the source tree. A file that cannot be opened gives an empty string
  // and no error, so the caller has to check for that before using the text.
  static std::string ShippedDynamic() {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/assets/downloadable/dynamic.tbl");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// The entry without a value stands for a run in which no store is known.
const std::vector<std::optional<std::string>> kStores = {"apple", "google", "amazon",    "mac",
                                                         "nook",  "winrt",  std::nullopt};

TEST_F(GameUpdateTest, TheShippedFileStopsNoStore) {
  const std::string shipped = ShippedDynamic();
  ASSERT_FALSE(shipped.empty());
  WriteGame(kStableDynamic, shipped);
  // Apple's shipped version is 1.5.2 and winrt's 1.4.14, so 1.5.1 and 1.4.13 lie just below them.
  // Apple is behind its record in each of the three runs, so the answer "no update" must come from
  // the record's key and not from the comparison.
  for (const char* running : {"1.0.0", "1.4.13", "1.5.1"}) {
    Balance::SetRunningGameVersion(running);
    DynamicData::Load();
    for (const auto& store : kStores) {
      UseStore(store);
      EXPECT_FALSE(DynamicData::NewGameVersionAvailable())
          << store.value_or("no store") << " at " << running;
    }
  }
  // The shipped records keep their versions; there is no nook record.
  EXPECT_EQ(DynamicData::Data().Path({"apple", "version"}).AsString(), "1.5.2");
  // The file names its records by Store member, such as Store.WIN, while the loaded data is read
  // by store id, here winrt.
  EXPECT_EQ(DynamicData::Data().Path({"winrt", "version"}).AsString(), "1.4.14");
  EXPECT_TRUE(DynamicData::Data().Get(Value("nook")).IsNil());
}

// The store variants as the game ships them: the record of each decides which dynamic record
// counts.
TEST_F(GameUpdateTest, TheStoreVariantRecordChoosesTheDynamicRecord) {
  // Turns the name of a data unit into its path in the source tree, so that the variants are built
  // from the shipped tables.
  const auto units = [](const std::string& unit) {
    return std::string(QM_SOURCE_DIR) + "/" + unit + ".tbl";
  };
  for (const char* store : {"apple", "google", "amazon", "mac", "nook", "winrt"}) {
    SCOPED_TRACE(store);
    // Load leaves a user copy behind. Each store starts afresh, so that the copy of the previous
    // pass is not read in place of the records written here.
    qm::testing::TestRun run;
    Fresh();
    std::string records;
    for (const char* member : {"APPLE", "GOOGLE", "AMAZON", "MAC", "NOOK", "WIN"})
      records += std::string("[Store.") + member + "] = { key = true, version = \"2.0\" },\n";
    WriteDynamic(records);
    UseStore(std::nullopt);  // the variant, not the platform's id, names the store
    Balance::SetRunningGameVersion("1.9.0");
    ASSERT_NO_THROW(StoreInfo::UpdateStoreInfo(store, units));
    ASSERT_EQ(StoreInfo::Id(), store);
    DynamicData::Load();
    EXPECT_TRUE(DynamicData::NewGameVersionAvailable());
    // The record asks for "2.0", which equals 2.0.0, so the demand ends at that version. No new
    // Load is needed: the check uses the running version at the moment of the call.
    Balance::SetRunningGameVersion("2.0.0");
    EXPECT_FALSE(DynamicData::NewGameVersionAvailable());
  }
}

TEST_F(GameUpdateTest, TheForcedUpdateCheckOnEveryStoreVariant) {
  struct Case {
    std::string running;
    std::string record;  // the store's record, empty for none
    bool stop;
  };
  // The third and fourth rows fail if versions are compared as text, where "1.9.9" would sort
  // after "1.10.0". A stop needs three things together: a record for the store, a key that is
  // true, and a readable version above the running one.
  const std::vector<Case> cases = {
      {"1.5.2", R"({ key = true, version = "1.5.2" })", false},  // equal: no stop
      {"1.5.1", R"({ key = true, version = "1.5.2" })", true},
      {"1.9.9", R"({ key = true, version = "1.10.0" })", true},
      {"1.10.0", R"({ key = true, version = "1.9.9" })", false},
      {"1.6.0", R"({ key = true, version = "1.6" })", false},  // 1.6 counts as 1.6.0
      {"1.5.9", R"({ key = true, version = "1.6" })", true},
      {"1.0.0", R"({ key = false, version = "9.0.0" })", false},
      {"1.0.0", R"({ key = true, version = "latest" })", false},  // no version: no stop
      {"1.0.0", "", false},                                       // no record: no stop
  };
  const std::vector<std::pair<std::string, std::string>> stores = {
      {"apple", "APPLE"}, {"google", "GOOGLE"}, {"amazon", "AMAZON"},
      {"mac", "MAC"},     {"nook", "NOOK"},     {"winrt", "WIN"}};
  for (const auto& [store, member] : stores) {
    for (const auto& c : cases) {
      SCOPED_TRACE(store + " running " + c.running + " record " + c.record);
      qm::testing::TestRun run;
      Fresh();
      // Every other store demands an update, so only the current store's record may count.
      std::string records;
      for (const auto& [other_store, other] : stores)
        if (other != member)
          records += "[Store." + other + "] = { key = true, version = \"99.0\" },\n";
      // An empty record leaves the store out of the file altogether, which is a different case
      // from a record whose key is false. The other stores ask for 99.0, above each running
      // version used here, so reading a wrong record would turn the rows without a stop into
      // stops.
      if (!c.record.empty()) records += "[Store." + member + "] = " + c.record + ",\n";
      WriteDynamic(records);
      UseStore(store);
      Balance::SetRunningGameVersion(c.running);
      // The records must be on disk before this call, since the check afterwards works on the
      // loaded data.
      DynamicData::Load();
      EXPECT_EQ(DynamicData::NewGameVersionAvailable(), c.stop);
    }
  }
}

TEST_F(GameUpdateTest, LoadFallbacksAndFailures) {
  // First start: the shipped copy becomes the user copy with its side file.
  DynamicData::Load();
  // The user copy is the same text as the shipped one and not a rewritten form of the loaded data.
  EXPECT_EQ(ReadUser(kUserDynamic), kDynamicFixture);
  EXPECT_TRUE(check_file_crc(UserPath(kUserDynamic)));

  // An unreadable user copy with a matching side file: one line, then the shipped copy.
  {
    qm::testing::TestRun run;
    Fresh();
    // The braces are balanced; what cannot be resolved is the store name. The file is therefore
    // whole by its checksum and still unusable.
    WriteUser(kUserDynamic, "update_game_needed = { [Store.NOWHERE] = 1 }");
    // The side file is made from the content, so it must come after the write. A matching one
    // makes sure that the content, and not a checksum mismatch, causes the fallback.
    save_file_crc(UserPath(kUserDynamic));
    DynamicData::Load();
    EXPECT_EQ(CountLog("[dynamic] user dynamic probably is out of date.", engine::LogStyle::Plain),
              1);
    EXPECT_EQ(DynamicData::Data().Path({"apple", "version"}).AsString(), "1.5.2");
  }
  struct Case {
    const char* name;
    std::function<void(GameUpdateTest&)> setup;
    const char* error;
  };
  // The two failures have different messages: one for a shipped copy that is absent, one for a
  // copy that is there but cannot be read.
  const std::vector<Case> cases = {
      {"no shipped copy", [](GameUpdateTest& t) { t.RemoveGame(kStableDynamic); },
       "Stable game update info does not exist!"},
      {"shipped copy unreadable", [](GameUpdateTest& t) { t.WriteGame(kStableDynamic, "{"); },
       "Failed to obtain game update data!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Fresh();
    // The setup spoils the game files, so it has to follow the fresh start and come before the
    // Load.
    c.setup(*this);
    try {
      DynamicData::Load();
      // This records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    // After a failed Load callers find nil and not a half-read table.
    EXPECT_TRUE(DynamicData::Data().IsNil());
  }
  EXPECT_EQ(CountLog("[dynamic] failed to load in-game dynamic data", engine::LogStyle::RedBold),
            0);
}

TEST_F(GameUpdateTest, BothReadsFailingLogInRedBold) {
  // The assignment has no value, so the shipped copy exists but cannot be read, and no good user
  // copy is there to help. One red line then tells of the in-game data and another names the user
  // file.
  WriteGame(kStableDynamic, "update_game_needed = ");
  EXPECT_THROW(DynamicData::Load(), GameError);
  EXPECT_EQ(CountLog("[dynamic] failed to load in-game dynamic data", engine::LogStyle::RedBold),
            1);
  EXPECT_EQ(CountLog("[dynamic] " + UserPath(kUserDynamic), engine::LogStyle::RedBold), 1);
}

TEST_F(GameUpdateTest, TheDownloadedCopyIsTakenOnlyWhenItIsUsable) {
  // Creates the user copy and its side file, which a refused download must leave as they are.
  DynamicData::Load();
  struct Case {
    const char* name;
    std::string cache;
    bool taken;
  };
  // To be taken, a download must parse, hold a table for each record with a real boolean as key,
  // where 1 does not pass for true, and cover the stores of the shipped copy. A store beyond
  // those, such as nook, is allowed.
  const std::vector<Case> cases = {
      {"unreadable", "update_game_needed = {", false},
      {"a record that is no table",
       "update_game_needed = { [Store.APPLE] = true, [Store.GOOGLE] = {"
       " key = false, version = \"1\" } }",
       false},
      {"a key that is no boolean",
       "update_game_needed = { [Store.APPLE] = { key = 1, version = \"1.0\" },"
       " [Store.GOOGLE] = { key = false, version = \"1.0\" } }",
       false},
      {"a shipped store missing",
       "update_game_needed = { [Store.APPLE] = { key = false, version = \"1.0\" } }", false},
      {"usable, with a nook record",
       "update_game_needed = { [Store.APPLE] = { key = false, version = \"1.0\" },"
       " [Store.GOOGLE] = { key = false, version = \"1.0\" },"
       " [Store.NOOK] = { key = true, version = \"2.0\" } }",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Read again on each pass, as the copy to be kept is the one in force just before this
    // download.
    const std::string before = ReadUser(kUserDynamic);
    WriteUser(kCacheDynamic, c.cache);
    EXPECT_EQ(DynamicData::StoreCached(), c.taken);
    EXPECT_EQ(ReadUser(kUserDynamic), c.taken ? c.cache : before);
    // The side file must match after a refusal as well as after a replacement, where it has to be
    // renewed with the text.
    EXPECT_TRUE(check_file_crc(UserPath(kUserDynamic)));
  }
  // No download at all is an ordinary false, not an error.
  RemoveUser(kCacheDynamic);
  EXPECT_FALSE(DynamicData::StoreCached());
}

TEST_F(GameUpdateTest, ThePublishedViewIsRefreshedInPlaceOnEveryPlatform) {
  UseDesktop(false);
  DynamicData::Load();
  // Both references are taken before the second Load and used after it. They stand for code that
  // keeps a reference and does not ask for the data again.
  const Balance::Ref root = DynamicData::Data();
  const Balance::Ref apple = root.Get(Value("apple"));
  EXPECT_TRUE(root.IsView());
  // The published data is read-only to its users, so changes can come in only by way of a Load.
  EXPECT_THROW(apple.Set(Value("key"), true), GameError);
  WriteUser(kCacheDynamic, R"(update_game_needed = {
    [Store.APPLE] = { key = true, version = "1.7.0" },
    [Store.GOOGLE] = { key = false, version = "1.4.14" },
  })");
  // The new text goes into the user copy first, and the Load that follows reads it from there.
  ASSERT_TRUE(DynamicData::StoreCached());
  DynamicData::Load();
  // The root must be the same node as before. If a Load published a new tree, the kept references
  // would go on showing the old versions.
  EXPECT_TRUE(root.SameNode(DynamicData::Data()));
  EXPECT_EQ(apple.Get(Value("version")).AsString(), "1.7.0");
  UseStore("apple");
  Balance::SetRunningGameVersion("1.6.9");
  EXPECT_TRUE(DynamicData::NewGameVersionAvailable());
}

TEST_F(GameUpdateTest, ReloadPutsTheShippedCopyBack) {
  // This copy has no google record. The completeness asked of a download does not apply here: a
  // readable user copy with a matching side file is loaded as it is and goes before the shipped
  // one.
  WriteUser(kUserDynamic,
            R"(update_game_needed = { [Store.APPLE] = { key = true, version = "5.0" } })");
  save_file_crc(UserPath(kUserDynamic));
  DynamicData::Load();
  EXPECT_EQ(DynamicData::Data().Path({"apple", "version"}).AsString(), "5.0");
  // A Load here would read 5.0 again. Reload goes back to the shipped 1.5.2 although the user copy
  // is still good.
  DynamicData::Reload();
  EXPECT_EQ(DynamicData::Data().Path({"apple", "version"}).AsString(), "1.5.2");
}

}  // namespace
}  // namespace qm::testing
