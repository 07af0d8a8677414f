// A visit to a friend's town between two homes on one friends-service folder, killed in the
// friend's town after an action: the next start, on the town map, undoes every gain of the visit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/save_text.h"
#include "engine/files.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;
using qm::app::testing::ProgramRun;
using qm::app::testing::RunQuillmarsh;
using qm::testing::TempDir;

ProgramRun Play(const fs::path& root, const std::string& home, const std::string& script,
                const std::string& account, std::vector<std::string> env = {}) {
  TempDir io;
  return RunQuillmarsh(io,
                       {"--home", (root / home).string(), "--service", (root / "service").string(),
                        "--account", account},
                       script, env);
}

// Ann's save as the friends service's cloud copy: a new player's game uploads none until the
// tutorial is done.
void UploadCloudSave(const fs::path& database, const std::string& account, const std::string& text) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(database.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "INSERT OR REPLACE INTO cloud_saves(account, revision, size, "
                               "checksum, data) SELECT id, 1, ?1, '0', ?2 FROM accounts WHERE "
                               "name = ?3",
                               -1, &s, nullptr),
            SQLITE_OK);
  sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(text.size()));
  sqlite3_bind_blob(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 3, account.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(db);
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// The save a start would load: the main file when its checksum holds, else the backup.
TableRef LoadableSave(const fs::path& home) {
  for (const char* name : {"data/user.tbl", "data/user.tbl.bak"}) {
    const std::string file = (home / name).string();
    const std::string text = TempDir::Read(file);
    if (text.empty() || TempDir::Read(file + ".crc") != engine::ChecksumText(text)) continue;
    SaveReadResult read = ReadSaveText(text, file);
    if (read) return read.root;
  }
  return Table::New();
}

double NumberAt(const TableRef& root, std::initializer_list<const char*> path) {
  Value v(root);
  for (const char* key : path) v = v.IsTable() ? v.AsTable()->RawGet(key) : Value();
  return v.Number().value_or(-1);
}

struct Values {
  double coins, strength, reputation;
};
Values ValuesOf(const TableRef& save) {
  return {NumberAt(save, {"__money"}), NumberAt(save, {"strength", "value"}),
          NumberAt(save, {"reputation", "value"})};
}

TEST(FriendVisitProgramTest, AKillInTheFriendsTownUndoesTheVisitAtTheNextStart) {
  TempDir dir;
  const fs::path root = dir.path();
  ASSERT_EQ(Play(root, "ann", "wait 3000\nquit\n", "Ann").exit_code, 0);
  UploadCloudSave(root / "service/kithaven.db", "Ann", TempDir::Read((root / "ann/data/user.tbl").string()));
  ASSERT_EQ(Play(root, "bob", "wait 3000\nkhv befriend Ann\nwait 500\nquit\n", "Bob").exit_code, 0);
  const Values before = ValuesOf(LoadableSave(root / "bob"));
  ASSERT_GT(before.strength, 10);

  // A location helped, and the save written when the game loses its focus; then the run is
  // killed in Ann's town.
  // The friends' content pack comes with the first visit, which then starts again.
  const std::string visit =
      "wait 1000\nkhv visit Ann\nwait 1000\ntap download_need_content_download_dlg.ok_btn\n"
      "wait 5000\nkhv visit Ann\nwait 3000\nexpect screen FriendSelectorScreen\n"
      "drag 512 400 512 200 400\nwait 500\ntap railway_station_cnt.house_big_btn\nwait 1000\ntap house_dlg.location_1_btn\nwait 100\n"
      "focus lost\nwait 100\nfocus gained\nwait 10000\nquit\n";
  const ProgramRun killed = Play(root, "bob", visit, "Bob", {"QM_KILL_AT_FRAME=1000"});
  ASSERT_TRUE(killed.killed || killed.exit_code != 0) << killed.out;
  const Values on_disk = ValuesOf(LoadableSave(root / "bob"));
  EXPECT_EQ(on_disk.strength, before.strength - 10) << killed.out;
  EXPECT_EQ(on_disk.reputation, before.reputation + 10);
  EXPECT_EQ(on_disk.coins, before.coins + 20);

  const ProgramRun restart = Play(root, "bob", "wait 3000\nexpect screen SelectorScreen\nquit\n", "Bob");
  EXPECT_EQ(restart.exit_code, 0) << restart.out;
  const TableRef save = LoadableSave(root / "bob");
  const Values after = ValuesOf(save);
  EXPECT_EQ(after.strength, before.strength);
  EXPECT_EQ(after.reputation, before.reputation);
  EXPECT_EQ(after.coins, before.coins);
  Value stack = save->RawGet("visit_friend_events_stack");
  EXPECT_TRUE(stack.IsTable() && stack.AsTable()->Empty());
}

}  // namespace
}  // namespace qm::app
