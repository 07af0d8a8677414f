// Visits to friends' towns between homes on one friends-service folder or one server: two
// players past the tutorial visit each other's towns, help there and go home with their gains,
// and the visited player's next start names the visitor; a visit killed in the friend's town
// after an action, or one whose actions the service refuses, leaves the next start or the way
// home with every gain of the visit undone, while the daily visit reward stays; and the posts of
// the daily visit reward's tell-your-friends block as the runner's `social facebook show` lists
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "core/run.h"
#include "core/save_text.h"
#include "core/value.h"
#include "engine/files.h"
#include "game_play.h"
#include "program_run.h"
#include "services/sqlite_db.h"
#include "support/case_names.h"
#include "support/test_postgres.h"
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

// A session of a home below the root, on the homes' shared service folder or on the server the
// setting `server` names.
ProgramRun Play(const fs::path& root, const std::string& home, const std::string& script,
                const std::string& account, std::vector<std::string> env = {},
                const std::string& server = {}) {
  const std::vector<std::string> args = {
      "--home",    (root / home).string(),
      "--service", server.empty() ? (root / "service").string() : server,
      "--account", account};
  // A session killed at a kill point needs a process of its own.
  if (env.empty()) return qm::app::testing::PlayQuillmarsh(args, script);
  TempDir io;
  return RunQuillmarsh(io, args, script, env);
}

// Ann's save as the friends service's cloud copy: a new player's game uploads none until the
// tutorial is done. In the homes' service folder, or on the server `server` names.
void UploadCloudSave(const fs::path& root, const std::string& server, const std::string& account,
                     const std::string& text) {
  try {
    std::unique_ptr<services::sql::Connection> db;
    if (server.empty())
      db = std::make_unique<services::sql::Db>(root / "service/kithaven.db");
    else
      db = std::make_unique<services::sql::PostgresDb>(server,
                                                       services::sql::PostgresDb::Use::Writes);
    EXPECT_EQ(db->Exec("INSERT INTO cloud_saves(account, revision, size, checksum, data) "
                       "SELECT id, 1, ?, '0', ? FROM accounts WHERE name = ? "
                       "ON CONFLICT(account) DO UPDATE SET revision = excluded.revision, "
                       "size = excluded.size, checksum = excluded.checksum, data = excluded.data",
                       {static_cast<int64_t>(text.size()), services::sql::Blob{text}, account}),
              1);
  } catch (const services::sql::Error& e) {
    ADD_FAILURE() << "the cloud save cannot be stored: " << e.what();
  }
}

