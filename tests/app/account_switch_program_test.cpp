// The account switch on the quillmarsh program, played as a player plays it: Ann spends stamps,
// switches to Bob, who has no save yet and gets a fresh game, and back to Ann, whose stamps are as
// she left them; and a start signed in to another account than the one the home was left on,
// which takes that account's own save; on a tablet and a phone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
// Named for this file: the test programs build several files to a unit.
namespace account_switch_program {

using qm::testing::TempDir;

class AccountSwitchProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(AccountSwitchProgramTest, TheProgressOfTheAccountLeftComesBackWithIt) {
  TempDir dir;
  const testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", dir.File("ann"), "--service", dir.File("service"), "--account", "ann",
       "--skip-tutorial", "--device", GetParam().device, "--log-echo", "off", "--script",
       std::string(QM_SOURCE_DIR) + "/tests/app/scripts/account_switch_ann.qms"},
      "");
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_NE(run.out.find("expectations held 3 of 3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("stamps 15 -> 12 (spent_buy_item)"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Devices, AccountSwitchProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const auto& info) { return std::string(info.param.name); });

// A start signed in to another account than the one the home was left on is a switch: Ann spends
// stamps, switches to Bob, who uses a match in his fresh game, and quits on Bob's account; a start
// as Ann takes her save (her stamps, her match) and never uploads Bob's as hers, a start as Bob
// takes his, and Ann's again after it. So too when the first start as Ann is killed between its
// sign-in and its upload.
struct Progress {
  const char* account;
  const char* stamps;
  const char* matches;
};
constexpr Progress kAnn = {"ann", "12", "2"};
constexpr Progress kBob = {"bob", "15", "1"};

// A start on the account that checks its progress, killed at `kill_frame` when it is not 0.
testing::ProgramRun StartAs(const TempDir& dir, const Progress& p, const char* device,
                            int kill_frame = 0) {
  const std::string script = std::string("wait 5000\nexpect save __premium_money ") + p.stamps +
                             "\nexpect save items.energy.energy_item_match.quantity " + p.matches +
                             "\nexpect save __khvl_name \"" + p.account + "\"\nquit\n";
  const std::vector<std::string> args = {
      "--home",  dir.File("home"), "--service", dir.File("service"), "--account",
      p.account, "--device",       device,      "--log-echo",        "off"};
  if (kill_frame == 0) return testing::PlayQuillmarsh(args, script);
  return testing::RunQuillmarsh(dir, args, script,
                                {"QM_KILL_AT_FRAME=" + std::to_string(kill_frame)});
}

// Ann's play, ended on Bob's account.
void PlayAnnThenBob(const TempDir& dir, const char* device) {
  const testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", dir.File("home"), "--service", dir.File("service"), "--account", "ann",
       "--skip-tutorial", "--device", device, "--log-echo", "off", "--script",
       std::string(QM_SOURCE_DIR) + "/tests/app/scripts/account_start_ann.qms"},
      "");
  ASSERT_EQ(run.exit_code, 0) << run.out;
  ASSERT_NE(run.out.find("expectations held 2 of 2"), std::string::npos) << run.out;
}

TEST_P(AccountSwitchProgramTest, AStartOnAnotherAccountTakesThatAccountsOwnSave) {
  TempDir dir;
  PlayAnnThenBob(dir, GetParam().device);
  for (const Progress& p : {kAnn, kBob, kAnn}) {
    SCOPED_TRACE(std::string("a start as ") + p.account);
    const testing::ProgramRun run = StartAs(dir, p, GetParam().device);
    EXPECT_EQ(run.exit_code, 0) << run.out;
    EXPECT_NE(run.out.find("expectations held 3 of 3"), std::string::npos) << run.out;
  }
}

class AccountStartKillTest : public ::testing::TestWithParam<int> {};

TEST_P(AccountStartKillTest, AStartKilledAfterItsSignInLeavesEachAccountItsOwnSave) {
  TempDir dir;
  PlayAnnThenBob(dir, "tablet:1024x768");
  const testing::ProgramRun killed = StartAs(dir, kAnn, "tablet:1024x768", GetParam());
  EXPECT_TRUE(killed.killed) << killed.out;
  for (const Progress& p : {kAnn, kBob}) {
    SCOPED_TRACE(std::string("a start as ") + p.account);
    const testing::ProgramRun run = StartAs(dir, p, "tablet:1024x768");
    EXPECT_EQ(run.exit_code, 0) << run.out;
    EXPECT_NE(run.out.find("expectations held 3 of 3"), std::string::npos) << run.out;
  }
}

// Killed in the loading before the sync, at the sync, and once the save is written.
INSTANTIATE_TEST_SUITE_P(Frames, AccountStartKillTest, ::testing::Values(5, 30, 80, 150),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Frame" + std::to_string(info.param);
                         });

}  // namespace account_switch_program
}  // namespace qm::app
