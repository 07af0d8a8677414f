// The quest tools hub and the quest list played on the quillmarsh program by a tester's fresh home
// (--support) on a tablet and a phone, from scripts/scenarios/support_quest_tools.qms: the hub's
// count, its not-found line and its twelve tree versions with the main menu following, a search
// by number closing the hub and the menu, the list's three tabs and a page of its grid, Assign
// putting the station master's quest in the quest column, Complete counting it to its own
// complete dialog, whose OK pays the quest's 300 coins, 10 energy and 50 experience, and the back
// key doing what the close button does on both tools.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

class SupportQuestToolsProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

// The position of `text` in `out` at or after `from`; npos when it is not there.
std::size_t After(const std::string& out, const std::string& text, std::size_t from) {
  return from == std::string::npos ? std::string::npos : out.find(text, from);
}

TEST_P(SupportQuestToolsProgramTest, TheHubAndTheListAssignAndCompleteAQuestThatPays) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run =
      testing::RunSupportScenario(dir, GetParam().device, "support_quest_tools.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 23 of 23"), std::string::npos) << out;
  // The search by number closes the hub, then the menu.
  std::size_t at = out.find("> type support_base_quests_dlg.id_text_edit 4<enter>");
  at = After(out, "dialog closed support_base_quests_dlg", at);
  at = After(out, "dialog closed support_main_dlg", at);
  EXPECT_NE(at, std::string::npos) << out;
  // "Quests dialog" closes both before the list opens.
  at = After(out, "> tap support_base_quests_dlg.quests_btn", at);
  at = After(out, "dialog closed support_main_dlg", at);
  at = After(out, "dialog opened support_quests_dlg", at);
  EXPECT_NE(at, std::string::npos) << out;
  // Assign closes the list; Complete closes it and the quest's complete dialog opens; its OK pays
  // the reward once.
  at = After(
      out, "StoryLineQuest_StationMaster.assign_btn\n> wait 3000\ndialog closed support_quests_dlg",
      at);
  at = After(
      out,
      "StoryLineQuest_StationMaster.complete_btn\n> wait 1500\ndialog closed support_quests_dlg",
      at);
  at = After(out, "dialog opened quest_complete_dlg", at);
  at = After(out,
             "> tap quest_complete_dlg.ok_btn\nmoney 1500 -> 1800 (earned_quest)\nenergy 80 -> 90 "
             "(earned_quest)\nexperience 0 -> 50 (earned_quest)",
             at);
  EXPECT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find("money 1800 ->"), std::string::npos) << out;
  // The back key closes the list as its close button does.
  at = After(out, "> key back\n> wait 600\ndialog closed support_quests_dlg", at);
  at = After(
      out, "> tap support_quests_dlg.close_btn\n> wait 600\ndialog closed support_quests_dlg", at);
  EXPECT_NE(at, std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportQuestToolsProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::app