// Ann plays once and her save becomes her cloud copy; Bob plays once and befriends her.
void AnnUploadsAndBobBefriendsHer(const fs::path& root) {
  ASSERT_EQ(Play(root, "ann", "wait 3000\nquit\n", "Ann").exit_code, 0);
  UploadCloudSave(root, {}, "Ann", TempDir::Read((root / "ann/data/user.tbl").string()));
  ASSERT_EQ(Play(root, "bob", "wait 3000\nkhv befriend Ann\nwait 500\nquit\n", "Bob").exit_code, 0);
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
    // Where a finished first run leaves the cursor: after the scene-clock hint.
    save->RawGet("tutorial").AsTable()->Set("stage", 24);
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
    "tap house_dlg.location_object_1.location_btn\nwait 100\nkey back\nwait 1000\n"
    "tap friend_selector_bottom_panel.home_btn\nwait 4000\nexpect screen SelectorScreen\n";

// On each storage of the friends service.
class FriendVisitStorageTest : public qm::testing::StorageCase {};

INSTANTIATE_TEST_SUITE_P(Storages, FriendVisitStorageTest, qm::testing::BothStorages(),
                         qm::testing::ByCaseName());

TEST_P(FriendVisitStorageTest, TwoPlayersVisitEachOthersTownsAndKeepTheirGains) {
  ScopedRun run;  // the file layer that edits the saves
  TempDir dir;
  const fs::path root = dir.path();
  const std::string server = storage_.Database();
  ASSERT_EQ(Play(root, "ann", "wait 3000\nquit\n", "Ann", {}, server).exit_code, 0);
  LeaveTheTutorial(root / "ann");
  ASSERT_EQ(Play(root, "bob", "wait 3000\nkhv befriend Ann\nwait 500\nquit\n", "Bob", {}, server)
                .exit_code,
            0);
  LeaveTheTutorial(root / "bob");
  for (const char* name : {"ann", "bob"})
    UploadCloudSave(root, server, name == std::string("ann") ? "Ann" : "Bob",
                    TempDir::Read((root / name / "data/user.tbl").string()));
  const Values before = ValuesOf(LoadableSave(root / "bob"));

  // Bob in Ann's town: the daily visit reward, one action, home; the service confirms. The
  // action's rewards drop on the town once the house dialog has closed.
  const ProgramRun bob = Play(root, "bob",
                              VisitScript("Ann") +
                                  "expect show Ann\nexpect dialog visit_friends_reward_dlg\n"
                                  "close-notices\nwait 1000\n"
                                  "drag 512 400 512 200 400\nwait 500\n"
                                  "tap railway_station_cnt.house_big_btn\nwait 1000\n"
                                  "tap house_dlg.location_object_1.location_btn\nwait 100\nshow\n"
                                  "key back\nwait 1000\nshow\n" +
                                  kHelpAndGoHome + "quit\n",
                              "Bob", {}, server);
  EXPECT_EQ(bob.exit_code, 0) << bob.out;
  // The visit's reward is a notice too: close-notices closes it by its round close button.
  EXPECT_NE(bob.out.find("close-notices: closed visit_friends_reward_dlg\n"), std::string::npos)
      << bob.out;
  const std::string in_house =
      testing::Between(bob.out, "tap house_dlg.location_object_1.location_btn", "key back");
  EXPECT_EQ(in_house.find("\"reputation_entity\""), std::string::npos) << in_house;
  const std::string closed = testing::Between(bob.out, "key back", "tap railway_station_cnt");
  for (const char* drop : {"\"reputation_entity\"", "\"money_entity\""})
    EXPECT_NE(closed.find(drop), std::string::npos) << drop << "\n" << closed;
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
                              "Ann", {}, server);
  EXPECT_EQ(ann.exit_code, 0) << ann.out;
}

