// `find` against every hidden-object location on a tablet and a phone: each find taps its thing
// where a player's tap reaches it (no panel over the point), so each one is found; and on the
// four devices it pans to a thing out of view first.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/tester_ids.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace find_program {

class FindProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(FindProgramTest, EachFindTapsAThingAPlayerCanTapAndFindsIt) {
  constexpr int kFinds = 4;
  const TesterIds ids = CollectTesterIds(QM_SOURCE_DIR);
  ASSERT_FALSE(ids.locations.empty());
  std::string script = "wait 3000\n";
  for (const std::string& location : ids.locations) {
    script += "scene " + location + "\nwait 3000\n";
    for (int i = 0; i < kFinds; ++i) script += "find\nwait 200\n";
    script += "expect show found " + std::to_string(kFinds) + " of\n";
  }
  qm::testing::TempDir dir;
  const testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", dir.File("home"), "--device", GetParam().device, "--log-echo", "off"}, script);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("script error"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Devices, FindProgramTest, ::testing::ValuesIn(testing::kPlayDevices),
                         [](const auto& info) { return std::string(info.param.name); });

// A scene wider or taller than the part of the screen that shows it (the notched phone's, under
// its panels): `find` pans to each thing out of view, or under a panel, as a player drags the
// picture, and zooms in first where the picture fills the view so that no drag moves it (the Park
// by night on the notched phone, its things under the bottom panel), and taps it; the Platform is
// played to its end by day and by night, and the Park by night, on every device.
class FindPansProgramTest : public ::testing::TestWithParam<testing::PlayerDevice> {};

TEST_P(FindPansProgramTest, EveryThingOfThePlatformIsBroughtIntoViewAndFound) {
  // More finds than the visit has things: those after its last one are told so.
  constexpr int kFinds = 10;
  std::string script = "wait 3000\n";
  for (const char* visit :
       {"PlatformLocation", "PlatformLocation text night", "ParkLocation image night"}) {
    script += std::string("scene ") + visit + "\nwait 3000\n";
    for (int i = 0; i < kFinds; ++i) script += "find\nwait 600\n";
    script += "show\nwait 7000\ntap ho_complete_dlg.complete_level_ok_btn\nwait 5000\n";
  }
  qm::testing::TempDir dir;
  std::vector<std::string> args = {"--home", dir.File("home"), "--log-echo", "off"};
  for (const std::string& arg : GetParam().Args()) args.push_back(arg);
  const testing::ProgramRun run = testing::PlayQuillmarsh(args, script);
  // The finds past a visit's last thing alone fail.
  EXPECT_LE(run.exit_code, 1) << run.out << run.err;
  // Each visit: every thing found, each find up to its last thing a tap that found one.
  std::size_t visits = 0;
  for (std::size_t at = run.out.find("> scene "); at != std::string::npos; ++visits) {
    const std::size_t next = run.out.find("> scene ", at + 1);
    const std::string visit = run.out.substr(at, next == std::string::npos ? next : next - at);
    at = next;
    const std::regex count(R"(\nscene time [^\n]*, found (\d+) of (\d+),)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(visit, m, count)) << visit;
    EXPECT_EQ(m[1], m[2]) << visit;
    const int things = std::stoi(m[2]);
    std::istringstream lines(visit);
    int finds = 0;
    for (std::string line; std::getline(lines, line) && finds < things;) {
      if (line.rfind("find ", 0) == 0) ++finds;
      EXPECT_EQ(line.rfind("script error", 0), std::string::npos) << line << "\n" << visit;
    }
    EXPECT_EQ(finds, things) << visit;
  }
  EXPECT_EQ(visits, 3u) << run.out;
  EXPECT_NE(run.out.find("tap ho_complete_dlg.complete_level_ok_btn"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Devices, FindPansProgramTest, ::testing::ValuesIn(testing::kPlayerDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace find_program
}  // namespace qm::app
