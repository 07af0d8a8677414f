// Two side tutorials on the quillmarsh program, on a tablet and a phone, each played as a new
// player reaches it after the first run played through by taps:
// - the collection tutorial: a friend sends the five items of the first collection as gifts; the
//   last one completes the collection, and its notice starts the tutorial. Its three hints (the
//   notice's OK, the row's compile button, the compiled notice's OK) lead through the compile.
// - the door-knob quest's tutorial: a porch visit completes the wallet quest, whose pay starts the
//   door-knob quest; its five hints lead from the quest's cell to the station's hall, which the
//   player buys for coins and enters.
// Each hint has its box on the screen and its spot on its control, and its tap does what the
// player's tap on that control does.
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
namespace side_tutorial_program {

using qm::testing::TempDir;

struct DeviceCase {
  const char* name;
  testing::Screen screen;
};
void PrintTo(const DeviceCase& c, std::ostream* os) {
  *os << c.name;
}

class SideTutorialRoadProgramTest : public ::testing::TestWithParam<DeviceCase> {
 protected:
  // A session of a home on this test's friends service, from a script of the source tree.
  testing::ProgramRun Play(const std::string& home, std::vector<std::string> options,
                           const std::string& script, const std::string& cwd = "") {
    std::vector<std::string> args = {
        "--home",     dir_.File(home), "--service", dir_.File("service"),
        "--log-echo", "off",           "--script",  std::string(QM_SOURCE_DIR) + "/" + script};
    args.insert(args.end(), options.begin(), options.end());
    if (cwd.empty()) return testing::PlayProgram(args, "");
    // Pictures land in the folder the program runs in: a process of its own runs there.
    args.insert(args.begin(), QM_PROGRAM);
    return testing::RunCommand(dir_, args, "", {}, cwd);
  }
  std::vector<std::string> Device() const { return {"--device", GetParam().screen.device}; }
  std::vector<std::string> SignedIn() const {
    return {"--device", GetParam().screen.device, "--account", "Bob"};
  }
  // Bob's first run, played by taps, then his first start signed in to the friends service.
  ::testing::AssertionResult PlayTheFirstRun() {
    // Its pictures in a folder of its own: tests that play it at the same time write the same
    // names.
    const std::string pictures = dir_.File("first_run_pictures");
    std::filesystem::create_directories(pictures);
    const testing::ProgramRun first =
        Play("bob", Device(), "tests/app/scripts/tutorial_hints_first_run.qms", pictures);
    if (first.exit_code != 0) return ::testing::AssertionFailure() << first.out << first.err;
    const testing::ProgramRun start = testing::PlayProgram(
        {"--home", dir_.File("bob"), "--service", dir_.File("service"), "--log-echo", "off",
         "--account", "Bob", "--device", GetParam().screen.device},
        "wait 3000\nquit\n");
    if (start.exit_code != 0) return ::testing::AssertionFailure() << start.out;
    return ::testing::AssertionSuccess();
  }
  // Bob's session of the scenario script, its pictures in their own folder.
  testing::ProgramRun PlayScenario(const std::string& script) {
    pictures_ = dir_.File("pictures");
    std::filesystem::create_directories(pictures_);
    return Play("bob", SignedIn(), "scripts/scenarios/" + script, pictures_);
  }
  void ExpectPictures(const std::string& out) const {
    for (std::size_t at = out.find("> png "); at != std::string::npos;
         at = out.find("> png ", at + 1)) {
      const std::string name = out.substr(at + 6, out.find('\n', at) - at - 6);
      EXPECT_TRUE(std::filesystem::exists(pictures_ + "/" + name)) << name;
    }
  }
  TempDir dir_;
  std::string pictures_;
};

TEST_P(SideTutorialRoadProgramTest, TheFirstCollectionsNoticeLeadsThroughItsCompile) {
  ASSERT_TRUE(PlayTheFirstRun());
  // Ann sends the collection's five items.
  const testing::ProgramRun gifts = Play("ann", {"--account", "Ann", "--skip-tutorial"},
                                         "scripts/scenarios/collection_tutorial_gifts.qms");
  ASSERT_EQ(gifts.exit_code, 0) << gifts.out;
  EXPECT_EQ(testing::Matches(gifts.out, std::regex("kithaven: gift [a-z_]+ sent to Bob")).size(),
            5u)
      << gifts.out;

  const testing::ProgramRun run = PlayScenario("collection_tutorial.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 14 of 14"), std::string::npos) << out;
  testing::CheckHints(out, GetParam().screen, 3);
  ExpectPictures(out);

  // The last gift completes the collection and its notice opens once; the compile takes each item
  // once and gives the final item once; the compiled notice follows it, not the house upgrade.
  const std::size_t accepted = out.find("kithaven: 5 gifts accepted");
  ASSERT_NE(accepted, std::string::npos) << out;
  EXPECT_EQ(
      testing::Matches(out.substr(accepted), std::regex("dialog opened collection_complete_dlg"))
          .size(),
      1u);
  const std::regex used(R"(item collection_home_return_[a-z_]+ 1 -> 0 \(collection_compile\))");
  EXPECT_EQ(testing::Matches(out, used).size(), 5u);
  const std::regex made(R"(item collection_home_return_gnome_final 0 -> 1 \(collection_compile\))");
  EXPECT_EQ(testing::Matches(out, made).size(), 1u);
  EXPECT_NE(out.find("dialog opened collection_compiled_notify_dlg"), std::string::npos);
  EXPECT_EQ(out.find("collection_upgrade_house_dlg"), std::string::npos);
}

TEST_P(SideTutorialRoadProgramTest, TheDoorKnobQuestLeadsToTheStationsHallAndItsCoinLock) {
  ASSERT_TRUE(PlayTheFirstRun());
  const testing::ProgramRun run = PlayScenario("quest_tutorial_hall.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 17 of 17"), std::string::npos) << out;
  testing::CheckHints(out, GetParam().screen, 5);
  ExpectPictures(out);
  // The hall is bought once, for its price, by the lock's hint.
  const std::vector<std::vector<std::string>> bought =
      testing::Matches(out, std::regex(R"(money ([0-9]+) -> ([0-9]+) \(spent_scene_unlock\))"));
  ASSERT_EQ(bought.size(), 1u) << out;
  EXPECT_EQ(std::stod(bought[0][1]) - std::stod(bought[0][2]), 1200);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SideTutorialRoadProgramTest,
    ::testing::Values(DeviceCase{"tablet", {"tablet:1024x768", "", "1024x768", 1024, 768}},
                      DeviceCase{"phone", {"smartphone:960x640", "", "480x320", 480, 320}}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

}  // namespace side_tutorial_program
}  // namespace qm::app