// A send that the service refuses: back on the map every gain of the visit is undone, and the
// daily visit reward stays.
TEST(FriendVisitProgramTest, ARefusedSendUndoesTheVisitButNotTheDailyReward) {
  ScopedRun run;  // the file layer that edits the saves
  TempDir dir;
  const fs::path root = dir.path();
  ASSERT_NO_FATAL_FAILURE(AnnUploadsAndBobBefriendsHer(root));
  LeaveTheTutorial(root / "bob");
  const Values before = ValuesOf(LoadableSave(root / "bob"));
  const ProgramRun bob = Play(root, "bob",
                              VisitScript("Ann") +
                                  "tap visit_friends_reward_dlg.ok_btn\nwait 1000\n"
                                  "khv refuse\n" +
                                  kHelpAndGoHome + "quit\n",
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
  ASSERT_NO_FATAL_FAILURE(AnnUploadsAndBobBefriendsHer(root));
  const Values before = ValuesOf(LoadableSave(root / "bob"));
  ASSERT_GT(before.strength, 10);

  // A location helped, and the save written when the game loses its focus; then the run is
  // killed in Ann's town.
  // The friends' content pack comes with the first visit, which goes on once it has arrived.
  const std::string visit =
      "wait 1000\nkhv visit Ann\nwait 1000\ntap download_need_content_download_dlg.ok_btn\n"
      "wait 8000\nexpect screen FriendSelectorScreen\n"
      "drag 512 400 512 200 400\nwait 500\ntap railway_station_cnt.house_big_btn\nwait 1000\ntap "
      "house_dlg.location_object_1.location_btn\nwait 100\n"
      "focus lost\nwait 100\nfocus gained\nwait 10000\nquit\n";
  const ProgramRun killed = Play(root, "bob", visit, "Bob", {"QM_KILL_AT_FRAME=1000"});
  ASSERT_TRUE(killed.killed || killed.exit_code != 0) << killed.out;
  const Values on_disk = ValuesOf(LoadableSave(root / "bob"));
  EXPECT_EQ(on_disk.strength, before.strength - 10) << killed.out;
  EXPECT_EQ(on_disk.reputation, before.reputation + 10);
  EXPECT_EQ(on_disk.coins, before.coins + 20);

  const ProgramRun restart =
      Play(root, "bob", "wait 3000\nexpect screen SelectorScreen\nquit\n", "Bob");
  EXPECT_EQ(restart.exit_code, 0) << restart.out;
  const TableRef save = LoadableSave(root / "bob");
  const Values after = ValuesOf(save);
  EXPECT_EQ(after.strength, before.strength);
  EXPECT_EQ(after.reputation, before.reputation);
  EXPECT_EQ(after.coins, before.coins);
  Value stack = save->RawGet("visit_friend_events_stack");
  EXPECT_TRUE(stack.IsTable() && stack.AsTable()->Empty());
}

// A visit asked for before the friends' content pack is there waits for the pack: held by the
// network, the player stays on the map; once it arrives, the visit goes on into the friend's town.
TEST(FriendVisitProgramTest, AVisitThatWaitsForTheContentPackGoesOnOnceItArrives) {
  TempDir dir;
  const fs::path root = dir.path();
  ASSERT_NO_FATAL_FAILURE(AnnUploadsAndBobBefriendsHer(root));
  const ProgramRun bob =
      Play(root, "bob",
           "wait 1000\nkhv visit Ann\nwait 1000\ntap download_need_content_download_dlg.ok_btn\n"
           "download pause VisitFriend\nwait 5000\nexpect screen SelectorScreen\n"
           "download resume VisitFriend\nwait 8000\nexpect screen FriendSelectorScreen\nquit\n",
           "Bob");
  EXPECT_EQ(bob.exit_code, 0) << bob.out;
  EXPECT_NE(bob.out.find("expectations held 2 of 2"), std::string::npos) << bob.out;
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
  const ProgramRun day1 =
      Play(root, "bob",
           std::string(kPastTheNotices) +
               "open visit_friends_reward_dlg\nwait 1000\n"
               "tap visit_friends_reward_dlg.social_web.facebook_object.message_btn\nwait 500\n"
               "tap visit_friends_reward_dlg.ok_btn\nwait 1000\nsocial facebook show\n"
               "social facebook cancel\n" +
               reward_and_ok + "social facebook show\nquit\n",
           "Bob");
  ASSERT_EQ(day1.exit_code, 0) << day1.out;
  const std::string posted =
      testing::Between(day1.out, "tap visit_friends_reward_dlg.ok_btn", "social facebook cancel");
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
    reward_posted_on_day2 =
        reward_posted_on_day2 || (line.rfind("  2026-01-02 ", 0) == 0 &&
                                  line.find("daily_friend_visit.png") != std::string::npos &&
                                  line.find("\tposted") != std::string::npos);
  EXPECT_TRUE(reward_posted_on_day2) << day2.out;
}

// A totem of Ann's that Bob taps in her town: his check mark shows, the action reaches Ann, whose
// totem shows its boost mark and pays its friend's boost with the next collection, once.
TEST(FriendVisitProgramTest, ATotemActionFromAFriendBoostsTheNextCollection) {
  ScopedRun run;  // the file layer that edits the saves
  TempDir dir;
  const fs::path root = dir.path();
  ASSERT_EQ(Play(root, "ann", "wait 3000\nquit\n", "Ann").exit_code, 0);
  LeaveTheTutorial(root / "ann");
  // Ann's railway station totem stands at Bronze, announced, full.
  EditHomeSave(root / "ann", [](const TableRef& save) {
    const TableRef totem = save->RawGet("__totems")
                               .AsTable()
                               ->RawGet("items")
                               .AsTable()
                               ->RawGet("totem_railway_station")
                               .AsTable();
    totem->Set("active", true);
    totem->Set("mastering_lvl", 1);
    totem->Set("full", true);
    totem->RawGet("dialog").AsTable()->RawGet(1).AsTable()->Set("shown", true);
  });
  ASSERT_EQ(Play(root, "bob", "wait 3000\nkhv befriend Ann\nwait 500\nquit\n", "Bob").exit_code, 0);
  LeaveTheTutorial(root / "bob");
  UploadCloudSave(root, {}, "Ann", TempDir::Read((root / "ann/data/user.tbl").string()));
  const std::string button =
      "background_container.zoom_container.content.picture.totem_buttons_cnt."
      "totem_railway_station_btn";

  const ProgramRun bob =
      Play(root, "bob",
           VisitScript("Ann") + "tap visit_friends_reward_dlg.ok_btn\nwait 1000\n" +
               "expect show totem totem_railway_station level 1\n"
               "drag 512 400 512 200 400\nwait 500\ntap " +
               button +
               "\nwait 500\nexpect show totem totem_railway_station level 1, check mark\n"
               "tap friend_selector_bottom_panel.home_btn\nwait 4000\n"
               "expect screen SelectorScreen\nquit\n",
           "Bob");
  EXPECT_EQ(bob.exit_code, 0) << bob.out;

  const ProgramRun ann =
      Play(root, "ann",
           std::string("wait 2500\nexpect dialog friends_visit_overview_dlg\n") + kPastTheNotices +
               "tap friends_visit_overview_dlg.close_round_btn\nwait 600\n"
               "drag 512 400 512 200 400\nwait 500\nexpect show boost mark\n"
               "tap " +
               button + "\nwait 1000\nshow\nquit\n",
           "Ann");
  EXPECT_EQ(ann.exit_code, 0) << ann.out;
  // The Bronze award of 200 coins and the default boost of 50, in one collection.
  EXPECT_EQ(Count(ann.out, "(totem_award)"), 1u) << ann.out;
  const std::size_t award = ann.out.find("(totem_award)");
  ASSERT_NE(award, std::string::npos) << ann.out;
  const std::size_t from = ann.out.rfind("money ", award);
  const std::string line = ann.out.substr(from, award - from);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(line, m, std::regex(R"(money ([0-9]+) -> ([0-9]+))"))) << line;
  EXPECT_EQ(std::stod(m[2].str()) - std::stod(m[1].str()), 250) << line;
  EXPECT_FALSE(IsTrue(LoadableSave(root / "ann")
                          ->RawGet("__totems")
                          .AsTable()
                          ->RawGet("items")
                          .AsTable()
                          ->RawGet("totem_railway_station")
                          .AsTable()
                          ->RawGet("boost")));
}

