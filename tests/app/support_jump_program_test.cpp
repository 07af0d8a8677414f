// The location jump and the mini-game support tools on the quillmarsh program, played from
// scripts/scenarios/support_location_jump.qms and support_puzzle_tools.qms by a tester's fresh
// home (--support) on a tablet and a phone: a locked scene entered at once in the night entry with
// no entry cost, the forced entry and its 1500 s holding for the next scene and named on the
// overlay, every house opened, a mini-game never played entered at level 1 and bought, and the
// mini-game menu completing a game once and stepping its mastery by one whole level.
// And restarts inside the scenes a tester enters, each played as two sessions on one home:
// support_forced_mode_restart_play.qms and _resume.qms (a scene entered under the scene mode
// editor's "Text Ice" resumes frozen, and afterwards the editor steps through all six entries,
// each with its icon, and the next scene plays the one it is left on), and
// support_jump_restart_play.qms and _resume.qms (a visit of the location jump has every thing to
// find at once, a thing whose name waits outside the list is found too, and after a restart the
// visit starts anew with no word of a broken save).
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

class SupportJumpProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {
 protected:
  testing::ProgramRun Play(qm::testing::TempDir& dir, const char* scenario) {
    return testing::RunSupportScenario(dir, GetParam().device, scenario);
  }
  // The lines of a scene's list of things still to find that a tap cannot find now.
  static std::size_t Waiting(const std::string& out) {
    return testing::Matches(out, std::regex("  find [^ ]+ \\(inactive\\).*")).size();
  }
};

TEST_P(SupportJumpProgramTest, TheJumpEntersAtOnceAndItsSwitchesHoldForTheRun) {
  qm::testing::TempDir dir;
  testing::ProgramRun run = Play(dir, "support_location_jump.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 17 of 17"), std::string::npos) << out;
  // No entry cost: the jumps spend no energy.
  EXPECT_EQ(out.find("(spent_energy_start_scene)"), std::string::npos) << out;
  // The night entry's scene, then the first entry's; the visit finds every thing and the map
  // follows without a result dialog.
  const std::size_t morgue = out.find("screen MorgueLocation (hidden)");
  ASSERT_NE(morgue, std::string::npos) << out;
  EXPECT_EQ(out.find("dialog opened ho_result_dlg"), std::string::npos) << out;
  EXPECT_NE(out.find("scene night dark", morgue), std::string::npos) << out;
}

TEST_P(SupportJumpProgramTest, TheMiniGameMenuCompletesOnceAndStepsAWholeLevel) {
  qm::testing::TempDir dir;
  testing::ProgramRun run = Play(dir, "support_puzzle_tools.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 11 of 11"), std::string::npos) << out;
  // Each completion paid its coins once.
  EXPECT_EQ(
      testing::Matches(out, std::regex("money \\d+ -> \\d+ \\(earned_minigame_complete\\)")).size(),
      2u)
      << out;
}

TEST_P(SupportJumpProgramTest, AForcedModeResumedAfterARestartLeavesTheEditorAllItsEntries) {
  qm::testing::TempDir dir;
  const testing::ProgramRun first = Play(dir, "support_forced_mode_restart_play.qms");
  ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("expectations held 7 of 7"), std::string::npos) << first.out;

  const testing::ProgramRun second = Play(dir, "support_forced_mode_restart_resume.qms");
  ASSERT_EQ(second.exit_code, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("expectations held 26 of 26"), std::string::npos) << second.out;
}

TEST_P(SupportJumpProgramTest, AJumpVisitHasEverythingToFindAndStartsAnewAfterARestart) {
  qm::testing::TempDir dir;
  const testing::ProgramRun first = Play(dir, "support_jump_restart_play.qms");
  ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("expectations held 5 of 5"), std::string::npos) << first.out;
  // All 45 placements of the morgue listed, none held back by the list's window.
  EXPECT_EQ(testing::Matches(first.out, std::regex("  find [^ ]+ \\(active\\).*")).size(),
            2u * 45 - 3)
      << first.out;
  EXPECT_EQ(Waiting(first.out), 0u) << first.out;

  const testing::ProgramRun second = Play(dir, "support_jump_restart_resume.qms");
  ASSERT_EQ(second.exit_code, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("expectations held 5 of 5"), std::string::npos) << second.out;
  EXPECT_EQ(Waiting(second.out), 0u) << second.out;
  EXPECT_EQ(second.out.find("dialog opened ho_result_dlg"), std::string::npos) << second.out;
  const std::string log = qm::testing::TempDir::Read(dir.File("home") + "/data/game.htm");
  EXPECT_EQ(log.find("is broken"), std::string::npos) << log;
  EXPECT_NE(log.find("MorgueLocation: a support visit starts anew"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportJumpProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm::app
