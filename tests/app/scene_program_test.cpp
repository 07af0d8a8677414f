// A hidden-object scene played on the quillmarsh program as a tester plays it: from the start
// into a location's scene with the runner's `scene` command, `show` for the things to find and
// their places, taps on them one by one, taps beside them counted as misses, the misclick penalty
// after the counted misses, and the end of the visit; by day, at night and in difference mode.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game_play.h"
#include "program_run.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

using Thing = testing::ShownThing;

// What the last `show` of a transcript tells of the scene: its clock line and its things to find.
struct SceneShown {
  std::vector<std::string> status;  // every "scene time ..." line, in order
  std::vector<Thing> finds;         // of the last `show`
};

SceneShown ReadScene(const std::string& transcript) {
  SceneShown shown;
  for (const std::string& line : testing::TranscriptLines(transcript)) {
    if (line.rfind("scene time ", 0) == 0) {
      shown.status.push_back(line);
      shown.finds.clear();
    } else if (std::optional<Thing> thing = testing::ReadShownThing(line); thing && !thing->decoy) {
      shown.finds.push_back(*thing);
    }
  }
  return shown;
}

struct Look {
  const char* name;
  const char* words;  // of the `scene` command after the location
  const char* shown;  // how `show` names the look
};
void PrintTo(const Look& c, std::ostream* os) {
  *os << c.name;
}

const Look kLooks[] = {
    {"day", "text", "regime text modes none"},
    {"night", "text night", "regime text modes night"},
    {"differences", "text diff", "regime diff counter modes diff"},
};

class SceneProgramTest : public ::testing::TestWithParam<Look> {
 protected:
  // Plays the script from the start of the game, each time on a fresh home: the game draws the
  // same visit for the same script.
  std::string Play(const std::string& script) {
    TempDir dir;
    testing::ProgramRun run =
        testing::PlayQuillmarsh({"--home", dir.File("home"), "--log-echo", "off"}, script);
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    return run.out;
  }
};

// Bare ground of the picture, in either picture of the difference mode.
constexpr const char* kMiss = "tap 8 600\n";

TEST_P(SceneProgramTest, ThingsAreFoundOneByOneMissesArePenalisedAndTheVisitEnds) {
  const std::string enter =
      std::string("wait 4000\nscene KitchenLocation ") + GetParam().words + "\nwait 3000\n";
  // One miss is counted; four quick ones start the penalty, which lifts after its seconds.
  const std::string misses =
      std::string(kMiss) + "show\n" + kMiss + kMiss + kMiss + "show\n" + "wait 2500\nshow\n";
  std::string finds;
  std::string out;
  SceneShown scene;
  for (int round = 0; round < 6; ++round) {
    out = Play(enter + misses + finds + "show\nquit\n");
    scene = ReadScene(out);
    ASSERT_GE(scene.status.size(), 4u) << out;
    if (scene.status.back().find(", complete") != std::string::npos) break;
    // Tap every thing that can be found now, letting each fly to the list; when the view shows
    // none of them, drag the picture towards the first (the pictures show the art's middle).
    int tapped = 0;
    const Thing* hidden = nullptr;
    for (const Thing& thing : scene.finds) {
      if (thing.state != "active" || thing.x.empty()) continue;
      if (!thing.in_view) {
        if (!hidden) hidden = &thing;
        continue;
      }
      finds += "tap " + thing.x + " " + thing.y + "\nwait 200\n";
      ++tapped;
    }
    if (tapped == 0) {
      ASSERT_NE(hidden, nullptr) << "nothing left to tap in\n" << out;
      // Out of view on the right of the left picture or of the right one: the art moves left.
      const bool to_the_right = std::stod(hidden->x) > 512;
      finds += to_the_right ? "drag 1000 384 600 384 400\n" : "drag 600 384 1000 384 400\n";
    }
    finds += "wait 2500\n";
  }
  EXPECT_NE(out.find("scene KitchenLocation " + std::string(GetParam().shown) + " (new visit)"),
            std::string::npos)
      << out;
  EXPECT_NE(scene.status[0].find("found 0 of "), std::string::npos) << scene.status[0];
  EXPECT_NE(scene.status[0].find("misses in run 1"), std::string::npos) << scene.status[0];
  EXPECT_NE(scene.status[1].find("penalty running"), std::string::npos) << scene.status[1];
  EXPECT_EQ(scene.status[2].find("penalty running"), std::string::npos) << scene.status[2];
  // The visit ends complete with every thing found, each tap on one a find.
  const std::string& last = scene.status.back();
  EXPECT_NE(last.find(", complete"), std::string::npos) << out;
  static const std::regex counted("found ([0-9]+) of ([0-9]+), misses in run 0");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(last, m, counted)) << last;
  EXPECT_EQ(m[1], m[2]);
  for (const Thing& thing : scene.finds) EXPECT_EQ(thing.state, "deleted") << thing.id;
}

INSTANTIATE_TEST_SUITE_P(Looks, SceneProgramTest, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return qm::testing::NameOf(info.param.name); });

}  // namespace
}  // namespace qm::app
