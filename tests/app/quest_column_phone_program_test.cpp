// The quest column after a restart on a phone, on the quillmarsh program: the first run played
// through by taps on the phone leaves nine quests, more than the four rows a phone shows; the game
// started again brings the column back four rows tall, and each of the nine cells, scrolled into
// view by the column's button, opens its quest's conditions where the player taps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace quest_column_phone_program {

using qm::testing::TempDir;

TEST(QuestColumnPhoneProgramTest, AfterARestartEveryOneOfNineCellsOpensItsQuest) {
  TempDir dir;
  // In a folder of its own, where the first run's pictures land: tests that play it at the same
  // time write the same names.
  const std::string folder = dir.File("run");
  std::filesystem::create_directories(folder);
  auto play = [&](const std::string& script) {
    return testing::RunCommand(
        dir,
        {QM_PROGRAM, "--home", dir.File("home"), "--service", dir.File("service"), "--log-echo",
         "off", "--device", "smartphone:960x640", "--script",
         std::string(QM_SOURCE_DIR) + "/" + script},
        "", {}, folder);
  };
  const testing::ProgramRun first = play("tests/app/scripts/tutorial_hints_first_run.qms");
  ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
  const testing::ProgramRun run = play("scripts/scenarios/quest_column_restart_phone.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("expectations held 24 of 24"), std::string::npos) << run.out;
  // Each cell's tap opens the conditions, nine times.
  const std::regex tapped(R"(> tap quests_cnt\.quest_pnl\.quests\.[A-Za-z_]+\.quest_btn)");
  EXPECT_EQ(testing::Matches(run.out, tapped).size(), 9u);
  EXPECT_EQ(testing::Matches(run.out, std::regex("dialog opened quest_condition_dlg")).size(), 9u);
}

}  // namespace quest_column_phone_program
}  // namespace qm::app
