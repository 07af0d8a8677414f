// The notebook on the quillmarsh program, played from the script beside this file on a tablet and
// on a phone: a player at level 3 who has read the first pages opens it from the map's diary
// button; each tab opens at its first unread page (one back from an even position), every page
// shown is marked read and both tab badges and the map's badge count down; a scene raises the
// level, whose quest unlocks a story and a character page; a page whose picture pack the network
// holds shows its download panel until the pack completes under the open notebook; the back key
// closes the notebook as its close button does.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "core/value.h"
#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace notebook_program {

using qm::testing::TempDir;

// A player past the tutorial at level 3, 15 experience short of level 4, with the notebook
// available and its first three story pages and the old man read.
void ReadTheFirstPagesAtLevelThree(const TableRef& save) {
  save->RawGet("tutorial").AsTable()->Set("is_active", false);
  save->Set("__tutorial_is_completed", true);
  save->Set("__skip_tutorial", true);
  const TableRef experience = save->RawGet("experience").AsTable();
  experience->Set("__value", 385);
  experience->Set("__level", 3);
  const TableRef notebook = save->RawGet("notebook").AsTable();
  notebook->Set("dialog_available", true);
  const TableRef pages = notebook->RawGet("pages").AsTable();
  for (const char* page : {"story_01", "story_02", "story_03", "char_old_man"})
    pages->Set(page, Table::Map({{"read", true}}));
}

// What one `show` of the script names, "" for what it does not show.
struct Shown {
  std::string map_badge;
  std::string char_badge;  // the count, then "light" or "dark"
  std::string story_badge;
  std::string char_page;    // the character page's number
  std::string story_pages;  // the spread's numbers, "3/4"
  bool bright_arrow = false;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << "map " << s.map_badge << ", char " << s.char_badge << ", story " << s.story_badge
      << ", char page " << s.char_page << ", spread " << s.story_pages
      << (s.bright_arrow ? ", bright arrow" : "");
}

bool operator==(const Shown& a, const Shown& b) {
  return a.map_badge == b.map_badge && a.char_badge == b.char_badge &&
         a.story_badge == b.story_badge && a.char_page == b.char_page &&
         a.story_pages == b.story_pages && a.bright_arrow == b.bright_arrow;
}

// The first group of the pattern in the text, "" when it does not match.
std::string First(const std::string& text, const std::string& pattern) {
  std::smatch m;
  return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : std::string();
}

std::string Badge(const std::string& block, const std::string& tab) {
  const std::string count = First(
      block, "text=\"(\\d+)\" font=\\S+ path=notebook_dlg\\." + tab + "_counter\\.message_lbl");
  if (count.empty()) return "";
  const std::string sprite =
      First(block, "sprite=(\\S+) path=notebook_dlg\\." + tab + "_counter\\.back_img");
  return count + (sprite == "diary_counter_dark_back_spr" ? " dark" : " light");
}

Shown Read(const std::string& block) {
  Shown s;
  s.map_badge = First(block,
                      "text=\"(\\d+)\" font=\\S+ "
                      "path=sel_bottom_pnl\\.diary_unread_messages_counter\\.message_lbl");
  if (block.find("dialog \"notebook_dlg\"") == std::string::npos) return s;
  s.char_badge = Badge(block, "char");
  s.story_badge = Badge(block, "story");
  s.char_page = First(
      block,
      "text=\"(\\d+)\" font=\\S+ path=notebook_dlg\\.page_view\\.char_pages\\.page\\.page_number");
  const std::string left =
      First(block,
            "text=\"(\\d+)\" font=\\S+ "
            "path=notebook_dlg\\.page_view\\.story_pages\\.left_page\\.page_number");
  if (!left.empty())
    s.story_pages = left + "/" +
                    First(block,
                          "text=\"(\\d+)\" font=\\S+ "
                          "path=notebook_dlg\\.page_view\\.story_pages\\.right_page\\.page_number");
  s.bright_arrow = block.find("sprite=notebook_right_btn_bright_spr tap=notebook_dlg.next_btn") !=
                   std::string::npos;
  return s;
}

// Each `show` of the transcript, up to the next command.
std::vector<std::string> ShowBlocks(const std::string& out) {
  std::vector<std::string> blocks;
  for (std::size_t at = out.find("> show\n"); at != std::string::npos;
       at = out.find("> show\n", at + 1))
    blocks.push_back(out.substr(at, out.find("\n> ", at + 1) - at));
  return blocks;
}

class NotebookProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(NotebookProgramTest, TabsOpenAtTheirFirstUnreadPageAndPicturesFollowTheirPack) {
  TempDir dir;
  std::string error;
  const std::string save = testing::FirstSessionSave(ReadTheFirstPagesAtLevelThree, error);
  ASSERT_FALSE(save.empty()) << error;
  testing::WriteHomeSave(dir, "home", save);
  testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", dir.File("home"), "--device", GetParam().device, "--log-echo", "off", "--script",
       std::string(QM_SOURCE_DIR) + "/tests/app/scripts/notebook.qms"},
      "");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 10 of 10"), std::string::npos) << out;

  const std::vector<std::string> blocks = ShowBlocks(out);
  // map badge, characters badge, story badge, character page, spread, bright forward arrow
  const std::vector<Shown> expected = {
      {"4", "", "", "", "", false},                 // the map: four pages unread
      {"4", "2 light", "2 dark", "1", "", true},    // characters at the old man, read before
      {"3", "1 light", "2 dark", "3", "", true},    // the stationmaster
      {"2", "1 dark", "1 light", "", "3/4", true},  // the story tab at (3, 4)
      {"1", "1 dark", "", "", "5/6", false},        // (5, 6): nothing ahead
      {"3", "", "", "", "", false},                 // level 4: a story and a character page more
      {"2", "1 light", "1 dark", "5", "", true},    // a new map: characters at the baker
      {"1", "", "1 dark", "7", "", false},          // the magician
      {"", "", "", "", "5/6", false},               // the story tab: everything read
      {"", "", "", "", "5/6", false},               // the pictures in place
      {"", "", "", "7", "", false},                 // back to the magician
      {"", "", "", "", "", false},                  // closed
  };
  ASSERT_EQ(blocks.size(), expected.size()) << out;
  // The map's badge is the notebook's counter in its light look.
  EXPECT_NE(blocks[0].find("sprite=diary_counter_back_spr "
                           "path=sel_bottom_pnl.diary_unread_messages_counter.back_img"),
            std::string::npos)
      << blocks[0];
  for (std::size_t i = 0; i < blocks.size(); ++i)
    EXPECT_EQ(Read(blocks[i]), expected[i]) << "show " << i + 1 << "\n" << blocks[i];

  // The pack held: the fifth page shows its panel, paused, in place of its picture; after the
  // level both story pages of the spread wait for it; once it goes on, the pictures replace the
  // panels without the notebook closing.
  auto shows_panel = [](const std::string& block, const char* page) {
    return block.find(std::string("path=notebook_dlg.page_view.story_pages.") + page +
                      ".download_panel.pause_icon_img") != std::string::npos;
  };
  auto shows_picture = [](const std::string& block, const char* page, const char* sprite) {
    return block.find(std::string("sprite=") + sprite +
                      " path=notebook_dlg.page_view.story_pages." + page + ".image") !=
           std::string::npos;
  };
  EXPECT_TRUE(shows_panel(blocks[4], "left_page")) << blocks[4];
  EXPECT_FALSE(shows_picture(blocks[4], "left_page", "notebook_story_05_spr"));
  EXPECT_TRUE(shows_panel(blocks[8], "left_page")) << blocks[8];
  EXPECT_TRUE(shows_panel(blocks[8], "right_page")) << blocks[8];
  EXPECT_EQ(blocks[9].find("download_panel"), std::string::npos) << blocks[9];
  EXPECT_TRUE(shows_picture(blocks[9], "left_page", "notebook_story_05_spr")) << blocks[9];
  EXPECT_TRUE(shows_picture(blocks[9], "right_page", "notebook_story_06_spr")) << blocks[9];
  EXPECT_EQ(testing::Between(out, "download resume", "show").find("dialog closed notebook_dlg"),
            std::string::npos);
  EXPECT_NE(blocks[10].find("sprite=notebook_char_magician_spr"), std::string::npos) << blocks[10];
  // Everything read: the diary's effect stops.
  EXPECT_NE(blocks[11].find("loop stopped path=sel_bottom_pnl.diary_effect"), std::string::npos)
      << blocks[11];

  // The back key and the close button each close the notebook and nothing else.
  for (const char* closer : {"key back", "tap notebook_dlg.close_btn"}) {
    // The command and the wait after it.
    const std::size_t at = out.find(std::string("> ") + closer + "\n");
    ASSERT_NE(at, std::string::npos) << closer;
    const std::size_t wait = out.find("\n> ", at + 1);
    const std::string step = out.substr(at, out.find("\n> ", wait + 1) - at);
    EXPECT_NE(step.find("dialog closed notebook_dlg"), std::string::npos) << closer << "\n" << step;
    EXPECT_EQ(step.find("dialog closed scene"), std::string::npos) << closer << "\n" << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, NotebookProgramTest, ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace notebook_program
}  // namespace qm::app
