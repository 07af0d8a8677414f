// Two looks of a scene on the quillmarsh program: the ice mode, whose ice forms over the things to
// find after its start delay, stops under the pause, melts where the player holds a finger and
// never keeps a thing from being found; and the edge strips of the desktop store builds, which
// scroll the zoomed picture while the mouse pointer rests on them (but not in a corner, and not
// at night).
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

std::string PlayModes(const std::string& script, const std::vector<std::string>& extra = {}) {
  TempDir dir;
  std::vector<std::string> args = {"--home", dir.File("home"), "--log-echo", "off"};
  args.insert(args.end(), extra.begin(), extra.end());
  testing::ProgramRun run = testing::PlayQuillmarsh(args, script);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  return run.out;
}

// The transcript from the n-th `show` on (0: the first).
std::string FromShow(const std::string& out, int n) {
  std::size_t at = 0;
  for (int i = 0; i <= n; ++i) {
    at = out.find("\n> show\n", at);
    if (at == std::string::npos) return {};
    ++at;
  }
  return out.substr(at);
}

// The part of a transcript up to the next command after its start.
std::string UpToNextCommand(const std::string& part) {
  const std::size_t end = part.find("\n> ", 1);
  return end == std::string::npos ? part : part.substr(0, end);
}

// ---- ice

using Thing = testing::ShownThing;

// The things and decoys a `show` lists in view, with a point to tap.
std::vector<Thing> Things(const std::string& shown) {
  std::vector<Thing> out;
  for (const std::string& line : testing::TranscriptLines(shown)) {
    const std::optional<Thing> thing = testing::ReadShownThing(line);
    if (thing && thing->in_view && !thing->x.empty()) out.push_back(*thing);
  }
  return out;
}

const Thing* Named(const std::vector<Thing>& things, const std::string& id) {
  for (const Thing& t : things)
    if (t.id == id) return &t;
  return nullptr;
}

// The numbers of the ice layer's line of a `show`.
struct IceShown {
  int iced = -1, thawed = -1;
  bool paused = false;
};

IceShown IceOf(const std::string& shown) {
  static const std::regex line(
      R"(ice_layer "ice" .* iced=([0-9]+) thawed=([0-9]+) sprite=\S+( paused)?)");
  std::smatch m;
  IceShown ice;
  if (std::regex_search(shown, m, line)) {
    ice.iced = std::stoi(m[1]);
    ice.thawed = std::stoi(m[2]);
    ice.paused = m[3].matched;
  }
  return ice;
}

// Into the kitchen's scene with ice; past the start delay and the freeze points' durations.
constexpr const char* kEnterIce =
    "wait 1000\nscene KitchenLocation text ice\nwait 1000\nshow\nwait 8000\nshow\n";

TEST(SceneModesProgramTest, IceFormsAfterItsDelayAndThingsUnderItThawWhereTheFingerRests) {
  const std::string first = PlayModes(std::string(kEnterIce) + "quit\n");
  const std::string before_delay = UpToNextCommand(FromShow(first, 0));
  const std::string frozen = UpToNextCommand(FromShow(first, 1));
  EXPECT_EQ(IceOf(before_delay).iced, 0) << before_delay;
  EXPECT_GT(IceOf(frozen).iced, 0) << frozen;
  EXPECT_EQ(IceOf(frozen).thawed, 0) << frozen;
  // One thing that cannot be found yet and one that can, both under the ice.
  const std::vector<Thing> things = Things(frozen);
  const Thing* waiting = nullptr;
  const Thing* findable = nullptr;
  for (const Thing& t : things) {
    if (!t.under_ice) continue;
    if (t.state == "inactive" && !waiting) waiting = &t;
    if (t.state == "active" && !findable) findable = &t;
  }
  ASSERT_NE(waiting, nullptr) << frozen;
  ASSERT_NE(findable, nullptr) << frozen;

  // A finger held on the waiting thing melts the ice over it (the tap it ends in is a miss); a
  // tap on the findable one finds it through the ice.
  const std::string out = PlayModes(
      std::string(kEnterIce) + "drag " + waiting->x + " " + waiting->y + " " + waiting->x + " " +
      waiting->y + " 3000\nwait 2000\nshow\ntap " + findable->x + " " + findable->y +
      "\nwait 300\nshow\ntap ho_bottom_panel.pause_btn\nwait 500\nshow\nquit\n");
  const std::string thawed = UpToNextCommand(FromShow(out, 2));
  const std::vector<Thing> after = Things(thawed);
  const Thing* melted = Named(after, waiting->id);
  ASSERT_NE(melted, nullptr) << thawed;
  EXPECT_FALSE(melted->under_ice) << thawed;
  EXPECT_GT(IceOf(thawed).thawed, 0) << thawed;
  EXPECT_NE(thawed.find("found 0 of"), std::string::npos) << thawed;
  const std::string found = UpToNextCommand(FromShow(out, 3));
  EXPECT_NE(found.find("found 1 of"), std::string::npos) << found;
  EXPECT_TRUE(std::regex_search(
      found, std::regex("\n  find " + findable->id + R"( \(\w+\) \S+ (moving|found))")))
      << found;
  // The pause stops the ice with the clock.
  EXPECT_FALSE(IceOf(found).paused) << found;
  EXPECT_TRUE(IceOf(UpToNextCommand(FromShow(out, 4))).paused) << out;
}

