// The local reminders and the game-service progress on the quillmarsh program: a focus loss at
// several clock times and time zones schedules the reminders at their local dates and times,
// focus gained empties the schedule, an exit after a focus loss leaves each reminder once in the
// notification file; the town map's reports reach the local game service and a failed group is
// sent again. Played from the scripts beside this file.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using ReminderTimes = std::vector<std::string>;

std::string Script(const char* name) {
  return std::string(QM_SOURCE_DIR) + "/tests/app/scripts/" + name;
}

// The local dates and times of the first `notifications` listing after the command.
ReminderTimes ListedTimes(const std::string& out, const std::string& after) {
  ReminderTimes times;
  std::size_t at = out.find(after);
  if (at == std::string::npos) return times;
  at = out.find("> notifications\nnotifications: ", at);
  if (at == std::string::npos) return times;
  std::istringstream lines(out.substr(at));
  std::string line;
  std::getline(lines, line);  // the command
  std::getline(lines, line);  // the count
  const std::regex entry(R"(^  (\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d) .+$)");
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, entry)) break;
    times.push_back(m[1]);
  }
  return times;
}

struct ReminderCase {
  const char* name;
  const char* clock;
  const char* tz;
  bool past_the_tutorial;
  ReminderTimes times;  // soonest first
};

void PrintTo(const ReminderCase& c, std::ostream* os) {
  *os << c.name;
}

class ReminderProgramTest : public ::testing::TestWithParam<ReminderCase> {};

TEST_P(ReminderProgramTest, AFocusLossSchedulesTheRemindersAtTheirLocalTimes) {
  const ReminderCase& c = GetParam();
  qm::testing::TempDir dir;
  std::vector<std::string> args = {
      "--home", dir.File("home"), "--log-echo", "off",      "--clock",
      c.clock,  "--tz",           c.tz,         "--script", Script("reminders.qms")};
  if (c.past_the_tutorial) args.push_back("--skip-tutorial");
  testing::ProgramRun run = testing::PlayQuillmarsh(args, "");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(ListedTimes(run.out, "> wait 3000"), c.times) << run.out;
  EXPECT_EQ(ListedTimes(run.out, "> focus gained"), ReminderTimes{}) << run.out;
  EXPECT_NE(run.out.find("> focus gained\n> notifications\nnotifications: 0\n"), std::string::npos)
      << run.out;
  // The exit after the second focus loss replaces the schedule: each reminder is there once.
  const std::string file = qm::testing::TempDir::Read(dir.File("home/services/notifications.json"));
  std::size_t entries = 0;
  for (std::size_t at = file.find("\"local\""); at != std::string::npos;
       at = file.find("\"local\"", at + 1))
    ++entries;
  EXPECT_EQ(entries, c.times.size()) << file;
}

INSTANTIATE_TEST_SUITE_P(
    ClockAndZone, ReminderProgramTest,
    ::testing::Values(
        ReminderCase{"UtcBeforeTheEvening",
                     "2026-03-10T18:59:00",
                     "UTC",
                     true,
                     {"2026-03-10T19:00:00", "2026-03-11T19:00:00", "2026-03-13T19:00:00",
                      "2026-03-17T19:00:00"}},
        // 18:59 UTC is 19:59 in Berlin: the evening has passed there.
        ReminderCase{"BerlinPastTheEvening",
                     "2026-03-10T18:59:00",
                     "Europe/Berlin",
                     true,
                     {"2026-03-11T19:00:00", "2026-03-13T19:00:00", "2026-03-17T19:00:00"}},
        // Summer time begins on the 29th: the reminders stay at 19:00 on the wall clock.
        ReminderCase{"BerlinAcrossSummerTime",
                     "2026-03-27T12:00:00",
                     "Europe/Berlin",
                     true,
                     {"2026-03-27T19:00:00", "2026-03-28T19:00:00", "2026-03-30T19:00:00",
                      "2026-04-03T19:00:00"}},
        // 16:00 UTC is 01:00 of the next day at UTC+9.
        ReminderCase{"PlusNineTheNextDay",
                     "2026-03-10T16:00:00",
                     "+09:00",
                     true,
                     {"2026-03-11T19:00:00", "2026-03-12T19:00:00", "2026-03-14T19:00:00",
                      "2026-03-18T19:00:00"}},
        // 02:00 UTC on 1 April is 22:00 on 31 March in New York: the month rolls over.
        ReminderCase{"NewYorkAtTheMonthEnd",
                     "2026-04-01T02:00:00",
                     "America/New_York",
                     true,
                     {"2026-04-01T19:00:00", "2026-04-03T19:00:00", "2026-04-07T19:00:00"}},
        // A new player: the tutorial set alone, 612 seconds after the focus loss and 13:00 on
        // the next day and three days on.
        ReminderCase{"NewPlayerTheTutorialSet",
                     "2026-03-10T09:00:00",
                     "UTC",
                     false,
                     {"2026-03-10T09:10:15", "2026-03-11T13:00:00", "2026-03-13T13:00:00"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameServiceProgramTest, AFailedGroupIsSentAgainWhenTheMapFadesOut) {
  qm::testing::TempDir dir;
  testing::ProgramRun run =
      testing::PlayQuillmarsh({"--home", dir.File("home"), "--log-echo", "off", "--skip-tutorial",
                               "--script", Script("gameservice.qms")},
                              "");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::size_t first = run.out.find("> gameservice\ngameservice submissions: 5\n");
  ASSERT_NE(first, std::string::npos) << run.out;
  // Player level 1 of 10 and of 50: the late failure of the first arrives last.
  EXPECT_NE(run.out.find("  com.zqe.quillmarshkv.climber1 10% failed\n"
                         "  com.zqe.quillmarshkv.climber2 2% ok\n",
                         first),
            std::string::npos)
      << run.out;
  const std::size_t second = run.out.find("> gameservice\ngameservice submissions: 7\n", first);
  ASSERT_NE(second, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  com.zqe.quillmarshkv.climber1 10% ok\n"
                         "  com.zqe.quillmarshkv.climber2 2% ok\n"
                         "> quit",
                         second),
            std::string::npos)
      << run.out;
  const std::string file = qm::testing::TempDir::Read(dir.File("home/services/game_service.json"));
  EXPECT_NE(file.find("\"com.zqe.quillmarshkv.climber1\": 10"), std::string::npos) << file;
}

}  // namespace
}  // namespace qm::app
