// A new player's first run on the quillmarsh program, from its scripts in scripts/: the whole
// onboarding on a fresh home, the game started again after it with its quest column, and the same
// run cut off twice on one home, inside each guided porch visit (the first time while a tapped
// thing is still on its way into the list), each session resuming where the last one left the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
// Named for this file: the test programs build several files to a unit.
namespace first_run_program {

using qm::testing::TempDir;

// Plays the script (relative to scripts/) on the home and checks that it held.
void Play(const TempDir& dir, const std::string& script) {
  const testing::ProgramRun run = testing::PlayProgram(
      {"--home", dir.File("home"), "--service", dir.File("service"), "--log-echo", "off",
       "--script", std::string(QM_SOURCE_DIR) + "/scripts/" + script},
      "");
  EXPECT_EQ(run.exit_code, 0) << script << "\n" << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << script << "\n" << run.out;
  EXPECT_EQ(run.out.find("script error"), std::string::npos) << script << "\n" << run.out;
}

TEST(FirstRunProgramTest, TheOnboardingRunsWholeWithBothPorchVisits) {
  TempDir dir;
  Play(dir, "first_run.qms");
}

// The game started again after the whole onboarding, with more quests than the column's rows:
// the column comes back as tall as its rows, and every cell opens its quest, paging down.
TEST(FirstRunProgramTest, ARestartAfterTheOnboardingBringsBackEveryQuestCellToItsTap) {
  TempDir dir;
  Play(dir, "first_run.qms");
  Play(dir, "scenarios/quest_column_restart.qms");
}

TEST(FirstRunProgramTest, ARestartInsideEitherPorchVisitResumesIt) {
  TempDir dir;
  for (const char* script : {"scenarios/first_run_cut.qms", "first_run_restart.qms",
                             "scenarios/first_run_second_visit.qms"})
    Play(dir, script);
}

}  // namespace first_run_program
}  // namespace qm::app
