// Every hint of a new player's first run, and of the friend's-town tutorial that follows on the
// first visit to a friend, played on the quillmarsh program on the screens the game ships for: a
// 4:3 and a 16:9 tablet, a phone and a wide phone with a notch's safe area. At each hint `show`
// gives the hint's text box, its lit spot and the control it names; the box stands inside the
// screen and the spot on that control.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
// Named for this file: the test programs build several files to a unit.
namespace tutorial_hints_program {

using qm::testing::TempDir;

// How far a lit spot may stand off the control it names.
constexpr double kSpotSlack = 4;
// How far a text box may reach past the screen's edge.
constexpr double kBoxSlack = 0.5;

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

// One hint as `show` listed it.
struct ShownHint {
  std::string stage;  // the cursor's line
  std::optional<Box> box;
  double spot_x = 0, spot_y = 0;
  std::string named;  // the control it names, with where it shows; "nothing" for none
  std::optional<Box> named_at;
};

std::optional<Box> BoxIn(const std::string& text) {
  static const std::regex kBox(R"((-?[0-9.e+-]+),(-?[0-9.e+-]+) ([0-9.e+-]+)x([0-9.e+-]+))");
  std::smatch m;
  if (!std::regex_search(text, m, kBox)) return std::nullopt;
  return Box{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

// The hints of a transcript, one for each `show` that found one open.
std::vector<ShownHint> HintsOf(const std::string& out) {
  std::vector<ShownHint> hints;
  std::istringstream lines(out);
  std::string line, cursor;
  std::optional<ShownHint> hint;
  auto flush = [&] {
    if (hint) hints.push_back(*hint);
    hint.reset();
  };
  while (std::getline(lines, line)) {
    if (line.rfind("> ", 0) == 0) flush();
    if (line.rfind("tutorial cursor ", 0) == 0) cursor = line;
    if (line.rfind("tutorial hint lights ", 0) == 0) {
      flush();
      hint = ShownHint{cursor + " / " + line, std::nullopt, 0, 0, "", std::nullopt};
    }
    if (!hint) continue;
    if (line.rfind("tutorial hint box ", 0) == 0) hint->box = BoxIn(line.substr(18));
    if (line.rfind("tutorial hint spot ", 0) == 0) {
      const std::string at = line.substr(19);
      const std::size_t comma = at.find(',');
      hint->spot_x = std::stod(at.substr(0, comma));
      hint->spot_y = std::stod(at.substr(comma + 1));
    }
    if (line.rfind("tutorial hint names ", 0) == 0) {
      hint->named = line.substr(20);
      const std::size_t at = hint->named.rfind(" at ");
      if (at != std::string::npos) hint->named_at = BoxIn(hint->named.substr(at + 4));
    }
  }
  flush();
  return hints;
}

struct ScreenCase {
  const char* name;
  const char* device;
  const char* safe_area;  // empty: the whole screen
  const char* logical;    // the logical screen, as the start line gives it
  double width, height;
  const char* script;     // in tests/app/scripts
  int hints;              // the hints the run shows
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

const char* const kWholeRun = "tutorial_hints_first_run.qms";
const char* const kPorchVisits = "tutorial_hints_porch_visits.qms";

class TutorialHintsProgramTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TutorialHintsProgramTest, EveryHintsBoxIsOnTheScreenAndItsSpotOnItsControl) {
  const ScreenCase& c = GetParam();
  TempDir dir;
  std::vector<std::string> command = {QM_PROGRAM,   "--home",   dir.File("home"),
                                      "--service",  dir.File("service"), "--log-echo",
                                      "off",        "--device", c.device,
                                      "--script",
                                      std::string(QM_SOURCE_DIR) +
                                          "/tests/app/scripts/" + c.script};
  if (*c.safe_area) command.insert(command.end(), {"--safe-area", c.safe_area});
  const testing::ProgramRun run = testing::RunCommand(dir, command, "");
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("script error"), std::string::npos) << run.out;
  ASSERT_NE(run.out.find(std::string("logical ") + c.logical + " "), std::string::npos)
      << run.out.substr(0, 300);

  const std::vector<ShownHint> hints = HintsOf(run.out);
  EXPECT_EQ(static_cast<int>(hints.size()), c.hints);
  for (const ShownHint& hint : hints) {
    SCOPED_TRACE(hint.stage);
    if (hint.box) {
      EXPECT_GE(hint.box->x, -kBoxSlack) << "the text box stands off the left edge";
      EXPECT_GE(hint.box->y, -kBoxSlack) << "the text box stands off the top";
      EXPECT_LE(hint.box->x + hint.box->w, c.width + kBoxSlack) << "the text box stands off the right edge";
      EXPECT_LE(hint.box->y + hint.box->h, c.height + kBoxSlack) << "the text box stands off the bottom";
    }
    ASSERT_TRUE(hint.named_at.has_value()) << "the hint names no control: " << hint.named;
    const Box& at = *hint.named_at;
    EXPECT_TRUE(hint.spot_x >= at.x - kSpotSlack && hint.spot_x <= at.x + at.w + kSpotSlack &&
                hint.spot_y >= at.y - kSpotSlack && hint.spot_y <= at.y + at.h + kSpotSlack)
        << "the spot " << hint.spot_x << "," << hint.spot_y << " is off " << hint.named;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TutorialHintsProgramTest,
    ::testing::Values(
        ScreenCase{"tablet_4_3", "tablet:1024x768", "", "1024x768", 1024, 768, kWholeRun, 24},
        ScreenCase{"tablet_16_9", "tablet:1366x768", "", "1366x768", 1366, 768, kWholeRun, 24},
        ScreenCase{"phone", "smartphone:960x640", "", "480x320", 480, 320, kWholeRun, 24},
        ScreenCase{"notched_wide_phone", "smartphone:2436x1125", "132,0,2172,1062", "692x320", 692,
                   320, kPorchVisits, 13}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace tutorial_hints_program
}  // namespace qm::app
