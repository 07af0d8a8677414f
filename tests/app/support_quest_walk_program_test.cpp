// The tester's quest walk played on the program by a tester's home (--support) on a tablet and a
// phone, from scripts/scenarios/support_quest_walk.qms: the hub's number opens quest number 1,
// Complete and Next step through quest numbers 2 and 3, Get Id copies the exact ids, the list's
// search strip finds a cell by its exact id only, the version view's jumps and an event's list to
// its end, and the save's coins and quests as they were before the walk.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_quest_walk_program {

// The output of each `show`, up to the next command.
std::vector<std::string> ShowBlocks(const std::string& out) {
  std::vector<std::string> blocks;
  for (std::size_t at = out.find("> show\n"); at != std::string::npos;
       at = out.find("> show\n", at + 1))
    blocks.push_back(out.substr(at, out.find("\n> ", at + 1) - at));
  return blocks;
}

// The text of the shown condition view's Complete button, or "".
std::string CompleteText(const std::string& block) {
  const std::string key = "button \"complete_btn\"";
  const std::size_t at = block.find(key);
  if (at == std::string::npos) return "";
  const std::size_t text = block.find("text=\"", at) + 6;
  return block.substr(text, block.find('"', text) - text);
}

// The output between the two lines that hold the texts.
std::string Between(const std::string& out, const std::string& from, const std::string& to) {
  const std::size_t a = out.find(from);
  if (a == std::string::npos) return "";
  const std::size_t b = out.find(to, a);
  return out.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

class SupportQuestWalkProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportQuestWalkProgramTest, TheWalkStepsByNumberAndThroughItsListsAndChangesNothing) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run =
      testing::RunSupportScenario(dir, GetParam().device, "support_quest_walk.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;
  // Get Id, on the condition view of quest 1 and on the preview of quest 2.
  EXPECT_NE(out.find("> clipboard\nclipboard holds \"StoryLineQuest_FoundKey\"\n"),
            std::string::npos);
  EXPECT_NE(out.find("> clipboard\nclipboard holds \"StoryLineQuest_FoundWallet\"\n"),
            std::string::npos);
  const std::vector<std::string> blocks = ShowBlocks(out);
  ASSERT_EQ(blocks.size(), 10u) << out;
  EXPECT_EQ(CompleteText(blocks[0]), "Complete 1");
  EXPECT_NE(blocks[1].find("text=\"Quest #1\\n Next\""), std::string::npos) << blocks[1];
  // The search strip: the exact id sparkles on the first column place of its tab; the same id in
  // another case found nothing before it.
  const std::string miss = Between(out, "storylinequest_eventcircus2015_2<enter>", "<ctrl+k>");
  EXPECT_EQ(miss.find("found_emitter"), std::string::npos) << miss;
  EXPECT_NE(blocks[2].find("loop running path=support_quests_dlg.support_quest_search_panel"),
            std::string::npos)
      << blocks[2];
  EXPECT_NE(blocks[2].find("text=\"StoryLineQuest\" state=up sprite=medium_blue_btn_up_spr"),
            std::string::npos);
  EXPECT_NE(blocks[3].find("text=\"SmallStoryQuest\" state=up sprite=medium_blue_btn_up_spr"),
            std::string::npos)
      << "pasted, the black cat's quest is found in its own tab";
  // The version view's seven jumps.
  for (int i = 0; i < 7; ++i)
    EXPECT_NE(blocks[4].find("text=\"Show Quests v1." + std::to_string(i) + "\""),
              std::string::npos)
        << i;
  EXPECT_EQ(blocks[4].find("show_update_quests_btn_7"), std::string::npos);
  // Version 1.6 starts at its first quest by number; the list brings it again, then the next.
  const std::string first = CompleteText(blocks[5]);
  EXPECT_EQ(CompleteText(blocks[6]), first);
  EXPECT_NE(CompleteText(blocks[7]), first);
  EXPECT_FALSE(CompleteText(blocks[7]).empty());
  // The event's list, once each, used up: the last Next opened nothing.
  EXPECT_FALSE(CompleteText(blocks[8]).empty());
  EXPECT_EQ(blocks[9].find("button \"complete_btn\""), std::string::npos) << blocks[9];
  // The coins and the quests as before the walk.
  for (const char* section : {"> save money\n", "> save quests\n"}) {
    const std::string before = out.substr(out.find(section));
    std::string after = out.substr(out.rfind(section));
    after = after.substr(0, after.find("\nend of input"));
    EXPECT_EQ(before.substr(0, before.find("\n> ")), after.substr(0, after.find("\n> ")))
        << section;
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportQuestWalkProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace support_quest_walk_program
}  // namespace qm::app
