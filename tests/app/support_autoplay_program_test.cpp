// The collection autoplay played on the program by a tester's home (--support) on a tablet and a
// phone, from scripts/scenarios/support_autoplay.qms: the support menu's control opens the
// autoplay dialog, "Complete collection" compiles every shipped collection in turn and the run
// ends on its own; the save holds every collection compiled and the home holds the run's HTML log,
// a whole page with a line for each collection in its order and one foot.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_autoplay_program {

struct AutoplayDevice {
  const char* name;
  const char* device;
};

void PrintTo(const AutoplayDevice& d, std::ostream* os) {
  *os << d.name;
}

// The shipped collections, in the order of the collections dialog.
const std::vector<std::string> kCollections = {
    "collection_home_return", "collection_passenger", "collection_detective",
    "collection_winter_event", "collection_fairground", "collection_apothecary",
    "collection_portraits",   "collection_model_railway", "collection_orchard",
    "collection_seafarer"};

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

class SupportAutoplayProgramTest : public ::testing::TestWithParam<AutoplayDevice> {};

TEST_P(SupportAutoplayProgramTest, ACollectionRunCompilesEveryCollectionAndLogsItWhole) {
  qm::testing::TempDir dir;
  testing::ProgramRun run =
      testing::RunSupportScenario(dir, GetParam().device, "support_autoplay.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("dialog opened support_autoplay_dlg"), std::string::npos);

  const std::string marks = run.out.substr(run.out.find("> save complete_collection_upgrade_notify"));
  for (const std::string& id : kCollections)
    EXPECT_NE(marks.find(id + " = true"), std::string::npos) << id << "\n" << marks;

  const std::string page = qm::testing::TempDir::Read(
      dir.File("home") + "/support/auto_collection_compile/collection_compile_log.html");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.rfind("<html>\n    <head><meta charset='utf-8' /></head>\n    <body>\n"
                       "        <center><h3> (collection_compile_log) </h3></center>\n",
                       0),
            0u);
  std::size_t at = 0;
  for (std::size_t i = 0; i < kCollections.size(); ++i) {
    const std::string line = "<font size=\"4\" color=\"red\">" + kCollections[i] + " No " +
                             std::to_string(i + 1) + "</font><br>\n\t\t";
    const std::size_t found = page.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << page;
    at = found;
  }
  EXPECT_EQ(Count(page, "<font size=\"3\" color=\"green\">COLLECTION COMPILED</font><br>"),
            kCollections.size());
  const std::string foot = "\n    </body>\n</html>\n";
  EXPECT_EQ(Count(page, foot), 1u);
  EXPECT_EQ(page.substr(page.size() - foot.size()), foot);
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportAutoplayProgramTest,
                         ::testing::Values(AutoplayDevice{"tablet", "tablet:1024x768"},
                                           AutoplayDevice{"phone", "smartphone:960x640"}),
                         [](const ::testing::TestParamInfo<AutoplayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace support_autoplay_program
}  // namespace qm::app
