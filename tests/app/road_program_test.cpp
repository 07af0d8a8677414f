// The game's main road played on the runner as a player plays it: from a fresh installation the
// town map, a house's dialog with its cards and locks, the entry paid, the scene played to success
// by tapping every thing on its list, the result dialog, the award poured onto the map and
// collected, the experience raised until a level-up dialog comes, and the save keeping all of it
// across restarts; and one visit that fills its mastery level, watched step by step: the reward
// panel, the mastery bar filling and overfilling, the medal changing, the pending award kept in
// the save through a restart, and the level-up dialog with its follow-up steps.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/files.h"
#include "game_play.h"
#include "services/local_friends.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

// Into the railway station's first location from the town map: its house dialog, then its card,
// whose play button pays the entry; the scene loads.
constexpr const char* kEnterPlatform =
    "tap railway_station_cnt.house_big_btn\nwait 600\n"
    "tap railway_station_dlg.PlatformLocation_object.location_btn\nwait 3000\n";
// The rest of a visit once every thing is found: the result's reveal, its OK, the way back.
constexpr const char* kBackToTheMap =
    "wait 7000\ntap ho_complete_dlg.complete_level_ok_btn\nwait 4000\n";
constexpr const char* kDialog = "ho_complete_dlg";

class RoadProgramTest : public ::testing::Test {
 protected:
  int Play(const std::string& script) { return testing::PlayGame(home_, script, out_); }
  bool Has(const std::string& text) const { return out_.find(text) != std::string::npos; }
  // A number the transcript printed for `save PATH` (one value or the `__value` of a section).
  double Saved(const std::string& path, std::size_t index = 0) const {
    const std::vector<std::string> sections = testing::SavedSections(out_, path);
    if (index >= sections.size()) return -1;
    std::smatch m;
    static const std::regex number(R"((?:= |__value = )(-?[0-9.]+))");
    return std::regex_search(sections[index], m, number) ? std::stod(m[1].str()) : -1;
  }
  // The text of a label as the last `show` before the first echo of `before` printed it.
  std::string LabelBefore(const std::string& path, const std::string& before) const {
    const std::size_t end = out_.find("> " + before);
    const std::size_t at = out_.rfind(" path=" + path + "\n", end);
    if (at == std::string::npos) return "(no " + path + ")";
    const std::size_t line = out_.rfind('\n', at) + 1;
    std::smatch m;
    const std::string text = out_.substr(line, at - line);
    return std::regex_search(text, m, std::regex(R"re(text="([^"]*)")re")) ? m[1].str() : "";
  }

  TempDir home_;
  std::string out_;
};

TEST_F(RoadProgramTest, TheMainRoadFromAFreshInstallationAndTheSaveAfterRestarts) {
  const std::string first =
      std::string("wait 3000\nshow\nsave energy\nsave __money\n") +
      "tap railway_station_cnt.house_big_btn\nwait 600\nshow\n"
      "tap railway_station_dlg.PlatformLocation_object.location_btn\nwait 3000\nsave energy\n"
      "@find every\nwait 3500\nshow\n" +
      kBackToTheMap + "@close notices\nshow\nwait 8000\nshow\n" +
      "save experience\nsave __money\nsave ho_scenes.PlatformLocation.mastering_level\nquit\n";
  ASSERT_EQ(Play(first), kExitOk) << out_;
  EXPECT_FALSE(Has("script error")) << out_;

  // The town map, then the house dialog: a card for each location with its entry cost and
  // rewards, and the lock of each location not open yet, with its stamp buy-out.
  EXPECT_TRUE(Has("screen SelectorScreen type adventure running")) << out_;
  const std::string house =
      testing::Between(out_, "tap railway_station_cnt", "tap railway_station_dlg");
  EXPECT_NE(house.find("dialog opened railway_station_dlg"), std::string::npos) << house;
  EXPECT_NE(house.find("text=\"Platform\""), std::string::npos) << house;
  EXPECT_NE(
      house.find("path=railway_station_dlg.PlatformLocation_object.transition_cost_obj.left_lbl"),
      std::string::npos)
      << house;
  EXPECT_NE(house.find("text=\"Locked\\nRequired level 2\\nto enter this location\""),
            std::string::npos)
      << house;
  EXPECT_NE(
      house.find(
          "tap=railway_station_dlg.RailDepotLocation_premium_lock_object.lock_premium_buy_btn"),
      std::string::npos)
      << house;
  // The entry is paid in energy, once.
  EXPECT_EQ(Saved("energy", 1), Saved("energy", 0) - 6) << out_;

  // Every thing on the list tapped, each one a find; the visit ends in the result dialog.
  const std::string scene =
      testing::Between(out_, "tap railway_station_dlg", "tap " + std::string(kDialog));
  std::smatch count;
  ASSERT_TRUE(std::regex_search(scene, count, std::regex(R"(found 0 of ([0-9]+))"))) << scene;
  const int listed = std::stoi(count[1].str());
  int finds = 0;
  for (std::size_t at = scene.find("\nfind "); at != std::string::npos;
       at = scene.find("\nfind ", at + 1))
    ++finds;
  EXPECT_EQ(finds, listed) << scene;
  EXPECT_NE(scene.find("found " + std::to_string(listed) + " of " + std::to_string(listed) +
                       ", misses in run 0, complete"),
            std::string::npos)
      << scene;
  EXPECT_NE(scene.find("dialog opened ho_complete_dlg"), std::string::npos) << scene;
  EXPECT_NE(scene.find("text=\"Well done!\""), std::string::npos) << scene;
  EXPECT_NE(scene.find("text=\"Items found: " + std::to_string(listed) + " of " +
                       std::to_string(listed) + "\""),
            std::string::npos)
      << scene;

  // Back on the map the award is poured and collected: the experience and coins raised, the
  // mastery of the location with them.
  const std::string map = testing::Between(out_, "tap ho_complete_dlg", "save experience");
  EXPECT_NE(map.find("screen SelectorScreen (adventure)"), std::string::npos) << map;
  EXPECT_NE(map.find("award_holder.exp_entity"), std::string::npos) << "the award poured\n" << map;
  const std::string collected = testing::Between(out_, "wait 8000", "save experience");
  EXPECT_EQ(collected.find("exp_entity"), std::string::npos) << "and collected\n" << collected;
  EXPECT_GE(Saved("experience"), 18) << out_;
  EXPECT_GT(Saved("__money", 1), Saved("__money", 0)) << out_;
  EXPECT_GE(Saved("ho_scenes.PlatformLocation.mastering_level"), 1) << out_;
  const double experience = Saved("experience");
  const double coins = Saved("__money", 1);

  // A restart finds all of it in the save; then visits until the next level is reached.
  ASSERT_EQ(Play("wait 3000\nsave experience\nsave __money\nquit\n"), kExitOk) << out_;
  EXPECT_EQ(Saved("experience"), experience) << out_;
  EXPECT_EQ(Saved("__money"), coins) << out_;
  bool levelled = false;
  for (int visit = 2; visit <= 8 && !levelled; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    ASSERT_EQ(Play(std::string("wait 3000\n@close notices\n") + kEnterPlatform + "@find every\n" +
                   kBackToTheMap + "show\n@close notices\nwait 8000\nsave experience\nquit\n"),
              kExitOk)
        << out_;
    EXPECT_FALSE(Has("script error")) << out_;
    EXPECT_GT(Saved("experience"), 0) << out_;
    levelled = Has("dialog opened experience_levelup_dlg");
  }
  ASSERT_TRUE(levelled) << out_;
  EXPECT_NE(out_.find("text=\"You have reached a new level!\""), std::string::npos) << out_;
  EXPECT_EQ(LabelBefore("experience_levelup_dlg.level_value_lbl", "tap experience_levelup_dlg"),
            "2");
  ASSERT_EQ(Play("wait 3000\nsave experience.__level\nshow\nquit\n"), kExitOk) << out_;
  EXPECT_EQ(Saved("experience.__level"), 2) << out_;
  EXPECT_FALSE(Has("dialog opened experience_levelup_dlg")) << "a level is announced once\n"
                                                            << out_;
}

// A visit that fills the location's mastery level, by a player a few points short of the next
// level: the reveal, the award kept in the save through a restart in the fade, and the level-up.
TEST_F(RoadProgramTest, AVisitThatFillsTheMasteryLevelAndTheLevelUpAfterItsAward) {
  ASSERT_EQ(Play("wait 3000\nquit\n"), kExitOk) << out_;
  std::string error;
  ASSERT_TRUE(testing::EditSave(
      home_,
      [](const TableRef& save) { save->RawGet("experience").AsTable()->RawSet("__value", 70); },
      error))
      << error;
  ASSERT_EQ(
      Play(std::string("wait 3000\nsave __money\nsave __premium_money\n") + kEnterPlatform +
           "@find every\nwait 3000\nshow\nwait 2000\nshow\nwait 4500\nshow\n"
           "tap ho_complete_dlg.complete_level_ok_btn\nwait 400\nsave location_awards\nquit\n"),
      kExitOk)
      << out_;
  // The reward panel shows what the visit pays; the bar fills from the saved point, overfills
  // into the next level and the medal and rank change with it.
  const std::string reward = "ho_complete_dlg.location_complete_reward_object.";
  const std::string bar = "ho_complete_dlg.progress_bar_obj.progressbar_lbl";
  EXPECT_EQ(LabelBefore(reward + "exp_reward_lbl", "wait 2000"), "18");
  EXPECT_EQ(LabelBefore(bar, "wait 2000"), "0%");
  EXPECT_EQ(LabelBefore(bar, "wait 4500"), "100%") << "filled";
  EXPECT_EQ(LabelBefore("ho_complete_dlg.rank_obj.rank_lbl", "wait 4500"), "Apprentice");
  const std::string last = testing::Between(out_, "wait 4500", "tap ho_complete_dlg");
  EXPECT_NE(
      last.find("sprite=house_master_level_large_03_spr path=ho_complete_dlg.medal_obj.medal_img"),
      std::string::npos)
      << last;
  EXPECT_NE(last.find("text=\"Seeker\""), std::string::npos) << last;
  EXPECT_NE(last.find("front=complete_level_progress_bar_wooden_spr"), std::string::npos)
      << "overfilled into the next level\n"
      << last;
  EXPECT_NE(LabelBefore(bar, "tap ho_complete_dlg"), "100%") << "refilled with the points carried";
  // The pending award is in the save as the dialog closes.
  const std::vector<std::string> award = testing::SavedSections(out_, "location_awards");
  ASSERT_EQ(award.size(), 1u) << out_;
  EXPECT_NE(award[0].find("location_id = \"PlatformLocation\""), std::string::npos) << award[0];
  EXPECT_NE(award[0].find("exp = 18,"), std::string::npos) << award[0];
  EXPECT_NE(award[0].find("mastering_level = 2,"), std::string::npos) << award[0];
  std::smatch paid;
  ASSERT_TRUE(std::regex_search(award[0], paid, std::regex(R"(\bmoney = ([0-9]+),)"))) << award[0];
  EXPECT_EQ(LabelBefore(reward + "money_reward_lbl", "tap ho_complete_dlg"), paid[1].str())
      << "the award shown is the award paid";
  const double coins = Saved("__money") + std::stod(paid[1].str());
  const double stamps = Saved("__premium_money");

  // The restart pours it: the experience reaches level 2 and the level-up dialog opens; its OK
  // pays the level's reward and refills the energy, and the notices it queued follow.
  ASSERT_EQ(Play("wait 3000\nshow\ntap experience_levelup_dlg.level_up_ok_btn\nwait 2000\nshow\n"
                 "wait 1000\nsave experience\nsave __money\nsave __premium_money\nsave "
                 "location_awards.location_id\n"
                 "quit\n"),
            kExitOk)
      << out_;
  EXPECT_NE(out_.find("dialog opened experience_levelup_dlg"), std::string::npos) << out_;
  const std::string dialog = testing::Between(out_, "show", "tap experience_levelup_dlg");
  EXPECT_NE(dialog.find("text=\"Congratulations!\""), std::string::npos) << dialog;
  EXPECT_NE(dialog.find("text=\"Your energy is restored.\""), std::string::npos) << dialog;
  EXPECT_NE(dialog.find("text=\"Now open to you:\""), std::string::npos) << dialog;
  EXPECT_NE(dialog.find("path=experience_levelup_dlg.unlocked_locations_cnt.new_locations_scroll_"
                        "cnt.content.RailDepotLocation_object"),
            std::string::npos)
      << dialog;
  std::smatch level_reward;
  ASSERT_TRUE(std::regex_search(dialog, level_reward,
                                std::regex(R"re(text="\+([0-9]+)" font=money_reward_lbl_fnt)re")))
      << dialog;
  const std::string after = testing::Between(out_, "tap experience_levelup_dlg", "quit");
  EXPECT_NE(after.find("dialog closed experience_levelup_dlg"), std::string::npos) << after;
  EXPECT_NE(after.find("dialog opened upgrade_house_notify_dlg"), std::string::npos) << after;
  EXPECT_NE(after.find("value=82/82"), std::string::npos) << "the energy refilled\n" << after;
  EXPECT_EQ(Saved("experience"), 88) << out_;
  EXPECT_EQ(Saved("__money"), coins + std::stod(level_reward[1].str())) << out_;
  EXPECT_GT(Saved("__premium_money"), stamps) << out_;
  EXPECT_NE(out_.find("location_awards.location_id = \"\""), std::string::npos) << "paid once\n"
                                                                                << out_;
}

}  // namespace
}  // namespace qm::app

// The roads a tester measures in a window's pacing: a new player's first run and a bank purchase,
// each the first start of a fresh home on a new friends-service folder. No frame waits on the
// disk: what the game needs from its writing threads comes at a later frame.
namespace qm::app {
namespace window_pace {

using qm::testing::TempDir;

struct WindowRun {
  int code = 0;
  std::string out;
  std::vector<FrameTime> frames;
};

// One session of a road: a player's home, the friends-service folder it shares, the account it
// signs in to (none: a guest) and how it starts.
struct Session {
  std::string home;
  std::string service;
  std::optional<std::string> account;
  bool held = false;           // the tutorial and the daily award held, as other features play
  bool skip_tutorial = false;  // a new home starts past the tutorial
  Pace pace = Pace::Window;
};

// Plays a script text as the session, its frames paced as a window paces them (unless the session
// says otherwise). Between two frames a window's idle time lets the writing threads finish; here
// the test waits for them there, since a test never sleeps.
WindowRun PlaySession(const Session& session, const std::string& script) {
  Options options;
  options.hold_tutorial = session.held;
  options.hold_daily_award = session.held;
  options.skip_tutorial = session.skip_tutorial;
  options.home = session.home;
  options.service = session.service;
  options.account = session.account;
  options.game_folder = QM_SOURCE_DIR;
  options.clock_seconds = *ParseClock(kDefaultClock);
  options.echo_log = false;
  options.pace = session.pace;
  options.frame_report = true;
  EntryPoints entries = GameEntryPoints();
  std::istringstream in(script);
  std::ostringstream transcript;
  Runner runner(options, std::move(entries), transcript);
  runner.SetBetweenFrames([] {
    engine::WaitForAllFileWrites();
    if (auto* friends = dynamic_cast<services::LocalFriends*>(&services::Friends()))
      friends->FinishWrites();
  });
  WindowRun run;
  run.code = runner.Play(in);
  run.out = transcript.str();
  testing::ExpectEveryChangeTold(run.out);
  run.frames = runner.frame_times().Frames();
  return run;
}

// Plays a script of the source tree on the home, with a service folder of its own; `held`: with
// the tutorial and the daily award held.
WindowRun PlayInAWindow(const TempDir& home, const std::string& script, bool held) {
  Session session;
  session.home = home.path().string();
  session.service = testing::OwnServiceFolder(home);
  session.held = held;
  return PlaySession(session, TempDir::Read(std::string(QM_SOURCE_DIR) + "/" + script));
}

// The frames that waited on the disk, one line each.
std::string FramesThatWaited(const std::vector<FrameTime>& frames) {
  std::string lines;
  for (const FrameTime& f : frames)
    if (f.disk_ms > 0)
      lines += "frame " + std::to_string(f.frame) + " on " + f.screen + " waited " +
               std::to_string(f.disk_ms) + " ms\n";
  return lines;
}

TEST(WindowPaceTest, NoFrameOfTheFirstRunWaitsOnTheDisk) {
  TempDir home;
  const WindowRun run = PlayInAWindow(home, "scripts/first_run.qms", false);
  EXPECT_EQ(run.code, kExitOk) << run.out;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
  EXPECT_TRUE(std::filesystem::exists(testing::OwnServiceFolder(home) + "/kithaven.db"));
  EXPECT_GT(run.frames.size(), 1000u);
  EXPECT_EQ(FramesThatWaited(run.frames), "");
}

TEST(WindowPaceTest, NoFrameOfABankPurchaseWaitsOnTheDisk) {
  TempDir home;
  const WindowRun run = PlayInAWindow(home, "tests/app/scripts/bank_purchase.qms", true);
  EXPECT_EQ(run.code, kExitOk) << run.out;
  EXPECT_NE(run.out.find("money 1500 -> 7000"), std::string::npos) << run.out;
  EXPECT_GT(run.frames.size(), 300u);
  EXPECT_EQ(FramesThatWaited(run.frames), "");
}

// A cloud save restored: Ann's advanced game is the cloud copy, and a third installation with a
// game of its own signs in to her account; the loading takes the cloud copy in place of its save.
TEST(WindowPaceTest, NoFrameOfACloudSaveRestoreWaitsOnTheDisk) {
  TempDir dir;
  const auto session = [&](const std::string& home, std::optional<std::string> account, Pace pace) {
    return Session{dir.File(home), dir.File("service"), std::move(account), true, false, pace};
  };
  ASSERT_EQ(PlaySession(session("ann", "Ann", Pace::Virtual), "wait 3000\nquit\n").code, kExitOk);
  {
    ScopedRun edit;  // the file layer that edits the save
    testing::MakeAdvancedSave(dir.path() / "ann/data/user.tbl");
  }
  const WindowRun ann =
      PlaySession(session("ann", "Ann", Pace::Virtual), "wait 3000\nfocus lost\nsave\nquit\n");
  ASSERT_EQ(ann.code, kExitOk) << ann.out;
  ASSERT_EQ(PlaySession(session("third", std::nullopt, Pace::Virtual), "wait 3000\nquit\n").code,
            kExitOk);

  const WindowRun third =
      PlaySession(session("third", "Ann", Pace::Window), "wait 3000\nsave\nquit\n");
  EXPECT_EQ(third.code, kExitOk) << third.out;
  EXPECT_NE(third.out.find("[\"__value\"]=5000,"), std::string::npos) << third.out;
  const std::string log = TempDir::Read(dir.File("third/data/game.htm"));
  EXPECT_NE(log.find("[kithaven] user data file successfully reloaded"), std::string::npos);
  EXPECT_EQ(FramesThatWaited(third.frames), "");
}

// A friend's save handed over: Bob, past the tutorial, visits his friend Ann's town.
TEST(WindowPaceTest, NoFrameOfAFriendsTownVisitWaitsOnTheDisk) {
  TempDir dir;
  const auto session = [&](const std::string& home, const std::string& account, Pace pace) {
    return Session{dir.File(home), dir.File("service"), account, true, true, pace};
  };
  ASSERT_EQ(PlaySession(session("ann", "Ann", Pace::Virtual), "wait 3000\nquit\n").code, kExitOk);
  ASSERT_EQ(PlaySession(session("bob", "Bob", Pace::Virtual),
                        "wait 3000\nkhv befriend Ann\nwait 500\nquit\n")
                .code,
            kExitOk);

  const WindowRun bob =
      PlaySession(session("bob", "Bob", Pace::Window),
                  "wait 3000\ntap? khvl_registration_dlg.close_round_btn\nwait 600\n"
                  "tap? download_need_content_download_dlg.ok_btn\nwait 3000\n"
                  "khv visit Ann\nwait 3000\nexpect screen FriendSelectorScreen\nquit\n");
  EXPECT_EQ(bob.code, kExitOk) << bob.out;
  EXPECT_EQ(bob.out.find("expect failed"), std::string::npos) << bob.out;
  EXPECT_EQ(FramesThatWaited(bob.frames), "");
}

}  // namespace window_pace
}  // namespace qm::app
