// Every hint of a new player's first run, and of the friend's-town tutorial that follows on the
// first visit to a friend, played on the quillmarsh program on the screens the game ships for: a
// 4:3 and a 16:9 tablet, a phone and a wide phone with a notch's safe area. At each hint `show`
// gives the hint's text box, its lit spot, the control it names and what a tap at the spot reaches
// once the hint has gone; the box stands inside the screen and the spot on that control, inside
// the safe area and under no panel or dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game_play.h"
#include "hint_check.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
// Named for this file: the test programs build several files to a unit.
namespace tutorial_hints_program {

using qm::testing::TempDir;
using testing::CheckHints;
using testing::Screen;

// One session of a home, on a screen, with its script (in tests/app/scripts) and the hints it
// shows.
struct Session {
  const char* home;
  Screen screen;
  const char* script;
  int hints;
};

struct ScreenCase {
  const char* name;
  std::vector<Session> sessions;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

const Screen kTablet{"tablet:1024x768", "", "1024x768", 1024, 768};
const Screen kWideTablet{"tablet:1366x768", "", "1366x768", 1366, 768};
const Screen kPhone{"smartphone:960x640", "", "480x320", 480, 320};
const Screen kNotchedPhone{"smartphone:2436x1125", "132,0,2172,1062", "692x320", 692, 320};

const char* const kWholeRun = "tutorial_hints_first_run.qms";
const char* const kFriendTown = "tutorial_hints_friend_town.qms";
constexpr int kWholeRunHints = 25;
constexpr int kFriendTownHints = 9;

class TutorialHintsProgramTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TutorialHintsProgramTest, EveryHintsBoxIsOnTheScreenAndItsSpotOnItsControl) {
  TempDir dir;
  for (const Session& session : GetParam().sessions) {
    SCOPED_TRACE(std::string(session.script) + " on " + session.screen.device);
    if (std::string_view(session.script) == kFriendTown) {
      // Ann joins the friends service past the tutorial, and her game keeps her town there.
      const testing::ProgramRun ann =
          testing::PlayQuillmarsh({"--home", dir.File("ann"), "--service", dir.File("service"),
                                   "--account", "Ann", "--skip-tutorial", "--log-echo", "off"},
                                  "wait 3000\nquit\n");
      ASSERT_EQ(ann.exit_code, 0) << ann.out;
    }
    std::vector<std::string> command = {
        QM_PROGRAM,
        "--home",
        dir.File(session.home),
        "--service",
        dir.File("service"),
        "--log-echo",
        "off",
        "--device",
        session.screen.device,
        "--script",
        std::string(QM_SOURCE_DIR) + "/tests/app/scripts/" + session.script};
    if (*session.screen.safe_area)
      command.insert(command.end(), {"--safe-area", session.screen.safe_area});
    // The pictures of its hints go into the folder the game runs in.
    const std::string pictures = dir.File(std::string("pictures-") + session.home);
    std::filesystem::create_directories(pictures);
    const testing::ProgramRun run = testing::RunCommand(dir, command, "", {}, pictures);
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("script error"), std::string::npos) << run.out;
    ASSERT_NE(run.out.find(std::string("logical ") + session.screen.logical + " "),
              std::string::npos)
        << run.out.substr(0, 300);
    const testing::HintFigures figures = CheckHints(run.out, session.screen, session.hints);
    std::cout << "hint check " << session.script << " on " << session.screen.device << ": "
              << figures.spots << " lit spots, " << figures.inside_safe_area
              << " inside the safe area, " << figures.under_no_panel << " under no panel\n";
    for (std::size_t at = run.out.find("> png "); at != std::string::npos;
         at = run.out.find("> png ", at + 1)) {
      const std::string name = run.out.substr(at + 6, run.out.find('\n', at) - at - 6);
      EXPECT_TRUE(std::filesystem::exists(pictures + "/" + name)) << name;
    }
    if (std::string_view(session.script) == kFriendTown) {
      // While the town turns to the house, the lock takes a tap on the house.
      const std::string zooming =
          testing::Between(run.out, "tap-at railway_station_cnt.house_big_btn", "wait 1000");
      EXPECT_EQ(zooming.find("dialog opened house_dlg"), std::string::npos) << zooming;
      EXPECT_NE(zooming.find("lands on button \"touch_lock\""), std::string::npos) << zooming;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TutorialHintsProgramTest,
    ::testing::Values(ScreenCase{"tablet_4_3",
                                 {{"bob", kTablet, kWholeRun, kWholeRunHints},
                                  {"bob", kTablet, kFriendTown, kFriendTownHints}}},
                      ScreenCase{"tablet_16_9",
                                 {{"bob", kWideTablet, kWholeRun, kWholeRunHints},
                                  {"bob", kWideTablet, kFriendTown, kFriendTownHints}}},
                      ScreenCase{"phone",
                                 {{"bob", kPhone, kWholeRun, kWholeRunHints},
                                  {"bob", kPhone, kFriendTown, kFriendTownHints}}},
                      ScreenCase{"notched_wide_phone",
                                 {{"bob", kNotchedPhone, kWholeRun, kWholeRunHints},
                                  {"bob", kNotchedPhone, kFriendTown, kFriendTownHints}}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace tutorial_hints_program
}  // namespace qm::app
