// Holding a scene on the quillmarsh program as a tester plays it: the pause dialog over the scene
// holding its clock, the device's back key toggling the pause and closing the dialog on top (and
// doing nothing inside the tutorial a new game starts with, while a held tutorial leaves the back
// key to a past player's rule), and the loss of focus pausing the scene at once, with no time
// passing until the player resumes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run.h"
#include "engine/files.h"
#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

constexpr const char* kPauseEnter = "wait 1000\nscene KitchenLocation text\nwait 3000\n";

// The "scene time ..." lines and the "dialogs ..." lines.
std::vector<std::string> SceneTimes(const std::string& out) {
  return testing::LinesStartingWith(out, "scene time ");
}
std::vector<std::string> DialogLines(const std::string& out) {
  return testing::LinesStartingWith(out, "dialogs ");
}

// The seconds a "scene time" line shows.
double Seconds(const std::string& line) {
  return std::stod(line.substr(std::string("scene time ").size()));
}

bool Held(const std::string& line) {
  return line.find(", held") != std::string::npos;
}

class ScenePauseProgramTest : public ::testing::Test {
 protected:
  // A home whose player has left the tutorial behind: a first session makes the save, which is
  // then edited in its text form with its checksum written anew.
  void PastTheTutorial() {
    ASSERT_EQ(Run("wait 3000\nquit\n").exit_code, 0);
    const std::string file = dir_.File("home") + "/data/user.tbl";
    std::string text = engine::ReadFile(file).value_or("");
    const std::string active = "[\"stage\"]=0,\n   [\"is_active\"]=true,";
    const std::size_t at = text.find(active);
    ASSERT_NE(at, std::string::npos) << text.substr(0, 400);
    text.replace(at, active.size(), "[\"stage\"]=0,\n   [\"is_active\"]=false,");
    ASSERT_TRUE(engine::WriteFile(file, text));
    ASSERT_TRUE(engine::WriteFile(file + ".crc", engine::ChecksumText(text)));
    engine::RemoveFile(file + ".bak");
    engine::RemoveFile(file + ".bak.crc");
  }

  testing::ProgramRun Run(const std::string& script) {
    return testing::PlayQuillmarsh({"--home", dir_.File("home"), "--log-echo", "off"}, script);
  }

  std::string Play(const std::string& script) {
    testing::ProgramRun run = Run(script);
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    return run.out;
  }

  ScopedRun run_;  // the engine's file calls
  TempDir dir_;
};

TEST_F(ScenePauseProgramTest, ThePauseDialogOverTheSceneHoldsTheClock) {
  PastTheTutorial();
  const std::string out = Play(std::string(kPauseEnter) + "show\n" +
                               "tap ho_bottom_panel.pause_btn\nwait 1000\nshow\nwait 5000\nshow\n" +
                               "tap pause_dlg.resume_btn\nwait 2000\nshow\nquit\n");
  const std::vector<std::string> times = SceneTimes(out);
  ASSERT_EQ(times.size(), 4u) << out;
  EXPECT_FALSE(Held(times[0])) << times[0];
  EXPECT_TRUE(Held(times[1])) << times[1];
  EXPECT_TRUE(Held(times[2])) << times[2];
  // Five seconds under the pause took nothing; the two after it are counted.
  EXPECT_EQ(Seconds(times[1]), Seconds(times[2])) << out;
  EXPECT_FALSE(Held(times[3])) << times[3];
  EXPECT_NEAR(Seconds(times[2]) - Seconds(times[3]), 2, 0.2) << out;
  const std::vector<std::string> dialogs = DialogLines(out);
  ASSERT_EQ(dialogs.size(), 4u) << out;
  EXPECT_EQ(dialogs[1], "dialogs pause_dlg (opened), scene (opened)");
  EXPECT_NE(out.find("sprite=scn_interface_bottom_play_spr tap=ho_bottom_panel.pause_btn"),
            std::string::npos)
      << "the pause button shows its play look while paused\n"
      << out;
  EXPECT_EQ(dialogs[3], "dialogs scene (opened)");
}