// The home's save as a player's who has left the first run without skipping the tutorial: the
// side tutorials wait for their moments.
void FinishTheFirstRun(const fs::path& home) {
  EditHomeSave(home, [](const TableRef& save) {
    save->RawGet("tutorial").AsTable()->Set("is_active", false);
    // Where a finished first run leaves the cursor: after the scene-clock hint.
    save->RawGet("tutorial").AsTable()->Set("stage", 24);
    save->Set("__tutorial_is_completed", true);
    save->Set("__skip_tutorial", false);
  });
}

// Closes the open hint of a friend's town and checks the stage the cursor then stands on.
std::string CloseHint(int next_stage) {
  return "tap tutorial_hint_dlg.cancel_btn\nwait 1000\nexpect save tutorial.stage " +
         std::to_string(next_stage) + "\n";
}

// Bob, past his first run with the tutorial not skipped, befriends Ann.
void TwoFriendsForTheTutorial(const fs::path& root) {
  ASSERT_EQ(Play(root, "ann", "wait 3000\nquit\n", "Ann").exit_code, 0);
  LeaveTheTutorial(root / "ann");
  UploadCloudSave(root, {}, "Ann", TempDir::Read((root / "ann/data/user.tbl").string()));
  ASSERT_EQ(Play(root, "bob", "wait 3000\nkhv befriend Ann\nwait 500\nquit\n", "Bob").exit_code, 0);
  FinishTheFirstRun(root / "bob");
}

