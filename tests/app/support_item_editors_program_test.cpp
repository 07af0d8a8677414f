// The item, collection and artifact editors and the amulet board played on the program by a
// tester's home (--support) on a tablet and a phone, from
// scripts/scenarios/support_item_editors.qms and scripts/scenarios/support_amulet.qms: the save
// after each step, the change lines of what was given, and the back key doing what the close button
// does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_item_editors_program {

testing::ProgramRun Play(const qm::testing::TempDir& dir, const testing::PlayDevice& device,
                         const std::string& scenario) {
  return testing::RunSupportScenario(dir, device.device, scenario);
}

class SupportItemEditorsProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportItemEditorsProgramTest, TheItemBoardsGiveWhatTheirButtonsSay) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run = Play(dir, GetParam(), "support_item_editors.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;
  // Each gift once.
  for (const char* change :
       {"item energy_item_match 2 -> 102 (support)", "item energy_item_match 102 -> 202 (support)",
        "item collection_seafarer_anchor 0 -> 1 (support)",
        "item collection_seafarer_anchor 1 -> 2 (support)",
        "item tool_item_oil_can 0 -> 2 (support)",
        "item collection_passenger_final 0 -> 1 (support)",
        "item tool_item_gear 0 -> 2 (support)"}) {
    const std::size_t at = out.find(std::string(change) + "\n");
    EXPECT_NE(at, std::string::npos) << change;
    if (at != std::string::npos) {
      EXPECT_EQ(out.find(std::string(change) + "\n", at + 1), std::string::npos) << change;
    }
  }
  // The item board has no slide: the back key closes it at once.
  EXPECT_NE(out.find("> key back\ndialog closed support_add_items_dlg"), std::string::npos);
  EXPECT_NE(out.find("> key back\n> wait 400\ndialog closed support_collection_dlg"),
            std::string::npos);
  EXPECT_NE(out.find("> tap support_artifacts_dlg.close_btn\n> wait 400\ndialog closed "
                     "support_artifacts_dlg"),
            std::string::npos);
}

TEST_P(SupportItemEditorsProgramTest, TheAmuletBoardAssignsAndCutsAnAmulet) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run = Play(dir, GetParam(), "support_amulet.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;
  EXPECT_NE(out.find("> key back\n> wait 400\ndialog closed support_amulet_dlg"),
            std::string::npos);
  EXPECT_NE(out.find("> tap support_amulet_dlg.close_btn\n> wait 400\ndialog closed "
                     "support_amulet_dlg"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportItemEditorsProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace support_item_editors_program
}  // namespace qm::app
