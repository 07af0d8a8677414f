// The quest tree played on the program by a tester's home (--support) past the tutorial, on a
// tablet and a phone, from scripts/scenarios/support_quests_tree.qms: its views, its finds, a
// node that assigns and completes the station master's quest, paid once, and the back key doing
// what the close button does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_quests_tree_program {

class SupportQuestsTreeProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportQuestsTreeProgramTest, TheTreeShowsItsViewsFindsAndCompletesAQuestOnce) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run =
      testing::RunSupportScenario(dir, GetParam().device, "support_quests_tree.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;
  EXPECT_NE(out.find("expectations held 21 of 21"), std::string::npos) << out;
  // The quest's reward, once.
  const std::size_t paid = out.find("money 1500 -> 1800 (earned_quest)\n");
  ASSERT_NE(paid, std::string::npos) << out;
  EXPECT_EQ(out.find("money 1800 ->", paid), std::string::npos);
  // The back key closed the panel and the tree, as the close button closed the tree.
  EXPECT_NE(out.find("> key back\n> wait 400\ndialog closed support_quests_view_panel_dialog"),
            std::string::npos);
  EXPECT_NE(out.find("> key back\n> wait 600\ndialog closed support_quests_view_dlg"),
            std::string::npos);
  EXPECT_NE(out.find("> tap support_quests_view_dlg.close_btn\n> wait 600\ndialog closed "
                     "support_quests_view_dlg"),
            std::string::npos);
  // The tree of release 1.1: lines between its quests, none to or from the winter event's
  // quests of release 1.6, which have no node.
  EXPECT_NE(out.find("line \"line_StoryLineQuest_FoundWallet--StoryLineQuest_StationMaster\""),
            std::string::npos);
  EXPECT_EQ(out.find("StoryLineQuest_EventWinter2014_1\" ("), std::string::npos);
  EXPECT_EQ(out.find("line_StoryLineQuest_EventWinter2014"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportQuestsTreeProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace support_quests_tree_program
}  // namespace qm::app
