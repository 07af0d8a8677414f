// The achievement editor, the daily award tools, the notebook strip and the offer test strip
// played on the program by a tester's home (--support) on a tablet and a phone, from
// scripts/scenarios/support_achievements.qms, support_daily_award.qms, support_notebook.qms and
// support_offers.qms: every expectation of the save after each step holding, each change line
// once, and the back key closing each tool as its close button does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_state_editors_program {

testing::ProgramRun Play(const qm::testing::TempDir& dir, const testing::PlayDevice& device,
                         const std::string& scenario) {
  return testing::RunSupportScenario(dir, device.device, scenario,
                                     {"--service", dir.File("service")});
}

// Whether the line occurs exactly once.
bool Once(const std::string& out, const std::string& line) {
  const std::size_t at = out.find(line + "\n");
  return at != std::string::npos && out.find(line + "\n", at + 1) == std::string::npos;
}

class SupportStateEditorsProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportStateEditorsProgramTest, TheAchievementEditorCompletesALevelWithItsToastAndReward) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run = Play(dir, GetParam(), "support_achievements.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 11 of 11"), std::string::npos) << out;
  EXPECT_NE(out.find("> tap support_achievement_dlg.black_cats_btn\n"
                     "> expect save achievements.achievement_black_cats_01.completed true\n"
                     "> wait 300\ndialog closed support_achievement_dlg\n"
                     "dialog opened achievement_notify_dlg\ndialog opened achievement_info_dlg"),
            std::string::npos)
      << out;
  EXPECT_TRUE(Once(out, "item hint_item_hint 3 -> 5 (achievement)"));
  EXPECT_NE(out.find("> key back\n> wait 400\ndialog closed support_achievement_dlg"),
            std::string::npos);
  EXPECT_NE(out.find("> tap support_achievement_dlg.close_btn\n> wait 400\ndialog closed "
                     "support_achievement_dlg"),
            std::string::npos);
}

TEST_P(SupportStateEditorsProgramTest, TheDailyAwardIsGivenFailedAndBoughtBack) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run = Play(dir, GetParam(), "support_daily_award.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 26 of 26"), std::string::npos) << out;
  // Paid for the first day, bought back for the second day's price, paid for the second day.
  for (const char* change :
       {"money 1500 -> 1600 (earned_dailyreward)", "money 1600 -> 1200 (daily_award)",
        "stamps 15 -> 16 (earned_dailyreward)"})
    EXPECT_TRUE(Once(out, change)) << change;
  EXPECT_NE(out.find("> key back\n> wait 400\ndialog closed support_daily_award_dlg"),
            std::string::npos);
  EXPECT_NE(out.find("> tap support_daily_award_dlg.close_btn\n> wait 400\ndialog closed "
                     "support_daily_award_dlg"),
            std::string::npos);
}

TEST_P(SupportStateEditorsProgramTest, TheNotebookIsSwitchedOffAndOnAndItsVersionCycled) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run = Play(dir, GetParam(), "support_notebook.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 21 of 21"), std::string::npos) << out;
  EXPECT_NE(out.find("> key back\n> wait 400\ndialog closed support_notebook_dlg"),
            std::string::npos);
  EXPECT_NE(out.find("> tap support_notebook_dlg.close_btn\n> wait 400\ndialog closed "
                     "support_notebook_dlg"),
            std::string::npos);
}

TEST_P(SupportStateEditorsProgramTest, EachTestOfferIsHandledAsAPushedOneAndEachPlacementAsked) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run = Play(dir, GetParam(), "support_offers.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 31 of 31"), std::string::npos) << out;
  // The gift, the link's stamps, the real deal credited once, the gold deal paid.
  for (const char* change :
       {"item tool_item_magnifier 0 -> 3 (gifted)", "stamps 15 -> 20 (earned_go_to_link_offer)",
        "money 1500 -> 11500 (purchase)", "item hint_item_magic_ball 1 -> 16 (purchase)",
        "money 11500 -> 1500 (gold_deal)"})
    EXPECT_TRUE(Once(out, change)) << change;
  EXPECT_NE(out.find("> key back\n> wait 400\ndialog closed support_offers_dlg"),
            std::string::npos);
  EXPECT_NE(out.find("> tap support_offers_dlg.close_btn\n> wait 400\ndialog closed "
                     "support_offers_dlg"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportStateEditorsProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace support_state_editors_program
}  // namespace qm::app
