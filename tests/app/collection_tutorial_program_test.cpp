// The collection tutorial on the quillmarsh program, on a tablet and a phone, played as a new
// player reaches it: the first run played through by taps, then the five items of the first
// collection sent by a friend as gifts; the last one completes the collection, and its notice
// starts the tutorial. Each of its three hints (the notice's OK, the row's compile button, the
// compiled notice's OK) has its box on the screen and its spot on its control, and its tap does
// what the player's tap on that control does.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game_play.h"
#include "hint_check.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace collection_tutorial_program {

using qm::testing::TempDir;

struct DeviceCase {
  const char* name;
  testing::Screen screen;
};
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class CollectionTutorialProgramTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(CollectionTutorialProgramTest, TheFirstCollectionsNoticeLeadsThroughItsCompile) {
  const testing::Screen& screen = GetParam().screen;
  TempDir dir;
  const std::string service = dir.File("service");
  auto play = [&](const std::string& home, const std::vector<std::string>& options,
                  const std::string& script, const std::string& cwd = "") {
    std::vector<std::string> command = {QM_PROGRAM, "--home", dir.File(home), "--service", service,
                                        "--log-echo", "off", "--script",
                                        std::string(QM_SOURCE_DIR) + "/" + script};
    command.insert(command.end(), options.begin(), options.end());
    return testing::RunCommand(dir, command, "", {}, cwd);
  };
  const std::vector<std::string> device = {"--device", screen.device};
  // Bob's first run, played by taps, then his first start signed in to the friends service.
  const testing::ProgramRun first =
      play("bob", device, "tests/app/scripts/tutorial_hints_first_run.qms");
  ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
  std::vector<std::string> signed_in = device;
  signed_in.insert(signed_in.end(), {"--account", "Bob"});
  const testing::ProgramRun start = testing::RunCommand(
      dir, {QM_PROGRAM, "--home", dir.File("bob"), "--service", service, "--log-echo", "off",
            "--account", "Bob", "--device", screen.device},
      "wait 3000\nquit\n");
  ASSERT_EQ(start.exit_code, 0) << start.out;
  // Ann sends the collection's five items.
  const testing::ProgramRun gifts =
      play("ann", {"--account", "Ann", "--skip-tutorial"},
           "scripts/scenarios/collection_tutorial_gifts.qms");
  ASSERT_EQ(gifts.exit_code, 0) << gifts.out;
  EXPECT_EQ(testing::Matches(gifts.out, std::regex("kithaven: gift [a-z_]+ sent to Bob")).size(), 5u)
      << gifts.out;

  const std::string pictures = dir.File("pictures");
  std::filesystem::create_directories(pictures);
  const testing::ProgramRun run =
      play("bob", signed_in, "scripts/scenarios/collection_tutorial.qms", pictures);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 14 of 14"), std::string::npos) << out;
  EXPECT_EQ(out.find(" lands on "), std::string::npos) << "a tap missed its button\n" << out;
  testing::CheckHints(out, screen, 3);
  for (const char* picture : {"collection-01.png", "collection-02.png", "collection-03.png"})
    EXPECT_TRUE(std::filesystem::exists(pictures + "/" + picture)) << picture;

  // The last gift completes the collection and its notice opens once; the compile takes each item
  // once and gives the final item once; the compiled notice follows it, not the house upgrade.
  const std::size_t accepted = out.find("kithaven: 5 gifts accepted");
  ASSERT_NE(accepted, std::string::npos) << out;
  EXPECT_EQ(testing::Matches(out.substr(accepted), std::regex("dialog opened collection_complete_dlg")).size(),
            1u);
  const std::regex used(R"(item collection_home_return_[a-z_]+ 1 -> 0 \(collection_compile\))");
  EXPECT_EQ(testing::Matches(out, used).size(), 5u);
  const std::regex made(R"(item collection_home_return_gnome_final 0 -> 1 \(collection_compile\))");
  EXPECT_EQ(testing::Matches(out, made).size(), 1u);
  EXPECT_NE(out.find("dialog opened collection_compiled_notify_dlg"), std::string::npos);
  EXPECT_EQ(out.find("collection_upgrade_house_dlg"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, CollectionTutorialProgramTest,
    ::testing::Values(
        DeviceCase{"tablet", {"tablet:1024x768", "", "1024x768", 1024, 768}},
        DeviceCase{"phone", {"smartphone:960x640", "", "480x320", 480, 320}}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

}  // namespace collection_tutorial_program
}  // namespace qm::app
