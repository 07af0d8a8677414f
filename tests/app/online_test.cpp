// Installations of the quillmarsh program that share one friends-service folder: gifts and help
// requests between two players, a cloud save that a third installation signed in to the same
// account judges and applies, content packs downloaded by level, cut off by a kill and resumed, a
// pack refused for its checksum, and kills at chosen moments of the service's writes that leave
// every record whole or absent.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/files.h"
#include "game_play.h"
#include "program_run.h"
#include "support/case_names.h"
#include "support/test_postgres.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;
using qm::app::testing::ProgramRun;
using qm::app::testing::RunQuillmarsh;
using qm::testing::TempDir;

std::string ReadFile(const fs::path& path) {
  return TempDir::Read(path.string());
}

class OnlineTest : public ::testing::Test {
 protected:
  fs::path Home(const std::string& name) const { return dir_.path() / name; }
  // The friends service's setting: the shared folder, or the server of the storage given.
  std::string Service() const { return server_.empty() ? dir_.File("service") : server_; }

  // Plays a script on an installation signed in to an account (none: a guest).
  ProgramRun Play(const std::string& home, const std::string& script,
                  const std::string& account = "", std::vector<std::string> env = {},
                  std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--home",  Home(home).string(), "--service",
                                     Service(), "--store",           "google"};
    if (!account.empty()) args.insert(args.end(), {"--account", account});
    args.insert(args.end(), extra.begin(), extra.end());
    // A session killed at a kill point needs a process of its own.
    if (env.empty()) return qm::app::testing::PlayQuillmarsh(args, script);
    return RunQuillmarsh(dir_, args, script, env);
  }

  // The save of an installation as a player far ahead, worth uploading.
  void MakeAdvancedSave(const std::string& home) {
    testing::MakeAdvancedSave(Home(home) / "data/user.tbl");
  }

  std::string Log(const std::string& home) const { return ReadFile(Home(home) / "data/game.htm"); }

  ScopedRun run_;
  TempDir dir_;
  std::string server_;
};

// On each storage of the friends service.
class OnlineStorageTest : public OnlineTest,
                          public ::testing::WithParamInterface<qm::testing::Storage> {
 protected:
  void SetUp() override {
    if (!storage_.Missing().empty()) GTEST_FAIL() << storage_.Missing();
    server_ = storage_.Database();
  }
  qm::testing::TestStorage storage_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Storages, OnlineStorageTest, qm::testing::BothStorages(),
                         qm::testing::ByCaseName());

const char* const kStart = "wait 3000\n";

TEST_P(OnlineStorageTest, TwoPlayersExchangeGiftsAndHelpAndAThirdInstallationTakesTheCloudSave) {
  ASSERT_EQ(Play("bob", std::string(kStart) + "quit\n", "Bob").exit_code, 0);
  ProgramRun ann = Play("ann",
                        std::string(kStart) +
                            "khv befriend Bob\nkhv gift Bob energy_03\nkhv help invest_01\n"
                            "quit\n",
                        "Ann");
  ASSERT_EQ(ann.exit_code, 0) << ann.out;

  // Bob's next start: two messages; he accepts the gift, answers the request, and counts change.
  ProgramRun bob = Play("bob",
                        std::string(kStart) +
                            "khv show\nkhv accept\nkhv answer\nwait 100\nkhv show\nfocus lost\n"
                            "save\nquit\n",
                        "Bob");
  ASSERT_EQ(bob.exit_code, 0) << bob.out;
  const std::size_t before = bob.out.find("kithaven: messages 2");
  const std::size_t accepted = bob.out.find("kithaven: 1 gift accepted");
  const std::size_t answered = bob.out.find("kithaven: 1 help request answered");
  const std::size_t after = bob.out.find("kithaven: messages 0");
  ASSERT_NE(before, std::string::npos) << bob.out;
  EXPECT_LT(before, accepted);
  EXPECT_LT(accepted, answered);
  EXPECT_LT(answered, after);
  EXPECT_NE(bob.out.find("[\"__value\"]=83,"), std::string::npos) << "3 energy more";
  EXPECT_NE(bob.out.find("[\"message_count\"]=0,"), std::string::npos);

  // Ann's help arrives with her next start; her advanced save is uploaded as the cloud save.
  MakeAdvancedSave("ann");
  ann = Play("ann", std::string(kStart) + "khv show\nfocus lost\nsave\nquit\n", "Ann");
  ASSERT_EQ(ann.exit_code, 0) << ann.out;
  // 15 stamps, 1 for the help, and 28 for the levels her experience reaches, which the town map
  // pays as it levels her up silently on arrival.
  EXPECT_NE(ann.out.find("[\"__premium_money\"]=44,"), std::string::npos) << ann.out;
  EXPECT_NE(ann.out.find("kithaven: cloud save revision"), std::string::npos);

  // A third installation with a save of its own signs in as Ann: the cloud copy is judged ahead
  // (experience and quests) and replaces its save during the loading.
  ASSERT_EQ(Play("third", std::string(kStart) + "quit\n").exit_code, 0);
  ProgramRun third = Play("third", std::string(kStart) + "save\nquit\n", "Ann");
  ASSERT_EQ(third.exit_code, 0) << third.out;
  EXPECT_NE(third.out.find("[\"__value\"]=5000,"), std::string::npos) << third.out;
  EXPECT_NE(third.out.find("[\"__khvl_name\"]=\"Ann\","), std::string::npos);
  const std::string log = Log("third");
  EXPECT_NE(log.find("[kithaven.cloud] saves difference, 4, override data - true"),
            std::string::npos);
  EXPECT_NE(log.find("[kithaven] local data is out of date - cloud data will be applied"),
            std::string::npos);
  EXPECT_NE(log.find("[kithaven] user data file successfully reloaded"), std::string::npos);
}

