// Visits to friends' towns between homes on one friends-service folder: two players past the
// tutorial visit each other's towns, help there and go home with their gains, and the visited
// player's next start names the visitor; a visit killed in the friend's town after an action, or
// one whose actions the service refuses, leaves the next start or the way home with every gain of
// the visit undone, while the daily visit reward stays; and the posts of the daily visit reward's
// tell-your-friends block as the runner's `social facebook show` lists them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/run.h"
#include "core/save_text.h"
#include "core/value.h"
#include "engine/files.h"
#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
// Named for this file: the test programs build several files to a unit.
namespace friend_visit_program {

namespace fs = std::filesystem;
using qm::app::testing::LoadableSave;
using qm::app::testing::NumberAt;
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

struct Values {
  double coins, strength, reputation;
};
Values ValuesOf(const TableRef& save) {
  return {NumberAt(save, {"__money"}), NumberAt(save, {"strength", "value"}),
          NumberAt(save, {"reputation", "value"})};
}

// Edits the home's save and writes it back with its checksum, the backup gone.
void EditHomeSave(const fs::path& home, const std::function<void(const TableRef& save)>& edit) {
  const std::string file = (home / "data/user.tbl").string();
  SaveReadResult read = ReadSaveText(TempDir::Read(file), file);
  ASSERT_TRUE(read) << read.error;
  edit(read.root);
  const std::string text = WriteSaveText(read.root);
  ASSERT_TRUE(engine::WriteFile(file, text));
  ASSERT_TRUE(engine::WriteFile(file + ".crc", engine::ChecksumText(text)));
  fs::remove(file + ".bak");
  fs::remove(file + ".bak.crc");
}

// The home's save as a player's who has left the tutorial.
void LeaveTheTutorial(const fs::path& home) {
  EditHomeSave(home, [](const TableRef& save) {
    save->RawGet("tutorial").AsTable()->Set("is_active", false);
    save->Set("__tutorial_is_completed", true);
    save->Set("__skip_tutorial", true);
  });
}

// The home's save with the social features on and the Facebook box ticked (the player not logged
// in yet).
void TurnSocialOn(const fs::path& home) {
  EditHomeSave(home, [](const TableRef& save) {
    TableRef login =
        save->RawGet("login_data").IsTable() ? save->RawGet("login_data").AsTable() : Table::New();
    login->Set("is_social_web", true);
    login->Set("facebook_post", true);
    save->Set("login_data", login);
  });
}

// How often the text stands in the text.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The map's first notices of a player past the tutorial: the friends service's registration and
// the content the player's level asks for.
const char* const kPastTheNotices =
    "wait 3000\ntap khvl_registration_dlg.close_round_btn\nwait 600\n"
    "tap download_need_content_download_dlg.ok_btn\nwait 3000\n";

// The way into a friend's town of a player past the tutorial.
std::string VisitScript(const std::string& name) {
  return std::string(kPastTheNotices) + "khv visit " + name +
         "\nwait 3000\nexpect screen FriendSelectorScreen\n";
}

// Helps on the first location of the railway station's house, closes the house and goes home.
const char* const kHelpAndGoHome =
    "drag 512 400 512 200 400\nwait 500\ntap railway_station_cnt.house_big_btn\nwait 1000\n"
    "tap house_dlg.location_1_btn\nwait 100\nkey back\nwait 1000\n"
    "tap friend_selector_bottom_panel.home_btn\nwait 4000\nexpect screen SelectorScreen\n";

TEST(FriendVisitProgramTest, TwoPlayersVisitEachOthersTownsAndKeepTheirGains) {
  ScopedRun run;  // the file layer that edits the saves
  TempDir dir;
  const fs::path root = dir.path();
  ASSERT_EQ(Play(root, "ann", "wait 3000\nquit\n", "Ann").exit_code, 0);
  LeaveTheTutorial(root / "ann");
  ASSERT_EQ(Play(root, "bob", "wait 3000\nkhv befriend Ann\nwait 500\nquit\n", "Bob").exit_code, 0);
  LeaveTheTutorial(root / "bob");
  for (const char* name : {"ann", "bob"})
    UploadCloudSave(root / "service/kithaven.db", name == std::string("ann") ? "Ann" : "Bob",
                    TempDir::Read((root / name / "data/user.tbl").string()));
  const Values before = ValuesOf(LoadableSave(root / "bob"));

  // Bob in Ann's town: the daily visit reward, one action, home; the service confirms.
  const ProgramRun bob = Play(root, "bob",
                              VisitScript("Ann") + "expect show Ann\nexpect dialog visit_friends_reward_dlg\n"
                              "tap visit_friends_reward_dlg.ok_btn\nwait 1000\n" +
                                  kHelpAndGoHome + "quit\n",
                              "Bob");
  EXPECT_EQ(bob.exit_code, 0) << bob.out;
  const Values after = ValuesOf(LoadableSave(root / "bob"));
  EXPECT_EQ(after.strength, before.strength - 10) << bob.out;
  EXPECT_EQ(after.reputation, before.reputation + 10);
  EXPECT_EQ(after.coins, before.coins + 20 + 100) << "the action's coins and the daily reward";

  // Ann's next start names her visitor; then she visits Bob's town.
  const ProgramRun ann = Play(root, "ann",
                              std::string("wait 2500\nexpect dialog friends_visit_overview_dlg\n"
                                          "expect show Bob\n") +
                                  kPastTheNotices +
                                  "tap friends_visit_overview_dlg.close_round_btn\nwait 600\n"
                                  "khv visit Bob\nwait 3000\nexpect screen FriendSelectorScreen\n"
                                  "expect show Bob\nquit\n",
                              "Ann");
  EXPECT_EQ(ann.exit_code, 0) << ann.out;
}

// A send that the service refuses: back on the map every gain of the visit is undone, and the
// daily visit reward stays.
TEST(FriendVisitProgramTest, ARefusedSendUndoesTheVisitButNotTheDailyReward) {
  ScopedRun run;  // the file layer that edits the saves
  TempDir dir;
  const fs::path root = dir.path();
  ASSERT_EQ(Play(root, "ann", "wait 3000\nquit\n", "Ann").exit_code, 0);
  UploadCloudSave(root / "service/kithaven.db", "Ann", TempDir::Read((root / "ann/data/user.tbl").string()));
  ASSERT_EQ(Play(root, "bob", "wait 3000\nkhv befriend Ann\nwait 500\nquit\n", "Bob").exit_code, 0);
  LeaveTheTutorial(root / "bob");
  const Values before = ValuesOf(LoadableSave(root / "bob"));
  const ProgramRun bob = Play(root, "bob",
                              VisitScript("Ann") + "tap visit_friends_reward_dlg.ok_btn\nwait 1000\n"
                              "khv refuse\n" + kHelpAndGoHome + "quit\n",
                              "Bob");
  EXPECT_EQ(bob.exit_code, 0) << bob.out;
  const Values after = ValuesOf(LoadableSave(root / "bob"));
  EXPECT_EQ(after.strength, before.strength) << bob.out;
  EXPECT_EQ(after.reputation, before.reputation);
  EXPECT_EQ(after.coins, before.coins + 100) << "the daily reward alone";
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

// The daily visit reward's block posts through Facebook: the tap on its box logs in (the first
// login posts too), OK posts the reward's message before paying; the posting stamps come once a
// day, a cancelled post pays nothing, and the next day's first post pays again (the login lasts a
// run, so the next day's run logs in again). The runner lists
// every post with its text, link, picture file and outcome.
TEST(FriendVisitProgramTest, TheRewardPostsOnceADayAndACancelledPostPaysNothing) {
  ScopedRun run;  // the file layer that edits the saves
  TempDir dir;
  const fs::path root = dir.path();
  ASSERT_EQ(Play(root, "bob", "wait 3000\nquit\n", "Bob").exit_code, 0);
  LeaveTheTutorial(root / "bob");
  TurnSocialOn(root / "bob");
  const std::string reward_and_ok =
      "open visit_friends_reward_dlg\nwait 1000\ntap visit_friends_reward_dlg.ok_btn\nwait 1000\n";
  const ProgramRun day1 = Play(
      root, "bob",
      std::string(kPastTheNotices) +
          "open visit_friends_reward_dlg\nwait 1000\n"
          "tap visit_friends_reward_dlg.social_web.facebook_object.message_btn\nwait 500\n"
          "tap visit_friends_reward_dlg.ok_btn\nwait 1000\nsocial facebook show\n"
          "social facebook cancel\n" + reward_and_ok + "social facebook show\nquit\n",
      "Bob");
  ASSERT_EQ(day1.exit_code, 0) << day1.out;
  const std::string posted = testing::Between(day1.out, "tap visit_friends_reward_dlg.ok_btn",
                                              "social facebook cancel");
  EXPECT_NE(posted.find("facebook posts: 2"), std::string::npos) << posted;
  EXPECT_NE(posted.find("first_login.png"), std::string::npos) << posted;
  EXPECT_NE(posted.find("Bob visited friends in Quill Marsh"), std::string::npos) << posted;
  EXPECT_NE(posted.find("daily_friend_visit.png"), std::string::npos) << posted;
  EXPECT_NE(posted.find("\thttps://www.zqe.example/fb_detect/96/quillmarsh.html\t-\tposted"),
            std::string::npos)
      << posted;
  EXPECT_EQ(Count(day1.out, "(facebook_post)"), 1u) << day1.out;
  const std::size_t cancel = day1.out.find("social facebook cancel");
  ASSERT_NE(cancel, std::string::npos);
  const std::string after = day1.out.substr(cancel);
  EXPECT_NE(after.find("facebook posts: 3"), std::string::npos) << after;
  EXPECT_NE(after.find("\tcancelled"), std::string::npos) << after;
  EXPECT_EQ(Count(after, "(facebook_post)"), 0u) << after;

  TempDir io;
  const ProgramRun day2 = RunQuillmarsh(
      io,
      {"--home", (root / "bob").string(), "--service", (root / "service").string(), "--account",
       "Bob", "--clock", "2026-01-02T10:00:00"},
      "wait 3000\ntap khvl_registration_dlg.close_round_btn\nwait 600\n"
      "open visit_friends_reward_dlg\nwait 1000\n"
      "tap visit_friends_reward_dlg.social_web.facebook_object.message_btn\nwait 500\n"
      "tap visit_friends_reward_dlg.ok_btn\nwait 1000\nsocial facebook show\nquit\n");
  ASSERT_EQ(day2.exit_code, 0) << day2.out;
  EXPECT_EQ(Count(day2.out, "(facebook_post)"), 1u) << day2.out;
  EXPECT_NE(day2.out.find("daily_friend_visit.png"), std::string::npos) << day2.out;
  bool reward_posted_on_day2 = false;
  for (const std::string& line : testing::TranscriptLines(day2.out))
    reward_posted_on_day2 = reward_posted_on_day2 ||
                            (line.rfind("  2026-01-02 ", 0) == 0 &&
                             line.find("daily_friend_visit.png") != std::string::npos &&
                             line.find("\tposted") != std::string::npos);
  EXPECT_TRUE(reward_posted_on_day2) << day2.out;
}

}  // namespace friend_visit_program
}  // namespace qm::app
