// The account switch on the quillmarsh program, played as a player plays it: Ann spends stamps,
// switches to Bob, who has no save yet and gets a fresh game, and back to Ann, whose stamps are as
// she left them; on a tablet and a phone.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
// Named for this file: the test programs build several files to a unit.
namespace account_switch_program {

using qm::testing::TempDir;

class AccountSwitchProgramTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AccountSwitchProgramTest, TheProgressOfTheAccountLeftComesBackWithIt) {
  TempDir dir;
  const testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", dir.File("ann"), "--service", dir.File("service"), "--account", "ann",
       "--skip-tutorial", "--device", GetParam(), "--log-echo", "off", "--script",
       std::string(QM_SOURCE_DIR) + "/tests/app/scripts/account_switch_ann.qms"},
      "");
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_NE(run.out.find("expectations held 3 of 3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("stamps 15 -> 12 (spent_buy_item)"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Devices, AccountSwitchProgramTest,
                         ::testing::Values("tablet:1024x768", "smartphone:960x640"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0 ? "tablet" : "phone");
                         });

}  // namespace account_switch_program
}  // namespace qm::app