TEST_F(OnlineTest, AVisitWaitsForItsPackWhichResumesAfterAKillAndABadPackIsRefused) {
  // The friend's town to visit.
  ASSERT_EQ(Play("eve", std::string(kStart) + "quit\n", "Eve").exit_code, 0);
  MakeAdvancedSave("eve");
  ASSERT_EQ(Play("eve", std::string(kStart) + "quit\n", "Eve").exit_code, 0);

  // The pack due at level 1 downloads in the background; the visit opens its progress dialog,
  // and the run is killed part of the way.
  ProgramRun cut = Play("dan", "wait 1000\nkhv befriend Eve\nkhv visit Eve\nwait 3000\nquit\n",
                        "Dan", {"QM_DOWNLOAD_KILL_AT=14"});
  EXPECT_TRUE(cut.killed);
  EXPECT_NE(cut.out.find("dialog opened download_content_dlg"), std::string::npos) << cut.out;
  const fs::path packs = Home("dan") / "localdata/downloads";
  bool partial = false;
  for (const auto& entry : fs::directory_iterator(packs / "visitfriend"))
    partial = partial || entry.path().extension() == ".part";
  EXPECT_TRUE(partial);

  // The next start goes on from the part it has; once complete the visit reaches Eve's town.
  ProgramRun resumed = Play("dan", std::string(kStart) + "khv visit Eve\nwait 1000\nquit\n", "Dan");
  EXPECT_EQ(resumed.exit_code, 0) << resumed.out;
  EXPECT_NE(resumed.out.find("screen FriendSelectorScreen"), std::string::npos) << resumed.out;
  EXPECT_NE(ReadFile(packs / "packs.json").find("visitfriend"), std::string::npos);

  // A content server whose pack does not match its checksum: refused, never kept, fetched again
  // once the server has the right file.
  const fs::path content = dir_.path() / "content";
  fs::copy(fs::path(QM_SOURCE_DIR) / "services/content", content, fs::copy_options::recursive);
  fs::path pack;
  for (const auto& entry : fs::recursive_directory_iterator(content))
    if (entry.path().filename().string().starts_with("common_interface")) pack = entry.path();
  ASSERT_FALSE(pack.empty());
  const std::string good = ReadFile(pack);
  std::string bad = good;
  bad[100] = static_cast<char>(bad[100] ^ 0x55);
  ASSERT_TRUE(engine::WriteFile(pack.string(), bad));
  const std::vector<std::string> server = {"--content", content.string()};
  // The failed download fails the session, and says so.
  const ProgramRun refused = Play("fay", std::string(kStart) + "quit\n", "Fay", {}, server);
  EXPECT_EQ(refused.exit_code, 3) << refused.out;
  EXPECT_NE(refused.out.find("\ndownload failed commoninterface: the checksum of '"),
            std::string::npos)
      << refused.out;
  const fs::path fay = Home("fay") / "localdata/downloads";
  EXPECT_EQ(ReadFile(fay / "packs.json").find("commoninterface"), std::string::npos);
  EXPECT_FALSE(fs::exists(fay / "commoninterface" / pack.filename()));
  EXPECT_NE(Log("fay").find("does not match; the file was discarded"), std::string::npos);
  ASSERT_TRUE(engine::WriteFile(pack.string(), good));
  ASSERT_EQ(Play("fay", std::string(kStart) + "quit\n", "Fay", {}, server).exit_code, 0);
  EXPECT_NE(ReadFile(fay / "packs.json").find("commoninterface"), std::string::npos);
  EXPECT_EQ(ReadFile(fay / "commoninterface" / pack.filename()), good);
}

