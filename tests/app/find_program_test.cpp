// `find` against every hidden-object location on a tablet and a phone: each find taps its thing
// where a player's tap reaches it (no panel over the point), so each one is found; and on the
// four devices it pans to a thing out of view first.
#include <gtest/gtest.h>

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
// picture, and taps it; the Platform is played to its end by day and by night on every device.
class FindPansProgramTest : public ::testing::TestWithParam<testing::PlayerDevice> {};

TEST_P(FindPansProgramTest, EveryThingOfThePlatformIsBroughtIntoViewAndFound) {
  constexpr int kThings = 8;
  std::string script = "wait 3000\n";
  for (const char* look : {"", " text night"}) {
    script += std::string("scene PlatformLocation") + look + "\nwait 3000\n";
    for (int i = 0; i < kThings; ++i) script += "find\nwait 600\n";
    script += "expect show found " + std::to_string(kThings) + " of " + std::to_string(kThings) +
              "\nwait 3000\n";
  }
  qm::testing::TempDir dir;
  std::vector<std::string> args = {"--home", dir.File("home"), "--log-echo", "off"};
  for (const std::string& arg : GetParam().Args()) args.push_back(arg);
  const testing::ProgramRun run = testing::PlayQuillmarsh(args, script);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("script error"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Devices, FindPansProgramTest,
                         ::testing::ValuesIn(testing::kPlayerDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace find_program
}  // namespace qm::app