// ---- edge scrolling

// The picture point at the centre of the zoom view, from a `show`.
double CentreX(const std::string& shown) {
  static const std::regex line(R"(zoom_view "zoom_container" .* centre=(-?[0-9.]+),(-?[0-9.]+))");
  std::smatch m;
  return std::regex_search(shown, m, line) ? std::stod(m[1]) : -1;
}

// Into the kitchen by day, the picture zoomed in so that it can scroll both ways.
constexpr const char* kEnterZoomed =
    "wait 1000\nscene KitchenLocation text\nwait 3000\npinch 512 327 3 400\nwait 500\nshow\n";

TEST(SceneModesProgramTest, OnTheMacStoreBuildThePointerAtAnEdgeScrollsThePicture) {
  const std::string out = PlayModes(std::string(kEnterZoomed) +
                                        "hover 1019 300\nwait 1000\nshow\n"  // the right strip
                                        "hover 5 5\nwait 1000\nshow\n"       // the top left corner
                                        "hover 5 300\nwait 500\nshow\n"      // the left strip
                                        "hover 512 300\nwait 500\nshow\nquit\n",
                                    {"--store", "mac"});
  const double zoomed = CentreX(FromShow(out, 0));
  const double right = CentreX(FromShow(out, 1));
  const double corner = CentreX(FromShow(out, 2));
  const double left = CentreX(FromShow(out, 3));
  const double off = CentreX(FromShow(out, 4));
  EXPECT_NE(UpToNextCommand(FromShow(out, 0)).find("button \"right_btn\" (1014,10 10x748)"),
            std::string::npos)
      << out;
  EXPECT_GT(right, zoomed) << out;
  EXPECT_NE(UpToNextCommand(FromShow(out, 1)).find(" scrolling right "), std::string::npos);
  EXPECT_EQ(corner, right) << out;
  EXPECT_LT(left, corner) << out;
  EXPECT_EQ(off, left) << out;
}

struct NoStrips {
  const char* name;
  const char* look;
  const char* store;
};
void PrintTo(const NoStrips& c, std::ostream* os) {
  *os << c.name;
}

const NoStrips kNoStrips[] = {
    {"a_store_of_the_devices", "text", "apple"},
    {"night_on_the_mac_store", "text night", "mac"},
};

class SceneNoStripsProgramTest : public ::testing::TestWithParam<NoStrips> {};

TEST_P(SceneNoStripsProgramTest, ThePointerAtAnEdgeScrollsNothing) {
  const std::string out = PlayModes(
      std::string("wait 1000\nscene KitchenLocation ") + GetParam().look +
          "\nwait 3000\npinch 512 327 3 400\nwait 500\nshow\nhover 1019 300\nwait 1000\nshow\n"
          "quit\n",
      {"--store", GetParam().store});
  EXPECT_EQ(out.find("scrolling_controls \"scrolling_controls\""), std::string::npos) << out;
  EXPECT_EQ(CentreX(FromShow(out, 0)), CentreX(FromShow(out, 1))) << out;
  EXPECT_EQ(out.find(" scrolling right "), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Builds, SceneNoStripsProgramTest, ::testing::ValuesIn(kNoStrips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::app
