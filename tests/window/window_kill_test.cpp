// A window session killed in the middle (SIGKILL, as when the display goes away): its --record and
// --frame-times files hold every line up to the kill, since each line reaches the file as it
// happens, and the record replays headless to the same transcript as far as the session went.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_play.h"
#include "app/program.h"
#include "app/program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

// The lines of a text, without the empty last one.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(WindowKillTest, AKilledSessionKeepsItsRecordAndFrameTimesUpToTheKill) {
  // The end of that frame: in the wait after the options menu's first close.
  constexpr int kKillFrame = 165;
  static_assert(kKillFrame < (1500 + 600 + 1000) / 16, "the kill comes before the script's end");
  TempDir dir;
  const std::string record = dir.File("session.qms");
  const std::string frames = dir.File("frames.txt");
  const std::string script = dir.Write(
      "script.qms",
      "wait 1500\nopen sys_options_dlg\nwait 600\nkey back\nwait 1000\nopen sys_options_dlg\n"
      "wait 3000\nquit\n");
  const testing::ProgramRun run = testing::RunCommand(
      dir,
      {QM_PROGRAM, "--window", "--hold-tutorial", "--hold-daily-award", "--home", dir.File("home"),
       "--log-echo", "off", "--record", record, "--frame-times", frames, "--script", script},
      "", {"QM_KILL_AT_FRAME=" + std::to_string(kKillFrame)});
  ASSERT_TRUE(run.killed) << run.out << run.err;

  // Every command the session echoed before the kill is in the record, in order, after its
  // first line.
  const std::vector<std::string> recorded = LinesOf(TempDir::Read(record));
  ASSERT_FALSE(recorded.empty());
  std::vector<std::string> echoed;
  for (const std::string& line : LinesOf(run.out))
    if (line.rfind("> ", 0) == 0) echoed.push_back(line.substr(2));
  ASSERT_FALSE(echoed.empty()) << run.out;
  ASSERT_GE(recorded.size(), echoed.size() + 1) << TempDir::Read(record);
  EXPECT_EQ(std::vector<std::string>(recorded.begin() + 1, recorded.begin() + 1 + echoed.size()),
            echoed);
  EXPECT_EQ(std::find(echoed.begin(), echoed.end(), "quit"), echoed.end())
      << "the kill came after the end\n"
      << run.out;

  // A header, then a line for every frame up to the one the kill ended.
  const std::vector<std::string> timed = LinesOf(TempDir::Read(frames));
  ASSERT_EQ(timed.size(), std::size_t(kKillFrame) + 1) << TempDir::Read(frames);
  EXPECT_EQ(timed.front(), "frame wall_ms cpu_ms disk_ms process_ms screen");

  // The record replays headless to the transcript the killed session printed, as far as it went.
  TempDir again;
  std::ostringstream out, err;
  std::istringstream none;
  const int code = RunProgram({"--hold-tutorial", "--hold-daily-award", "--home",
                               again.File("home"), "--log-echo", "off", "--script", record},
                              QM_PROGRAM, none, out, err);
  EXPECT_EQ(code, kExitOk) << out.str() << err.str();
  // The window's frames run on the wall clock, so where an answer of a writing thread falls may
  // differ from the replay's: every line of the killed session comes in the replay in its order.
  const std::vector<std::string> killed = LinesOf(run.out);
  const std::vector<std::string> replayed = LinesOf(out.str());
  std::size_t at = 0;
  for (std::size_t k = 1; k < killed.size(); ++k) {
    while (at < replayed.size() && replayed[at] != killed[k]) ++at;
    ASSERT_LT(at, replayed.size()) << "not replayed: " << killed[k] << "\nkilled:\n"
                                   << run.out << "\nreplayed:\n"
                                   << out.str();
    ++at;
  }
  EXPECT_NE(out.str().find("\nend of input\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace qm::app
