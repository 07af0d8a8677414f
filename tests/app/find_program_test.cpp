// `find` against every hidden-object location on a tablet and a phone: each find taps its thing
// where a player's tap reaches it (no panel over the point), so each one is found.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace find_program
}  // namespace qm::app
