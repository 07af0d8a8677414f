// The collection autoplay played on the program by a new tester's home (--support) on a tablet and
// a phone, from scripts/scenarios/support_autoplay.qms: the support menu's control opens the
// autoplay dialog, "Complete collection" compiles the first collection and gives the second,
// whose level lock leaves the collections dialog no row to compile it, which ends the run (F5
// afterwards adds nothing); the save holds the first compiled and not the second, and the home
// holds the run's HTML log, a whole page with its two sets, one compile and one foot.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_autoplay_program {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class SupportAutoplayProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportAutoplayProgramTest,
       ARunCompilesTheOpenCollectionAndEndsAtTheLockedOneWithItsLogWhole) {
  qm::testing::TempDir dir;
  testing::ProgramRun run =
      testing::RunSupportScenario(dir, GetParam().device, "support_autoplay.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("dialog opened support_autoplay_dlg"), std::string::npos);

  const std::string marks =
      run.out.substr(run.out.find("> save complete_collection_upgrade_notify"));
  EXPECT_NE(marks.find("collection_home_return = true"), std::string::npos) << marks;
  EXPECT_EQ(marks.find("collection_passenger"), std::string::npos) << marks;

  const std::string page = qm::testing::TempDir::Read(
      dir.File("home") + "/support/auto_collection_compile/collection_compile_log.html");
  const std::string head =
      "<html>\n    <head><meta charset='utf-8' /></head>\n    <body>\n"
      "        <center><h3> (collection_compile_log) </h3></center>\n        ";
  const std::string foot = "\n    </body>\n</html>\n";
  ASSERT_GT(page.size(), head.size() + foot.size()) << page;
  EXPECT_EQ(page.substr(0, head.size()), head);
  EXPECT_EQ(page.substr(page.size() - foot.size()), foot);
  EXPECT_EQ(Count(page, foot), 1u);
  // The lines in their order: the first set with its tool and items, its compile, the second set.
  std::size_t at = 0;
  for (const std::string line :
       {"<font size=\"4\" color=\"red\">collection_home_return No1</font><br>\n\t\t",
        "<font size=\"3\" color=\"blue\">tool_item_rope: 1</font><br>\n\t\t",
        "<font size=\"3\" color=\"black\">collection_home_return_camera: 1</font><br>\n\t\t",
        "<font size=\"3\" color=\"green\">COLLECTION COMPILED</font><br>\n\t\t",
        "<font size=\"4\" color=\"red\">collection_passenger No2</font><br>\n\t\t"}) {
    const std::size_t found = page.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << page;
    at = found;
  }
  EXPECT_EQ(Count(page, "COLLECTION COMPILED"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportAutoplayProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace support_autoplay_program
}  // namespace qm::app
