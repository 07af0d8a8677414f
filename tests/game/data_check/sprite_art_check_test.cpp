// Every sprite and animation the resource lists name has its picture from the art tool: the
// shipped lists against the build's art folder, and a small installation whose one picture is
// missing, damaged, too small, squashed wherever a layout shows it or, for an animation, no strip
// of its frames, which the check names by its list and id.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/picture.h"
#include "game/data_check/data_check.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing::data_check {
namespace {

constexpr const char* kList = "assets/data/res/test.res";

// A picture's bytes, or none for a sprite without one; the other id of the list has a picture of
// its size.
struct ArtCase {
  const char* name;
  int width;  // of the picture written; 0 for no picture
  int height;
  const char* bytes;     // written in place of a picture when not null
  const char* expected;  // the start of the break's text; empty for none
  // The rectangles ("W, H") a layout shows the sprite in, as a widget's sprite and as a
  // button's; none for a sprite no layout shows.
  std::vector<const char*> shown = {};
  // The id the picture is of: the sprite a_spr (4 x 3) or the animation b_ani (two frames of
  // 4 x 3).
  const char* id = "a_spr";
};

void PrintTo(const ArtCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<Break> BreaksOf(const ArtCase& c) {
  TempDir root;
  InstallShippedFiles(root.path());
  root.Write(kList,
             "resources = {\n  sprites = {\n    a_spr = { w = 4, h = 3 },\n"
             "    nill_spr = { 0, 0 },\n  },\n  animations = {\n"
             "    b_ani = { w = 4, h = 3, frames = 2, duration = 500 },\n  },\n}\n");
  const std::string art = (root.path() / "art").string();
  auto picture = [&root](const std::string& id, int w, int h) {
    root.Write("art/" + id + ".png", *engine::Picture(w, h).EncodePng());
  };
  picture("nill_spr", 1, 1);
  if (!c.shown.empty()) {
    std::string layout = "test_desc = {\n";
    for (std::size_t i = 0; i < c.shown.size(); ++i)
      layout += "  widget_" + std::to_string(i) + " = { rect = { 0, 0, " + c.shown[i] + " }, " +
                (i % 2 ? "sprites = { \"a_spr\", \"a_spr\" }" : "sprite = \"a_spr\"") + " },\n";
    root.Write("assets/data/scripts/desc/test_desc.tbl", layout + "}\n");
  }
  for (const auto& [id, w, h] : {std::tuple{"a_spr", 4, 3}, std::tuple{"b_ani", 8, 3}}) {
    if (std::string(id) != c.id)
      picture(id, w, h);
    else if (c.bytes)
      root.Write("art/" + std::string(id) + ".png", c.bytes);
    else if (c.width > 0)
      picture(id, c.width, c.height);
  }
  std::vector<Break> breaks;
  for (const Break& b : CheckInstallation(root.path().string(), {SpriteArtCheck(art)}))
    if (b.file == kList) breaks.push_back(b);
  return breaks;
}

class SpriteArtCheckTest : public ::testing::TestWithParam<ArtCase> {};

TEST_P(SpriteArtCheckTest, NamesTheSpriteWhosePictureCannotServe) {
  const ArtCase& c = GetParam();
  const std::vector<Break> breaks = BreaksOf(c);
  if (std::string(c.expected).empty()) {
    EXPECT_TRUE(breaks.empty()) << breaks.front().id << ": " << breaks.front().what;
    return;
  }
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_EQ(breaks[0].id, c.id);
  EXPECT_EQ(breaks[0].what.rfind(c.expected, 0), 0u) << breaks[0].what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteArtCheckTest,
    ::testing::Values(
        ArtCase{"ThePictureOfTheSpritesSize", 4, 3, nullptr, ""},
        ArtCase{"ALargerPicture", 8, 6, nullptr, ""},
        ArtCase{"NoPicture", 0, 0, nullptr, "a sprite without a picture"},
        ArtCase{"NotAPng", 0, 0, "GIF89a, not the picture it should be", "a damaged picture"},
        ArtCase{"ACutPng", 0, 0, "\x89PNG\r\n", "a damaged picture"},
        ArtCase{"OneColumnNarrower", 3, 3, nullptr, "a picture of 3x3"},
        ArtCase{"OneRowShorter", 4, 2, nullptr, "a picture of 4x2"},
        // the picture's shape against the rectangles the layouts show it in
        ArtCase{"ShownInItsShape", 4, 3, nullptr, "", {"40, 30"}},
        ArtCase{"AQuarterWiderThanItsUse", 5, 4, nullptr, "", {"30, 30"}},
        ArtCase{"MoreThanAQuarterWider", 5, 4, nullptr, "a picture of 5x4, squashed", {"29, 30"}},
        ArtCase{"AFifthNarrowerThanItsUse", 8, 10, nullptr, "", {"30, 30"}},
        ArtCase{
            "MoreThanAFifthNarrower", 8, 10, nullptr, "a picture of 8x10, squashed", {"31, 30"}},
        ArtCase{"SquashedInItsOnlyUse", 4, 3, nullptr, "a picture of 4x3, squashed", {"196, 52"}},
        ArtCase{"SquashedInEveryUse",
                4,
                3,
                nullptr,
                "a picture of 4x3, squashed",
                {"196, 52", "20, 40"}},
        ArtCase{"OneUseInItsShape", 4, 3, nullptr, "", {"196, 52", "80, 60"}},
        ArtCase{"ALargerPictureOfItsUse", 196, 52, nullptr, "", {"98, 26"}},
        // an animation's strip: its frames side by side, each at least its size
        ArtCase{"AStripOfItsFrames", 8, 3, nullptr, "", {}, "b_ani"},
        ArtCase{"AStripOfLargerFrames", 16, 6, nullptr, "", {}, "b_ani"},
        ArtCase{"AnAnimationWithoutAPicture",
                0,
                0,
                nullptr,
                "an animation without a picture",
                {},
                "b_ani"},
        ArtCase{"ADamagedStrip",
                0,
                0,
                "GIF89a, not the picture it should be",
                "a damaged picture",
                {},
                "b_ani"},
        ArtCase{"OneFrameOfAnAnimation",
                4,
                3,
                nullptr,
                "a picture of 4x3, not a strip of 2 frames of 4x3",
                {},
                "b_ani"},
        ArtCase{
            "AStripOneColumnShort", 7, 3, nullptr, "a picture of 7x3, not a strip", {}, "b_ani"},
        ArtCase{
            "AStripOfNarrowerFrames", 6, 3, nullptr, "a picture of 6x3, not a strip", {}, "b_ani"},
        ArtCase{"AStripOneRowShort", 8, 2, nullptr, "a picture of 8x2, not a strip", {}, "b_ani"}),
    ByName());

}  // namespace
}  // namespace qm::testing::data_check