// The first visit walks the eight friend stages: the daily reward's close starts them, each hint
// closes on its spot, the location stage zooms to the railway station with the town locked,
// lights the house, opens its dialog and does the visit action once for the player; the reward
// hint waits for the house dialog to close, and the last one lights the way home.
TEST(FriendVisitProgramTest, TheFirstVisitWalksTheFriendStagesAndActsOnceForThePlayer) {
  ScopedRun run;  // the file layer that edits the saves
  TempDir dir;
  const fs::path root = dir.path();
  TwoFriendsForTheTutorial(root);
  if (HasFatalFailure()) return;
  const Values before = ValuesOf(LoadableSave(root / "bob"));
  const std::string script =
      VisitScript("Ann") +
      "expect dialog visit_friends_reward_dlg\n"
      "tap visit_friends_reward_dlg.ok_btn\nwait 1000\n"
      "expect save tutorial.stage 140\nexpect dialog tutorial_hint_dlg\n" +
      CloseHint(141) + CloseHint(142) + CloseHint(143) + CloseHint(144) +
      "expect save tutorial.visit_friends_panel_tutorial_finished true\n" + CloseHint(145) +
      // The zoom to the house: the town takes no tap for 2.5 s, then the house is lit.
      "tap-at railway_station_cnt.house_big_btn\nwait 1000\nshow\nwait 1600\n"
      "expect dialog tutorial_hint_dlg\ntap tutorial_hint_dlg.cancel_btn\nwait 1000\n"
      "expect dialog house_dlg\nexpect dialog tutorial_hint_dlg\nexpect save tutorial.stage 145\n" +
      CloseHint(146) +
      "expect save tutorial.visit_friend_charge_location_tutorial_finished true\nshow\n"
      "key back\nwait 1000\nexpect dialog tutorial_hint_dlg\n" +
      CloseHint(147) + CloseHint(148) +
      "expect save tutorial.reputation_tutorial_finished true\nexpect save tutorial.is_active "
      "false\n"
      "tap friend_selector_bottom_panel.home_btn\nwait 4000\nexpect screen SelectorScreen\nquit\n";
  const ProgramRun bob = Play(root, "bob", script, "Bob");
  EXPECT_EQ(bob.exit_code, 0) << bob.out;
  // While the town zooms, the house's tap opens nothing.
  const std::string zooming =
      testing::Between(bob.out, "tap-at railway_station_cnt.house_big_btn", "wait 1600");
  EXPECT_EQ(zooming.find("dialog opened house_dlg"), std::string::npos) << zooming;
  EXPECT_NE(zooming.find("lands on button \"touch_lock\""), std::string::npos) << zooming;
  // The card of the location acted on shows its check mark while the dialog stays open.
  const std::string acted = testing::Between(
      bob.out, "expect save tutorial.visit_friend_charge_location_tutorial_finished", "key back");
  EXPECT_NE(acted.find("sprite=check_mark_on_spr path=house_dlg.location_object_1.check_mark"),
            std::string::npos)
      << acted;
  const Values after = ValuesOf(LoadableSave(root / "bob"));
  EXPECT_EQ(after.strength, before.strength - 10) << "one visit action";
  EXPECT_EQ(after.reputation, before.reputation + 10);
}

// A friend stage cut off by the end of the game stops running; the next visit starts its group
// again at its entry, here once the next day's visit reward has closed.
TEST(FriendVisitProgramTest, AFriendStageCutOffStartsAgainAtItsEntryOnTheNextVisit) {
  ScopedRun run;  // the file layer that edits the saves
  TempDir dir;
  const fs::path root = dir.path();
  TwoFriendsForTheTutorial(root);
  if (HasFatalFailure()) return;
  const ProgramRun cut =
      Play(root, "bob",
           VisitScript("Ann") + "tap visit_friends_reward_dlg.ok_btn\nwait 1000\n" +
               CloseHint(141) + CloseHint(142) + "quit\n",
           "Bob");
  ASSERT_EQ(cut.exit_code, 0) << cut.out;
  const ProgramRun next = Play(
      root, "bob",
      "wait 3000\nexpect save tutorial.stage 142\nclock +86400\nwait 1000\n"
      "khv visit Ann\nwait 3000\nexpect screen FriendSelectorScreen\n"
      "expect save tutorial.stage 140\nexpect save tutorial.is_active false\n"
      "expect dialog visit_friends_reward_dlg\ntap visit_friends_reward_dlg.ok_btn\nwait 1000\n"
      "expect save tutorial.is_active true\nexpect dialog tutorial_hint_dlg\n" +
          CloseHint(141) + "quit\n",
      "Bob");
  EXPECT_EQ(next.exit_code, 0) << next.out;
}

}  // namespace friend_visit_program
}  // namespace qm::app
