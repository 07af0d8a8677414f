// The developers' test screens on the quillmarsh program: a tester's home (--support) reaches
// each from the town map on a tablet and a phone (the menu's three buttons, a fade to the
// sandbox) and comes back by its top-left button (scripts/scenarios/support_test_screens.qms);
// and on a visit of a second home on the same service folder, the friends test sends its five
// actions to that home, which receives them at its next start and grants nothing for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_test_screens_program {

namespace fs = std::filesystem;
using qm::testing::TempDir;

class SupportTestScreensProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportTestScreensProgramTest, EachTestScreenIsReachedAndLeftForTheTownMap) {
  TempDir dir;
  testing::ProgramRun run =
      testing::RunSupportScenario(dir, GetParam().device, "support_test_screens.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
  // The friends test: the first button pressed twice is off once, the others still on.
  EXPECT_NE(run.out.find("action_01_btn"), std::string::npos);
  const std::string log = TempDir::Read(dir.File("home/data/game.htm"));
  for (const char* line :
       {"# Actions Count: 0", "no friend visit began, so no visit actions are sent",
        "TestCollectionsScreen:OnFadeIn", "[memory] balance holds",
        "TestCollectionsScreen:OnFadeIn2"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_LT(log.find("TestCollectionsScreen:OnFadeIn"),
            log.find("TestCollectionsScreen:OnFadeIn2"));
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportTestScreensProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

// The home of the account plays the scenario on the shared service folder, with exactly the
// options the tester's guide names for it (the account among them).
testing::ProgramRun Play(const fs::path& root, const std::string& account,
                         const std::string& scenario) {
  const std::string script = "scripts/scenarios/" + scenario;
  const std::optional<std::vector<std::string>> options = testing::DocumentedOptions(script);
  if (!options) {
    testing::ProgramRun unplayed;
    unplayed.err = script + " is on no road of " + testing::kRoadsGuide;
    return unplayed;
  }
  std::vector<std::string> args = {"--home",     (root / account).string(),
                                   "--service",  (root / "service").string(),
                                   "--log-echo", "off"};
  args.insert(args.end(), options->begin(), options->end());
  args.insert(args.end(), {"--script", std::string(QM_SOURCE_DIR) + "/" + script});
  return testing::PlayProgram(args, "");
}

TEST(SupportTestFriendsProgramTest, OnAVisitTheFiveActionsReachTheVisitedHome) {
  TempDir root;
  testing::ProgramRun host = Play(root.path(), "ann", "support_test_friends_host.qms");
  ASSERT_EQ(host.exit_code, 0) << host.out << host.err;
  testing::ProgramRun tester = Play(root.path(), "bob", "support_test_friends_visit.qms");
  ASSERT_EQ(tester.exit_code, 0) << tester.out << tester.err;
  EXPECT_EQ(tester.out.find("expect failed"), std::string::npos) << tester.out;
  const std::string bob_log = TempDir::Read(root.File("bob/data/game.htm"));
  EXPECT_NE(bob_log.find("Friends test: 5 visit actions sent to"), std::string::npos) << bob_log;

  testing::ProgramRun again = Play(root.path(), "ann", "support_test_friends_host.qms");
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  const std::string ann_log = TempDir::Read(root.File("ann/data/game.htm"));
  EXPECT_NE(ann_log.find("received 5 visit actions: 0 applied"), std::string::npos) << ann_log;
  EXPECT_NE(ann_log.find("test:OnAction01BtnClick"), std::string::npos);
}

}  // namespace support_test_screens_program
}  // namespace qm::app
