// The support mode's dialog list, service test panel and loading preview on the quillmarsh
// program, played from scripts/scenarios/support_tools.qms by a super user's home (--support) on a
// tablet and a phone; a home without the support mode cannot open them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

class SupportToolsProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportToolsProgramTest, EachToolOpensActsAndClosesByItsButtonAndTheBackKey) {
  qm::testing::TempDir dir;
  testing::ProgramRun run =
      testing::RunSupportScenario(dir, GetParam().device, "support_tools.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 18 of 18"), std::string::npos) << out;
  // The purchase that completed while the panel was open was credited once.
  EXPECT_NE(out.find("money 1500 -> 3500"), std::string::npos) << out;
  EXPECT_EQ(out.find("-> 5500"), std::string::npos) << out;
  // Each back key closed the tool on top and opened nothing, no quit question among them.
  EXPECT_EQ(out.find("dialog opened exit_game_dlg", out.find("dialog closed exit_game_dlg")),
            std::string::npos)
      << out;
  for (const char* tool :
       {"support_dialogs_provider_dialog", "support_facebook_dialog", "support_loading_screen"})
    EXPECT_NE(out.find(std::string("dialog closed ") + tool), std::string::npos) << tool;
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportToolsProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

TEST(SupportToolsOffProgramTest, AHomeWithoutTheSupportModeOpensNoTool) {
  qm::testing::TempDir dir;
  const std::string script =
      "wait 3000\nopen support_facebook_dialog\nopen support_dialogs_provider_dialog\n"
      "open support_loading_screen\nquit\n";
  testing::ProgramRun run =
      testing::PlayQuillmarsh({"--home", dir.File("home"), "--log-echo", "off"}, script);
  EXPECT_EQ(run.exit_code, 1) << run.out << run.err;
  for (const char* tool :
       {"support_facebook_dialog", "support_dialogs_provider_dialog", "support_loading_screen"}) {
    EXPECT_NE(
        run.out.find(std::string("open ") + tool + ": the support mode is off for this player"),
        std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find(std::string("dialog opened ") + tool), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace qm::app
