// The quest column after a restart on the four devices a player plays on, on the quillmarsh
// program: the first run played through by taps leaves nine quests, more than the rows any
// device shows; the game started again brings them back, and the column's scroll-down button
// brings each row into view, a row at a time, where the player's tap on its cell opens its own
// quest's conditions. The cells of the rows that leave the view serve the rows that come in.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace quest_column_program {

using qm::testing::TempDir;
using testing::PlayerDevice;

// The nine quests the first run leaves, by their rows from the top, each with a text of its
// conditions.
struct RowQuest {
  const char* quest;
  const char* condition;
};
const RowQuest kQuestsByRow[] = {
    {"StoryLineQuest_ZoomInOut", "Zoom the town map in and out"},
    {"StoryLineQuest_FoundWallet", "Search Porch"},
    {"StoryLineQuest_StationMaster", "Search Mirror Jigsaw"},
    {"StoryLineQuest_FollowOnTwitter", "Follow us on Twitter"},
    {"SmallStoryQuest_CompleteCollectionPassenger", "Compile the collection Passenger"},
    {"StoryLineQuest_LikeToFacebook", "Like our page"},
    {"StoryLineQuest_ChangeTheUserName", "Choose your name"},
    {"SmallStoryQuest_CompleteCollectionHomeReturn", "Compile the collection Home Return"},
    {"StoryLineQuest_PostScreenshot", "Post a photo of the town"},
};

// The second start: the arrival's notices closed, then each row tapped in turn, the column
// scrolled down a row before each row below the first `rows`.
std::string SecondStart(int rows) {
  std::string script =
      "wait 80\ntap skip_btn\nwait 10000\ntap khvl_noregistration_dlg.close_round_btn\nwait 1000\n"
      "tap house_badge_update_dlg.ok_btn\nwait 3000\ntap inner_dialog.ok_btn\nwait 3000\n"
      "tap tutorial_hint_dlg.cancel_btn\nwait 3000\nkey back\nwait 2000\n";
  int row = 0;
  for (const RowQuest& row_quest : kQuestsByRow) {
    if (row++ >= rows) script += "tap quests_cnt.quest_pnl.quests_next_btn\nwait 1000\n";
    script += std::string("tap quests_cnt.quest_pnl.quests.") + row_quest.quest +
              ".quest_btn\nwait 600\nexpect dialog quest_condition_dlg\nexpect show text=\"" +
              row_quest.condition + "\"\nkey back\nwait 600\n";
  }
  return script + "quit\n";
}

class QuestColumnProgramTest : public ::testing::TestWithParam<PlayerDevice> {};

TEST_P(QuestColumnProgramTest, AfterARestartEachRowScrolledIntoViewOpensItsOwnQuest) {
  TempDir dir;
  const std::string folder = dir.File("run");
  std::filesystem::create_directories(folder);
  const auto play = [&](const std::string& script) {
    std::vector<std::string> command = {
        QM_PROGRAM,   "--home", dir.File("home"), "--service", dir.File("service"),
        "--log-echo", "off",    "--script",       script};
    const std::vector<std::string> device = GetParam().Args();
    command.insert(command.end(), device.begin(), device.end());
    return testing::RunCommand(dir, command, "", {}, folder);
  };
  const testing::ProgramRun first =
      play(std::string(QM_SOURCE_DIR) + "/tests/app/scripts/tutorial_hints_first_run.qms");
  ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
  const bool phone = std::string(GetParam().device).starts_with("smartphone");
  const testing::ProgramRun run = play(dir.Write("second.qms", SecondStart(phone ? 4 : 5)));
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("expectations held 18 of 18"), std::string::npos) << run.out;
  EXPECT_EQ(testing::Matches(run.out, std::regex("dialog opened quest_condition_dlg")).size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Devices, QuestColumnProgramTest,
                         ::testing::ValuesIn(testing::kPlayerDevices),
                         [](const ::testing::TestParamInfo<PlayerDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace quest_column_program
}  // namespace qm::app
