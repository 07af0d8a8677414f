// The side tutorials on the quillmarsh program, each replayed from its script beside this file on
// the home of a player past the first run: a seasonal event's scene inside its event, the wheel of
// fortune at its level with its scripted spin, the name change through the friends panel and the
// totems' tutorial once the first totem stands; and a super user's prompt to skip the tutorial on
// a new home, answered yes and no on the four devices a player plays on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/value.h"
#include "engine/files.h"
#include "game_play.h"
#include "hint_check.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
// Named for this file: the test programs build several files to a unit.
namespace tutorial_program {

using qm::testing::TempDir;

struct SideTutorialCase {
  const char* name;
  const char* script;  // in tests/app/scripts
  int level;
  double experience;
  std::vector<const char*> finished;  // side tutorials behind the player
  const char* clock;                  // empty: the default
  std::vector<const char*> mastered;  // scenes at mastery level 3
};
void PrintTo(const SideTutorialCase& c, std::ostream* os) {
  *os << c.name;
}

// The railway station's scenes: its house's badge reaches the totem's first level.
const std::vector<const char*> kStation = {"PlatformLocation", "StationCafeLocation",
                                           "RailDepotLocation", "RailwayStationLocation"};

// A session of the case's script on a home past the first run, on the device of `device`
// (the runner's options; none: the default tablet).
testing::ProgramRun PlaySideTutorial(const SideTutorialCase& c,
                                     const std::vector<std::string>& device = {}) {
  std::string error;
  const std::string save = testing::FirstSessionSave(
      [&c](const TableRef& root) {
        root->Set("__skip_tutorial", false);
        root->Set("__tutorial_is_completed", true);
        TableRef experience = root->Get("experience").AsTable();
        experience->Set("__level", c.level);
        experience->Set("__value", c.experience);
        TableRef tutorial = root->Get("tutorial").AsTable();
        tutorial->Set("stage", 24);
        tutorial->Set("is_active", false);
        for (const char* flag : c.finished) tutorial->Set(flag, true);
        const TableRef scenes = root->Get("ho_scenes").AsTable();
        for (const char* scene : c.mastered) {
          if (!scenes->Get(scene).IsTable()) scenes->Set(scene, Table::New());
          scenes->Get(scene).AsTable()->Set("mastering_level", 3);
        }
      },
      error);
  EXPECT_FALSE(save.empty()) << error;
  TempDir dir;
  testing::WriteHomeSave(dir, "home", save);
  std::vector<std::string> command = {
      "--hold-daily-award",
      "--home",
      dir.File("home"),
      "--service",
      dir.File("service"),
      "--log-echo",
      "off",
      "--script",
      std::string(QM_SOURCE_DIR) + "/tests/app/scripts/" + c.script};
  if (*c.clock) command.insert(command.end(), {"--clock", c.clock});
  command.insert(command.end(), device.begin(), device.end());
  return testing::PlayProgram(command, "");
}

const SideTutorialCase kNameChange{"name_change", "tutorial_name_change.qms", 3, 212, {}, "", {}};

class SideTutorialProgramTest : public ::testing::TestWithParam<SideTutorialCase> {};

TEST_P(SideTutorialProgramTest, ItsScriptHoldsEveryExpectation) {
  const testing::ProgramRun run = PlaySideTutorial(GetParam());
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("script error"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SideTutorialProgramTest,
    ::testing::Values(
        SideTutorialCase{"event_scene",
                         "tutorial_event_scene.qms",
                         10,
                         2928,
                         {"change_user_name_tutorial_finished"},
                         "2015-05-20T12:00:00",
                         {}},
        SideTutorialCase{
            "wheel", "tutorial_wheel.qms", 7, 1340, {"change_user_name_tutorial_finished"}, "", {}},
        kNameChange, SideTutorialCase{"totem", "tutorial_totem.qms", 3, 212, {}, "", kStation}),
    [](const ::testing::TestParamInfo<SideTutorialCase>& info) {
      return std::string(info.param.name);
    });

// The name-change tutorial's two hints on the four screens the game ships for: the first lights a
// spot in the middle of the tablet's or the phone's layout, the second the friends button; each
// box stands on the screen and each spot inside the safe area, on its control where it names one.
struct HintScreen {
  const char* name;
  testing::Screen screen;
};
void PrintTo(const HintScreen& c, std::ostream* os) {
  *os << c.name;
}

class NameChangeHintsProgramTest : public ::testing::TestWithParam<HintScreen> {};

TEST_P(NameChangeHintsProgramTest, EachHintsBoxIsOnTheScreenAndItsSpotInsideTheSafeArea) {
  const testing::Screen& screen = GetParam().screen;
  std::vector<std::string> device = {"--device", screen.device};
  if (*screen.safe_area) device.insert(device.end(), {"--safe-area", screen.safe_area});
  const testing::ProgramRun run = PlaySideTutorial(kNameChange, device);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::vector<testing::ShownHint> hints = testing::HintsOf(run.out);
  ASSERT_EQ(hints.size(), 2u) << run.out;
  const std::optional<testing::Box> safe = testing::SafeAreaOf(run.out);
  ASSERT_TRUE(safe.has_value()) << run.out.substr(0, 300);
  for (const testing::ShownHint& hint : hints) {
    SCOPED_TRACE(hint.stage);
    EXPECT_TRUE(hint.spot_x >= safe->x && hint.spot_x <= safe->x + safe->w &&
                hint.spot_y >= safe->y && hint.spot_y <= safe->y + safe->h)
        << "the spot " << hint.spot_x << "," << hint.spot_y << " lies outside the safe area";
    ASSERT_TRUE(hint.box.has_value()) << "the hint shows its text box";
    EXPECT_TRUE(hint.box->x >= -testing::kBoxSlack && hint.box->y >= -testing::kBoxSlack &&
                hint.box->x + hint.box->w <= screen.width + testing::kBoxSlack &&
                hint.box->y + hint.box->h <= screen.height + testing::kBoxSlack)
        << "the box " << hint.box->x << "," << hint.box->y << " " << hint.box->w << "x"
        << hint.box->h << " runs off the screen";
    if (!hint.named_at) continue;
    const testing::Box& at = *hint.named_at;
    EXPECT_TRUE(hint.spot_x >= at.x && hint.spot_x <= at.x + at.w && hint.spot_y >= at.y &&
                hint.spot_y <= at.y + at.h)
        << "the spot " << hint.spot_x << "," << hint.spot_y << " is off " << hint.named;
  }
  // The first hint stands in the middle of the layout it is made for.
  const bool phone = std::string_view(screen.device).starts_with("smartphone");
  EXPECT_EQ(hints[0].spot_x, phone ? 240 : 512);
  EXPECT_EQ(hints[0].spot_y, phone ? 160 : 384);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NameChangeHintsProgramTest,
    ::testing::Values(HintScreen{"tablet", {"tablet:1024x768", "", "1024x768", 1024, 768}},
                      HintScreen{"wide_tablet", {"tablet:1366x768", "", "1366x768", 1366, 768}},
                      HintScreen{"phone", {"smartphone:960x640", "", "480x320", 480, 320}},
                      HintScreen{"notched_phone",
                                 {"smartphone:2436x1125", "132,0,2172,1104", "692x320", 692, 320}}),
    [](const ::testing::TestParamInfo<HintScreen>& info) { return std::string(info.param.name); });

// A new home of a super user: a tester's account on the friends service, under the shipped
// balance, which allows the support mode.
struct SkipPromptCase {
  const char* name;
  const char* script;
};
void PrintTo(const SkipPromptCase& c, std::ostream* os) {
  *os << c.name;
}

// Each answer on each of the four devices a player plays on.
class SkipPromptProgramTest
    : public ::testing::TestWithParam<std::tuple<SkipPromptCase, testing::PlayerDevice>> {};

TEST_P(SkipPromptProgramTest, ItsScriptHoldsEveryExpectation) {
  const auto& [answer, device] = GetParam();
  TempDir dir;
  const std::string home = dir.File("home");
  const testing::ProgramRun first = testing::PlayQuillmarsh(
      {"--home", home, "--service", dir.File("service"), "--log-echo", "off"}, "wait 3000\nquit\n");
  ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
  for (const char* save : {"user.tbl", "user.tbl.crc", "user.tbl.bak", "user.tbl.bak.crc"})
    std::filesystem::remove(dir.File(std::string("home/data/") + save));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dir.File("service/kithaven.db").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "UPDATE accounts SET tester = 1", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  std::vector<std::string> command = {
      "--hold-daily-award",
      "--home",
      home,
      "--service",
      dir.File("service"),
      "--log-echo",
      "off",
      "--script",
      std::string(QM_SOURCE_DIR) + "/tests/app/scripts/" + answer.script};
  const std::vector<std::string> on_device = device.Args();
  command.insert(command.end(), on_device.begin(), on_device.end());
  const testing::ProgramRun run = testing::PlayProgram(command, "");
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SkipPromptProgramTest,
    ::testing::Combine(::testing::Values(SkipPromptCase{"yes", "tutorial_skip_yes.qms"},
                                         SkipPromptCase{"no", "tutorial_skip_no.qms"}),
                       ::testing::ValuesIn(testing::kPlayerDevices)),
    [](const ::testing::TestParamInfo<std::tuple<SkipPromptCase, testing::PlayerDevice>>& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace tutorial_program
}  // namespace qm::app
