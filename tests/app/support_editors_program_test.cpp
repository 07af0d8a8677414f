// The zoom settings tool and the resource editor played on the program by a tester's home
// (--support) on a tablet and a phone, from scripts/scenarios/support_zoom_settings.qms and
// scripts/scenarios/support_resources.qms: what each shows, the views and the save after each
// step, and the back key doing what the close button does.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_editors_program {

testing::ProgramRun Play(const qm::testing::TempDir& dir, const testing::PlayDevice& device,
                         const std::string& scenario) {
  return testing::RunSupportScenario(dir, device.device, scenario);
}

// The output of each `show`, up to the next command.
std::vector<std::string> ShowBlocks(const std::string& out) {
  std::vector<std::string> blocks;
  for (std::size_t at = out.find("> show\n"); at != std::string::npos;
       at = out.find("> show\n", at + 1))
    blocks.push_back(out.substr(at, out.find("\n> ", at + 1) - at));
  return blocks;
}

// The scale range a zoom view's line of the block shows ("0..0.33"), by the view's path.
std::string RangeOf(const std::string& block, const std::string& path) {
  const std::regex line("range=([-0-9.]+\\.\\.[-0-9.]+)[^\\n]*path=" + path + "\\n");
  std::smatch m;
  return std::regex_search(block, m, line) ? m[1].str() : "";
}

class SupportEditorsProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportEditorsProgramTest, TheZoomToolTunesTheMapsAndTheScenesViewsOnlyWhenApplied) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run = Play(dir, GetParam(), "support_zoom_settings.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;
  const std::vector<std::string> blocks = ShowBlocks(out);
  ASSERT_EQ(blocks.size(), 5u) << out;
  const std::string map_view = "background_container\\.zoom_container";
  const std::string opened = RangeOf(blocks[0], map_view);
  ASSERT_FALSE(opened.empty()) << blocks[0];
  // Closed by the back key without applying: the view is as it was.
  EXPECT_EQ(RangeOf(blocks[1], map_view), opened);
  // Applied: the maximum two tenths lower.
  const std::string applied = RangeOf(blocks[2], map_view);
  EXPECT_NE(applied, opened);
  const double before = std::stod(opened.substr(opened.find("..") + 2));
  const double after = std::stod(applied.substr(applied.find("..") + 2));
  EXPECT_NEAR(after, before - 0.2, 0.01) << opened << " " << applied;
  // The scene's two pictures, before and after the apply, take the same values.
  const std::string left = "scene\\.double_zoom_container\\.zoom_container";
  const std::string right = "scene\\.double_zoom_container\\.right_zoom_container";
  ASSERT_FALSE(RangeOf(blocks[3], left).empty()) << blocks[3];
  EXPECT_EQ(RangeOf(blocks[3], left), RangeOf(blocks[3], right));
  EXPECT_NE(RangeOf(blocks[4], left), RangeOf(blocks[3], left));
  EXPECT_EQ(RangeOf(blocks[4], left), RangeOf(blocks[4], right));
  // Each way of closing closed it.
  EXPECT_NE(out.find("> key back\n> wait 400\ndialog closed support_zoom_settings_dlg"),
            std::string::npos);
  EXPECT_NE(out.find("> tap support_zoom_settings_dlg.close_btn\n> wait 400\ndialog closed "
                     "support_zoom_settings_dlg"),
            std::string::npos);
}

TEST_P(SupportEditorsProgramTest, TheResourceEditorChangesTheSaveAtEachOfItsButtons) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run = Play(dir, GetParam(), "support_resources.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;
  EXPECT_NE(out.find("expectations held 43 of 43"), std::string::npos) << out;
  // Each change as it happened, once, as the support mode's: the panels and the change lines
  // follow the save.
  for (const char* change :
       {"energy 80 -> 999999999", "energy 999999999 -> 20", "energy 60 -> 0", "energy 0 -> 80",
        "stamps 15 -> 16", "stamps 191 -> 1000000190", "stamps 1000000190 -> 0",
        "money 1500 -> 2000", "money 5000 -> 10000", "money 10000 -> 0", "money 0 -> 999999999"}) {
    const std::size_t at = out.find(std::string(change) + " (support)\n");
    ASSERT_NE(at, std::string::npos) << change;
    EXPECT_EQ(out.find(std::string(change) + " (support)\n", at + 1), std::string::npos) << change;
  }
  // No store was asked: nothing was bought.
  EXPECT_EQ(out.find("bought"), std::string::npos);
  EXPECT_NE(out.find("> key back\n> wait 400\ndialog closed support_monetization_dlg"),
            std::string::npos);
  EXPECT_NE(out.find("> tap support_monetization_dlg.cancel_btn\n> wait 400\ndialog closed "
                     "support_monetization_dlg"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportEditorsProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace support_editors_program
}  // namespace qm::app
