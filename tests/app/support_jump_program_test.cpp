// The location jump and the mini-game support tools on the quillmarsh program, played from
// scripts/scenarios/support_location_jump.qms and support_puzzle_tools.qms by a tester's fresh
// home (--support) on a tablet and a phone: a locked scene entered at once in the night entry with
// no entry cost, the forced entry and its 1500 s holding for the next scene and named on the
// overlay, every house opened, a mini-game never played entered at level 1 and bought, and the
// mini-game menu completing a game once and stepping its mastery by one whole level.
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

struct JumpDevice {
  const char* name;
  const char* device;
};

void PrintTo(const JumpDevice& d, std::ostream* os) {
  *os << d.name;
}

class SupportJumpProgramTest : public ::testing::TestWithParam<JumpDevice> {
 protected:
  testing::ProgramRun Play(qm::testing::TempDir& dir, const char* scenario) {
    return testing::RunSupportScenario(dir, GetParam().device, scenario);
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
  EXPECT_NE(out.find("expectations held 10 of 10"), std::string::npos) << out;
  // Each completion paid its coins once.
  EXPECT_EQ(testing::Matches(out, std::regex("money \\d+ -> \\d+ \\(earned_minigame_complete\\)")).size(), 2u)
      << out;
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportJumpProgramTest,
                         ::testing::Values(JumpDevice{"tablet", "tablet:1024x768"},
                                           JumpDevice{"phone", "smartphone:960x640"}),
                         [](const ::testing::TestParamInfo<JumpDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm::app
