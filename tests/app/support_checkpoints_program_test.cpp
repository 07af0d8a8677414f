// The support mode's checkpoints and new game played on the program by a tester's home on a
// tablet and a phone: scripts/scenarios/support_checkpoints.qms loads a prepared checkpoint from
// the list and plays on, and the save the session leaves holds that play; then, on the same home,
// scripts/scenarios/support_new_game.qms starts a new game, which leaves the tester's slot saves
// and slot list where they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/save_text.h"
#include "core/value.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_checkpoints_program {

using qm::testing::TempDir;

class SupportCheckPointsProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportCheckPointsProgramTest, ACheckPointLoadsAndPlaysOnAndANewGameKeepsTheSlots) {
  TempDir dir;
  const testing::ProgramRun loaded =
      testing::RunSupportScenario(dir, GetParam().device, "support_checkpoints.qms");
  ASSERT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
  EXPECT_EQ(loaded.out.find("expect failed"), std::string::npos) << loaded.out;
  EXPECT_NE(loaded.out.find("screen SupportSplashScreen"), std::string::npos);

  const std::string data = dir.File("home/data/");
  const SaveReadResult save = ReadSaveText(TempDir::Read(data + "user.tbl"), "user.tbl");
  ASSERT_TRUE(save) << save.error;
  EXPECT_EQ(save.root->RawGet("experience").AsTable()->RawGet("__level"), Value(5.0));
  EXPECT_TRUE(save.root->RawGet("fake").IsNil());
  ASSERT_TRUE(std::filesystem::exists(data + "support.tbl"));

  const std::string slot = dir.Write("home/data/2026-01-01_00-00-00.tbl", "a tester's slot");
  // Its slot names it, as a slot save leaves it (a slot file no slot names is cleared away).
  const SaveReadResult list = ReadSaveText(TempDir::Read(data + "support.tbl"), "support.tbl");
  ASSERT_TRUE(list) << list.error;
  ASSERT_TRUE(list.root->RawGet(1.0).IsTable());
  list.root->RawGet(1.0).AsTable()->RawSet("file", "data/2026-01-01_00-00-00.tbl");
  dir.Write("home/data/support.tbl", WriteSaveText(list.root));
  const testing::ProgramRun fresh =
      testing::RunSupportScenario(dir, GetParam().device, "support_new_game.qms");
  ASSERT_EQ(fresh.exit_code, 0) << fresh.out << fresh.err;
  EXPECT_EQ(fresh.out.find("expect failed"), std::string::npos) << fresh.out;
  EXPECT_NE(fresh.out.find("screen SupportNewGameSplashScreen"), std::string::npos);
  EXPECT_EQ(TempDir::Read(slot), "a tester's slot");
  EXPECT_TRUE(std::filesystem::exists(data + "support.tbl"));
  const SaveReadResult fresh_save = ReadSaveText(TempDir::Read(data + "user.tbl"), "user.tbl");
  ASSERT_TRUE(fresh_save) << fresh_save.error;
  EXPECT_TRUE(IsTrue(fresh_save.root->RawGet("__is_start_new_game_save")));
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportCheckPointsProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace support_checkpoints_program
}  // namespace qm::app
