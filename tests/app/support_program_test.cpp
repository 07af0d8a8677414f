// The support mode on the program, as a tester reaches it: the home's settings switch of
// --support and the friends service's tester mark on a running game, each with its scenario
// script; the same home without either shows none of it and never writes the slot file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/save_text.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_program {

using qm::testing::TempDir;

// The scenario on a tablet, with exactly the options the tester's guide names for it.
testing::ProgramRun PlayScenario(const TempDir& dir, const std::string& script) {
  return testing::RunSupportScenario(dir, "tablet:1024x768", script,
                                     {"--service", dir.File("service")});
}

void ExpectHeld(const testing::ProgramRun& run) {
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("script error"), std::string::npos) << run.out;
}

TEST(SupportProgramTest, TheSettingsSwitchOpensTheOverlayTheKeysAndTheSlotFile) {
  TempDir dir;
  ExpectHeld(PlayScenario(dir, "support_keys.qms"));
  SaveReadResult slots =
      ReadSaveText(TempDir::Read(dir.File("home/data/support.tbl")), "support.tbl");
  ASSERT_TRUE(slots) << slots.error;
  EXPECT_EQ(slots.root->Length(), 30u);
  EXPECT_EQ(TempDir::Read(dir.File("home/settings.ini")), "[game]\nsupport_enabled=true\n");
}

TEST(SupportProgramTest, WithoutTheSwitchNothingOfTheSupportModeShows) {
  TempDir dir;
  const testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", dir.File("home"), "--service", dir.File("service"), "--log-echo", "off"},
      "wait 3000\nclose-notices\nkey F5\nkey F10\nshow\nscene KitchenLocation\nwait 3000\n"
      "key F7\nwait 1000\nshow\nquit\n");
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("=support_"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("experience 0 -> "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("found 0 of 8"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(dir.File("home/data/support.tbl")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("home/settings.ini")));
}

TEST(SupportProgramTest, TheTesterMarkBringsTheOverlayOnARunningGameAndTakesItAway) {
  TempDir dir;
  ExpectHeld(PlayScenario(dir, "support_tester_mark.qms"));
  const testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", dir.File("home"), "--service", dir.File("service"), "--log-echo", "off",
       "--account", "Tess"},
      "wait 3000\nclose-notices\nkhv tester Tess on\nwait 100\nshow\nkhv tester Tess off\n"
      "wait 100\nshow\nkhv tester Nobody on\nquit\n");
  EXPECT_EQ(run.exit_code, 1) << run.out << run.err;  // the unknown account is a bad line
  const std::size_t off = run.out.find("> khv tester Tess off");
  ASSERT_NE(off, std::string::npos) << run.out;
  EXPECT_NE(run.out.substr(0, off).find("=support_"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.substr(off).find("=support_"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("no account named 'Nobody'"), std::string::npos) << run.out;
}

// Escape ends the Windows desktop store build at once, and what the session earned is on disk:
// the next start finds it. Elsewhere the key does nothing.
TEST(SupportProgramTest, EscapeEndsTheWindowsStoreBuildAtOnceWithItsSaveWritten) {
  TempDir dir;
  const std::vector<std::string> args = {
      "--home",    dir.File("home"), "--service", dir.File("service"), "--log-echo", "off",
      "--support", "--store",        "winrt"};
  const testing::ProgramRun quick = testing::PlayQuillmarsh(
      args, "wait 3000\nclose-notices\nkey F5\nkey escape\nwait 100\nshow\n");
  EXPECT_EQ(quick.exit_code, 0) << quick.out << quick.err;
  EXPECT_NE(quick.out.find("the game closed its window"), std::string::npos) << quick.out;
  EXPECT_EQ(quick.out.find("> show"), std::string::npos) << quick.out;
  const testing::ProgramRun again =
      testing::PlayQuillmarsh(args, "wait 3000\nexpect save experience 70\nquit\n");
  EXPECT_EQ(again.exit_code, 0) << again.out << again.err;

  TempDir apple;
  const testing::ProgramRun kept = testing::PlayQuillmarsh(
      {"--home", apple.File("home"), "--service", apple.File("service"), "--support"},
      "wait 3000\nkey escape\nwait 100\nexpect screen SelectorScreen\nquit\n");
  EXPECT_EQ(kept.exit_code, 0) << kept.out << kept.err;
  EXPECT_EQ(kept.out.find("the game closed its window"), std::string::npos) << kept.out;
}

}  // namespace support_program
}  // namespace qm::app
