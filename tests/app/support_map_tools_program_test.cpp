// The map control and the map modes played on the program by a tester's home (--support) on a
// tablet and a phone, from scripts/scenarios/support_map_control.qms and
// scripts/scenarios/support_map_modes.qms: every expectation of the save after each step, the
// changes the tools made as they happened, and the back key doing what the close button does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_map_tools_program {

testing::ProgramRun Play(const qm::testing::TempDir& dir, const testing::PlayDevice& device,
                         const std::string& scenario) {
  return testing::RunSupportScenario(dir, device.device, scenario);
}

// How often the line stands in the output, as a whole line.
std::size_t Lines(const std::string& out, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = out.find(line + "\n"); at != std::string::npos;
       at = out.find(line + "\n", at + 1))
    if (at == 0 || out[at - 1] == '\n') ++count;
  return count;
}

class SupportMapToolsProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportMapToolsProgramTest, TheMapControlWalksALocationToGoldAndSetsEveryHouse) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run = Play(dir, GetParam(), "support_map_control.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;
  EXPECT_EQ(Lines(out, "expectations held 41 of 41"), 1u) << out;
  // Four medal notices on the walk (Wood to Gold), none for Paper, and the tool closed at Gold.
  EXPECT_NE(out.find("> tap support_selector_control_dlg.RailDepotLocation.RailDepotLocation_btn\n"
                     "> wait 600\ndialog closed support_selector_control_dlg\n"
                     "dialog opened upgrade_house_notify_dlg\n"),
            std::string::npos);
  EXPECT_GE(Lines(out, "dialog opened upgrade_house_notify_dlg"), 4u);
  EXPECT_NE(out.find("> key back\n> wait 400\ndialog closed support_selector_control_dlg"),
            std::string::npos);
  EXPECT_NE(out.find("> tap support_selector_control_dlg.close_btn\n> wait 400\ndialog closed "
                     "support_selector_control_dlg"),
            std::string::npos);
}

TEST_P(SupportMapToolsProgramTest, TheMapModesForceAnEventCompleteItsTasksAndGiveItsItems) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run = Play(dir, GetParam(), "support_map_modes.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;
  EXPECT_EQ(Lines(out, "expectations held 29 of 29"), 1u) << out;
  // Each give as it happened, once.
  for (const char* change : {"item key_item_spring_key 5 -> 105 (support)",
                             "item key_item_snow_globe 0 -> 100 (support)",
                             "item key_item_snow_globe 100 -> 0 (support)",
                             "item other_item_time_event_halloween_1 0 -> 500 (support)",
                             "item other_item_time_event_halloween_2 0 -> 500 (support)",
                             "item other_item_time_event_halloween_3 0 -> 500 (support)",
                             "item amulet_sweet_basket 0 -> 1 (support)"})
    EXPECT_EQ(Lines(out, change), 1u) << change;
  // The panel and the menu close before each action.
  EXPECT_NE(out.find("> tap support_selector_modes_dlg.spring_btn\n> wait 1000\n"
                     "dialog closed support_selector_modes_dlg\ndialog closed support_main_dlg\n"
                     "dialog opened event_coming_dialog\n"),
            std::string::npos);
  for (const char* close : {"key back", "tap support_selector_modes_dlg.close_btn", "tap 10 300"})
    EXPECT_NE(out.find(std::string("> ") + close +
                       "\n> wait 400\ndialog closed support_selector_modes_dlg"),
              std::string::npos)
        << close;
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportMapToolsProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace support_map_tools_program
}  // namespace qm::app