TEST_F(ScenePauseProgramTest, TheBackKeyTogglesThePauseAndClosesTheDialogOnTop) {
  PastTheTutorial();
  const std::string out =
      Play(std::string(kPauseEnter) + "key back\nwait 1000\nshow\nkey back\nwait 1000\nshow\n" +
           "tap ho_bottom_panel.back_btn\nwait 1000\nshow\nkey back\nwait 1000\nshow\nquit\n");
  const std::vector<std::string> dialogs = DialogLines(out);
  const std::vector<std::string> times = SceneTimes(out);
  ASSERT_EQ(dialogs.size(), 4u) << out;
  ASSERT_EQ(times.size(), 4u) << out;
  EXPECT_EQ(dialogs[0], "dialogs pause_dlg (opened), scene (opened)");
  EXPECT_TRUE(Held(times[0]));
  EXPECT_EQ(dialogs[1], "dialogs scene (opened)");
  EXPECT_FALSE(Held(times[1]));
  EXPECT_EQ(dialogs[2], "dialogs ho_exit_confirm_dlg (opened), scene (opened)");
  EXPECT_TRUE(Held(times[2]));
  // The back key closed the confirmation as its cancel does: the visit goes on.
  EXPECT_EQ(dialogs[3], "dialogs scene (opened)");
  EXPECT_FALSE(Held(times[3]));
  EXPECT_EQ(out.find("dialog opened ho_complete_dlg"), std::string::npos) << out;
}

// A new player whose tutorial runs (the map's first stage, not held as the scripts of other
// features hold it).
TEST_F(ScenePauseProgramTest, InsideTheTutorialTheBackKeyLeavesTheSceneAlone) {
  const testing::ProgramRun run =
      testing::PlayProgram({"--hold-daily-award", "--home", dir_.File("home"), "--log-echo", "off"},
                           std::string(kPauseEnter) + "key back\nwait 1000\nshow\nquit\n");
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("\ntutorial cursor Stage_FirstEnterTheGame (0) running\n"), std::string::npos)
      << out;
  const std::vector<std::string> dialogs = DialogLines(out);
  ASSERT_EQ(dialogs.size(), 1u) << out;
  EXPECT_EQ(dialogs[0], "dialogs scene (opened)");
  EXPECT_FALSE(Held(SceneTimes(out).at(0)));
}

// The scripts of other features hold the tutorial: a new player's back key then pauses the scene
// as a player past the tutorial's does, with no edit of the save.
TEST_F(ScenePauseProgramTest, AHeldTutorialLeavesTheBackKeyToAPastPlayersRule) {
  const std::string out = Play(std::string(kPauseEnter) + "key back\nwait 1000\nshow\nquit\n");
  const std::vector<std::string> dialogs = DialogLines(out);
  ASSERT_EQ(dialogs.size(), 1u) << out;
  EXPECT_EQ(dialogs[0], "dialogs pause_dlg (opened), scene (opened)");
  EXPECT_TRUE(Held(SceneTimes(out).at(0))) << out;
}

TEST_F(ScenePauseProgramTest, FocusLostPausesTheSceneAtOnce) {
  PastTheTutorial();
  const std::string out =
      Play(std::string(kPauseEnter) + "show\nfocus lost\nshow\nwait 5000\nshow\n" +
           "focus gained\nwait 500\nshow\n" + "tap pause_dlg.resume_btn\nwait 2000\nshow\nquit\n");
  const std::vector<std::string> dialogs = DialogLines(out);
  const std::vector<std::string> times = SceneTimes(out);
  ASSERT_EQ(dialogs.size(), 5u) << out;
  ASSERT_EQ(times.size(), 5u) << out;
  EXPECT_EQ(dialogs[0], "dialogs scene (opened)");
  // On the very frame the focus went: the pause dialog is up, with no opening to wait for, and
  // the touch lock takes every tap until the focus comes back.
  EXPECT_EQ(dialogs[1], "dialogs touch_lock (opened), pause_dlg (opened), scene (opened)");
  EXPECT_EQ(Seconds(times[1]), Seconds(times[2])) << out;
  EXPECT_EQ(Seconds(times[2]), Seconds(times[3])) << out;
  // The focus back leaves the pause up until the player resumes; then the clock runs.
  EXPECT_EQ(dialogs[3], "dialogs pause_dlg (opened), scene (opened)");
  EXPECT_EQ(dialogs[4], "dialogs scene (opened)");
  EXPECT_NEAR(Seconds(times[3]) - Seconds(times[4]), 2, 0.2) << out;
}

}  // namespace
}  // namespace qm::app
