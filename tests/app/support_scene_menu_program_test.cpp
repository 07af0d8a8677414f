// The scene support menu on the quillmarsh program, played from
// scripts/scenarios/support_scene_menu.qms on a tablet and a phone by a tester's fresh home
// (--support): the overlay and its group labels in a scene, the Support content pack asked for
// first, then each of the menu's eleven tools: the visits it ends settle and pay as play does, the
// item print writes the tapped thing into the home folder instead of finding it, the background
// hides and comes back, the zoom and purchases tools open and close by the back key, and the
// search-item export writes the scene's pages into the home and leaves the screen as it was.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_scene_menu_program {

using qm::testing::TempDir;

// What the output says after the first `from` (a command line, or lines ending in one) up to the
// next command.
std::string BlockAfter(const std::string& out, const std::string& from) {
  const std::size_t at = out.find(from);
  if (at == std::string::npos) return {};
  const std::size_t start = at + from.size();
  const std::size_t end = out.find("\n> ", start);
  return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class SupportSceneMenuProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportSceneMenuProgramTest, EachToolActsOnTheVisitAsPlayDoes) {
  TempDir dir;
  const std::string home = dir.File("home");
  testing::ProgramRun run = testing::RunSupportScenario(
      dir, GetParam().device, "support_scene_menu.qms", {"--service", dir.File("service")});
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;

  // The picture's background goes while hidden and is back after the second tap.
  const std::string background = "ho_background_cnt.background_img";
  EXPECT_NE(BlockAfter(out, "> expect dialog support_ho_dlg\n> show").find(background),
            std::string::npos);
  const std::size_t hide = out.find("> tap support_ho_dlg.hide_background_btn");
  ASSERT_NE(hide, std::string::npos);
  const std::string after_hide = BlockAfter(out.substr(hide), "> show");
  ASSERT_FALSE(after_hide.empty());
  EXPECT_EQ(after_hide.find(background), std::string::npos);
  EXPECT_NE(after_hide.find("dialog \"support_ho_dlg\""), std::string::npos);

  // The item print wrote the thing `find` tapped, its id less the placement digit, once.
  const std::string found = BlockAfter(out, "> find");
  const std::size_t named = found.find("find ");
  ASSERT_NE(named, std::string::npos) << found;
  const std::size_t open = found.find('(', named);
  const std::size_t close = found.find(')', open);
  ASSERT_NE(close, std::string::npos) << found;
  const std::string piece = found.substr(open + 1, close - open - 1);
  EXPECT_EQ(TempDir::Read(home + "/item_id_list.txt"), piece.substr(0, piece.size() - 1) + "\n");

  // Both completions settle as a visit of play: coins and experience once each, by the result.
  for (const char* paid :
       {"money 1500 -> 1565", "experience 0 -> 27", "money 1665 -> 1730", "experience 27 -> 54"})
    EXPECT_NE(out.find(paid), std::string::npos) << paid;

  // The export: eleven pages, Russian first, each a row per thing to find with its picture; the
  // screen the same before and after.
  const std::size_t exported = out.find("> tap support_ho_dlg.save_test_btn\n");
  ASSERT_NE(exported, std::string::npos);
  const std::size_t shown = out.rfind("> show\n", exported);
  ASSERT_NE(shown, std::string::npos);
  // What a `show` prints of the screen, without its clock line (the tap runs a frame).
  auto screen = [](std::string block) {
    const std::size_t clock = block.find("\ntime ");
    if (clock != std::string::npos) block.erase(clock, block.find('\n', clock + 1) - clock);
    while (!block.empty() && block.back() == '\n') block.pop_back();
    return block;
  };
  EXPECT_EQ(screen(out.substr(shown + 7, exported - shown - 7)),
            screen(BlockAfter(out.substr(exported), "> show\n")));
  const std::string pages = home + "/support/export_si_2_html/";
  for (const char* locale : {"ru", "de", "es", "fr", "it", "ja", "ko", "br", "pt", "zh", "zh_tw"}) {
    const std::string page = TempDir::Read(pages + "html/amusement_park_" + locale + ".html");
    EXPECT_NE(page.find(std::string("<h1>amusement_park (") + locale + ")</h1>"), std::string::npos)
        << locale;
    EXPECT_NE(page.find("<td><img src=\"../img/amusement_park_"), std::string::npos) << locale;
  }
  EXPECT_FALSE(
      TempDir::Read(pages + "img/amusement_park_" + std::string("loc_amusement_park_torch_spr.png"))
          .empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportSceneMenuProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace support_scene_menu_program
}  // namespace qm::app
