// Restarts inside the scenes a tester enters, on the quillmarsh program by a tester's home
// (--support) on a tablet and a phone, each played as two sessions on one home:
// scripts/scenarios/support_forced_mode_restart_play.qms and _resume.qms (a scene entered under
// the scene mode editor's "Text Ice" resumes frozen, and afterwards the editor steps through all
// six entries, each with its icon, and the next scene plays the one it is left on), and
// support_jump_restart_play.qms and _resume.qms (a visit of the location jump has every thing to
// find at once, a thing whose name waits outside the list is found too, and after a restart the
// visit starts anew with no word of a broken save).
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

struct RestartDevice {
  const char* name;
  const char* device;
};

void PrintTo(const RestartDevice& d, std::ostream* os) {
  *os << d.name;
}

class SupportRestartProgramTest : public ::testing::TestWithParam<RestartDevice> {
 protected:
  testing::ProgramRun Play(qm::testing::TempDir& dir, const char* scenario) {
    return testing::RunSupportScenario(dir, GetParam().device, scenario);
  }
  // The lines of a scene's list of things still to find that a tap cannot find now.
  static std::size_t Waiting(const std::string& out) {
    return testing::Matches(out, std::regex("  find [^ ]+ \\(inactive\\).*")).size();
  }
};

TEST_P(SupportRestartProgramTest, AForcedModeResumedAfterARestartLeavesTheEditorAllItsEntries) {
  qm::testing::TempDir dir;
  const testing::ProgramRun first = Play(dir, "support_forced_mode_restart_play.qms");
  ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("expectations held 7 of 7"), std::string::npos) << first.out;

  const testing::ProgramRun second = Play(dir, "support_forced_mode_restart_resume.qms");
  ASSERT_EQ(second.exit_code, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("expectations held 26 of 26"), std::string::npos) << second.out;
}

TEST_P(SupportRestartProgramTest, AJumpVisitHasEverythingToFindAndStartsAnewAfterARestart) {
  qm::testing::TempDir dir;
  const testing::ProgramRun first = Play(dir, "support_jump_restart_play.qms");
  ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("expectations held 5 of 5"), std::string::npos) << first.out;
  // All 55 placements listed, none held back by the list's window.
  EXPECT_EQ(testing::Matches(first.out, std::regex("  find [^ ]+ \\(active\\).*")).size(),
            2u * 55 - 3)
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

INSTANTIATE_TEST_SUITE_P(Devices, SupportRestartProgramTest,
                         ::testing::Values(RestartDevice{"tablet", "tablet:1024x768"},
                                           RestartDevice{"phone", "smartphone:960x640"}),
                         [](const ::testing::TestParamInfo<RestartDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm::app