// A friend's town is left by its home button for the town map (in the tutorial the back key leaves
// it alone), and a game that stopped in a friend's town starts again on the town map.
TEST_F(OnlineTest, AFriendsTownIsLeftForTheTownMapAndNeverResumed) {
  ASSERT_EQ(Play("eve", std::string(kStart) + "quit\n", "Eve").exit_code, 0);
  MakeAdvancedSave("eve");
  ASSERT_EQ(Play("eve", std::string(kStart) + "quit\n", "Eve").exit_code, 0);
  // The visit's pack downloads in the background during the first session.
  ProgramRun first = Play("dan", "wait 3000\nkhv befriend Eve\nwait 8000\nquit\n", "Dan");
  ASSERT_EQ(first.exit_code, 0) << first.out;

  ProgramRun left =
      Play("dan",
           std::string(kStart) +
               "khv visit Eve\nwait 2000\ntap friend_selector_bottom_panel.home_btn\n" +
               "wait 3000\nshow\nquit\n",
           "Dan");
  EXPECT_EQ(left.exit_code, 0) << left.out;
  const std::size_t town = left.out.find("screen FriendSelectorScreen");
  const std::size_t home = left.out.find("screen SelectorScreen", town);
  EXPECT_NE(town, std::string::npos) << left.out;
  EXPECT_NE(home, std::string::npos) << left.out;
  EXPECT_NE(left.out.find("screen SelectorScreen type adventure running", home), std::string::npos)
      << left.out;

  ProgramRun stopped = Play("dan", std::string(kStart) + "khv visit Eve\nwait 2000\nquit\n", "Dan");
  EXPECT_NE(stopped.out.find("screen FriendSelectorScreen"), std::string::npos) << stopped.out;
  ProgramRun next = Play("dan", std::string(kStart) + "show\nquit\n", "Dan");
  EXPECT_EQ(next.exit_code, 0) << next.out;
  EXPECT_EQ(next.out.find("FriendSelectorScreen"), std::string::npos) << next.out;
  EXPECT_NE(next.out.find("screen SelectorScreen type adventure running"), std::string::npos)
      << next.out;
}

// Every gift and cloud save in the database is whole: the database checks itself, a cloud save
// has the size and checksum recorded with it, a gift names two accounts and a gift id.
void ExpectWholeRecords(const std::string& database) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  auto rows = [&](const char* sql) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const void* bytes = sqlite3_column_blob(s, i);
        row.emplace_back(bytes ? static_cast<const char*>(bytes) : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
      }
      out.push_back(row);
    }
    sqlite3_finalize(s);
    return out;
  };
  EXPECT_EQ(rows("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
  for (const auto& r : rows("SELECT size, checksum, data FROM cloud_saves")) {
    EXPECT_EQ(std::to_string(r[2].size()), r[0]);
    EXPECT_EQ(engine::ChecksumText(r[2]), r[1]);
  }
  EXPECT_EQ(rows("SELECT COUNT(*) FROM gifts g LEFT JOIN accounts s ON s.id = g.sender LEFT JOIN "
                 "accounts r ON r.id = g.recipient WHERE s.id IS NULL OR r.id IS NULL OR "
                 "g.gift_id != 'energy_03'"),
            (std::vector<std::vector<std::string>>{{"0"}}));
  sqlite3_close(db);
}

TEST_F(OnlineTest, KillsWhileTheServiceWritesLeaveEveryRecordWholeOrAbsent) {
  ASSERT_EQ(Play("bob", std::string(kStart) + "quit\n", "Bob").exit_code, 0);
  ASSERT_EQ(Play("ann", std::string(kStart) + "khv befriend Bob\nquit\n", "Ann").exit_code, 0);
  MakeAdvancedSave("ann");
  // Gifts and cloud-save uploads (every save of the run uploads Ann's advanced save).
  const std::string script = std::string(kStart) +
                             "khv gift Bob energy_03\nkhv gift Bob energy_03\nfocus lost\n"
                             "khv gift Bob energy_03\nfocus gained\nquit\n";
  // A seeded choice of kill points among the statements the service writes in that session.
  std::mt19937 random(20260101);
  std::uniform_int_distribution<int> point(1, 40);
  std::set<int> points;
  while (points.size() < 6) points.insert(point(random));
  int killed = 0;
  for (int at : points) {
    SCOPED_TRACE("kill point " + std::to_string(at));
    ProgramRun run = Play("ann", script, "Ann", {"QM_SERVICE_KILL_AT=" + std::to_string(at)});
    if (run.killed) ++killed;
    ExpectWholeRecords(Service() + "/kithaven.db");
    // After the kill the installation starts and writes again.
    ProgramRun again = Play("ann", std::string(kStart) + "khv show\nquit\n", "Ann");
    EXPECT_EQ(again.exit_code, 0) << again.out;
    ExpectWholeRecords(Service() + "/kithaven.db");
  }
  EXPECT_GT(killed, 0);
}

}  // namespace
}  // namespace qm::app
