// The picture view with art: a sprite is painted from its picture in the art folder, scaled into
// its box, an animation from the cell of its current frame in its strip of frames; the tester's
// overlay lays the box's border and id over it; a sprite whose picture is missing or damaged is
// its box and id as without art, said once in the log, and a picture read once serves every
// later drawing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/picture.h"
#include "engine/picture_view.h"
#include "engine/sprite_art.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

constexpr Color kGreen = MakeColor(0, 200, 0);

class SpriteArtTest : public qm::testing::RunTest {
 protected:
  SpriteArtTest() {
    root_->SetRect(0, 0, 100, 100);
    Picture green(10, 10);
    green.Fill(kGreen);
    dir_.Write("art/tree_spr.png", *green.EncodePng());
    dir_.Write("art/broken_spr.png", "\x89PNG\r\n\x1a\n and then nothing a PNG holds");
    SetSpriteArtFolder(dir_.File("art"));
    ClearLogRecord();
  }
  void Put(const std::string& sprite, const Rect& r) {
    auto image = Make<Image>(sprite, sprite);
    image->SetRect(r);
    root_->Attach(std::move(image));
  }
  Picture Draw(SpriteLegend* legend = nullptr) const {
    Picture p(100, 100);
    DrawTree(*root_, p, Rect{0, 0, 100, 100}, legend);
    return p;
  }
  // The art's log lines.
  static std::vector<LogLine> ArtLines() {
    std::vector<LogLine> lines;
    for (const LogLine& l : LogRecord())
      if (l.text.starts_with("[art]")) lines.push_back(l);
    return lines;
  }

  qm::testing::TempDir dir_;
  WidgetRef root_ = Make<Widget>("root");
};

TEST_F(SpriteArtTest, ASpriteWithAPictureIsPaintedFromItScaledIntoItsBox) {
  Put("tree_spr", {20, 20, 60, 40});
  const Picture p = Draw();
  EXPECT_EQ(p.Pixel(50, 40), kGreen);
  EXPECT_EQ(p.Pixel(21, 21), kGreen);  // the picture fills the box to its corners
  EXPECT_EQ(p.Pixel(78, 58), kGreen);
  EXPECT_EQ(AlphaOf(p.Pixel(50, 65)), 0);  // and nothing beyond it
  EXPECT_EQ(AlphaOf(p.Pixel(85, 40)), 0);
  EXPECT_TRUE(MissingSpriteArt().empty());
}

TEST_F(SpriteArtTest, TheOverlayLaysTheBoxBorderAndIdOverThePicture) {
  Put("tree_spr", {0, 0, 30, 20});  // too small for its id: a number the legend names
  SetSpriteOverlay(SpriteOverlay::Ids);
  SpriteLegend legend;
  const Picture p = Draw(&legend);
  EXPECT_NE(p.Pixel(0, 10), kGreen);   // the border
  EXPECT_EQ(p.Pixel(28, 18), kGreen);  // the picture inside
  EXPECT_TRUE(legend.Names("tree_spr"));
  SetSpriteOverlay(SpriteOverlay::None);
  SpriteLegend none;
  EXPECT_EQ(Draw(&none).Pixel(0, 10), kGreen);
  EXPECT_FALSE(none.Names("tree_spr"));
}

struct FallbackCase {
  const char* name;
  const char* sprite;
  bool warned;  // a damaged file is a warning; a missing one a plain notice
};

void PrintTo(const FallbackCase& c, std::ostream* os) {
  *os << c.name;
}

class SpriteArtFallbackTest : public SpriteArtTest,
                              public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(SpriteArtFallbackTest, IsTheBoxAndIdSaidOnceInTheLog) {
  const FallbackCase& c = GetParam();
  Put(c.sprite, {10, 10, 80, 80});
  const Picture first = Draw();
  const Picture second = Draw();
  const std::vector<LogLine> lines = ArtLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find(c.sprite), std::string::npos) << lines[0].text;
  EXPECT_EQ(lines[0].level != LogLevel::Info, c.warned) << lines[0].text;
  EXPECT_EQ(MissingSpriteArt(), std::vector<std::string>{c.sprite});
  SetSpriteArtFolder("");  // the box exactly as drawn without any art
  const Picture boxes = Draw();
  for (const Picture* p : {&first, &second})
    for (int at : {12, 30, 50, 70}) EXPECT_EQ(p->Pixel(at, at), boxes.Pixel(at, at)) << at;
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteArtFallbackTest,
                         ::testing::Values(FallbackCase{"MissingPicture", "bush_spr", false},
                                           FallbackCase{"DamagedPicture", "broken_spr", true},
                                           FallbackCase{"IdNoFileName", "../tree_spr", false}),
                         qm::testing::ByName());

// An animation's frame: the strip holds red, green and blue frames side by side; a picture of one
// frame serves every frame.
struct FrameCase {
  const char* name;
  const char* animation;
  int frame;
  Color expected;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << c.name;
}

class AnimationFrameTest : public SpriteArtTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(AnimationFrameTest, PaintsTheCellOfTheCurrentFrameIntoTheWholeBox) {
  const FrameCase& c = GetParam();
  Picture strip(30, 10);
  const Color colors[] = {MakeColor(200, 0, 0), kGreen, MakeColor(0, 0, 200)};
  for (int i = 0; i < 3; ++i) {
    Picture cell(10, 10);
    cell.Fill(colors[i]);
    strip.Draw(cell, Rect{10.0 * i, 0, 10, 10});
  }
  dir_.Write("art/lamp_ani.png", *strip.EncodePng());
  dir_.Write(
      "art/glow_ani.png",
      *[] {
        Picture one(10, 10);
        one.Fill(kGreen);
        return one;
      }()
           .EncodePng());
  SetSpriteArtFolder(dir_.File("art"));
  auto image = Make<Image>("lamp");
  image->SetRect(20, 20, 60, 40);
  image->SetAnimation(c.animation, 3, 300);
  image->SetFrame(c.frame);
  root_->Attach(std::move(image));
  const Picture p = Draw();
  for (auto [x, y] : {std::pair{50, 40}, {20, 20}, {79, 59}, {20, 59}, {79, 20}})
    EXPECT_EQ(p.Pixel(x, y), c.expected) << x << "," << y;
  EXPECT_EQ(AlphaOf(p.Pixel(85, 40)), 0);
  EXPECT_TRUE(MissingSpriteArt().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationFrameTest,
    ::testing::Values(FrameCase{"TheFirstFrame", "lamp_ani", 0, MakeColor(200, 0, 0)},
                      FrameCase{"AMiddleFrame", "lamp_ani", 1, kGreen},
                      FrameCase{"TheLastFrame", "lamp_ani", 2, MakeColor(0, 0, 200)},
                      FrameCase{"OnePictureForEveryFrame", "glow_ani", 2, kGreen}),
    qm::testing::ByName());

// A tiled fill: a picture of four coloured quarters laid in 20 x 20 tiles over a 50 x 30 image
// from its top-left corner, the last column and row cut at the image's edge; with mirroring, every
// second column is the tile flipped left to right and every second row top to bottom, as the
// image's flags say.
struct TilesCase {
  const char* name;
  FillMode mode;
  bool flip_x, flip_y;
  // The quarter seen in the middle of the top-left quarter of each tile: (column, row) -> colour.
  Color second_column, third_column, second_row, second_row_second_column;
};

void PrintTo(const TilesCase& c, std::ostream* os) {
  *os << c.name;
}

class SpriteTilesTest : public SpriteArtTest, public ::testing::WithParamInterface<TilesCase> {};

constexpr Color kQuarterNw = MakeColor(200, 0, 0);
constexpr Color kQuarterNe = MakeColor(0, 200, 0);
constexpr Color kQuarterSw = MakeColor(0, 0, 200);
constexpr Color kQuarterSe = MakeColor(200, 200, 0);

// The art corner_spr: a picture of the four coloured quarters above.
void WriteQuarters(qm::testing::TempDir& dir) {
  Picture quarters(10, 10);
  const Color colors[2][2] = {{kQuarterNw, kQuarterNe}, {kQuarterSw, kQuarterSe}};
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) {
      Picture part(5, 5);
      part.Fill(colors[row][column]);
      quarters.Draw(part, Rect{5.0 * column, 5.0 * row, 5, 5});
    }
  dir.Write("art/corner_spr.png", *quarters.EncodePng());
  SetSpriteArtFolder(dir.File("art"));
}

TEST_P(SpriteTilesTest, TheFillLaysItsTilesFromTheTopLeftAndMirrorsEverySecondAsItSays) {
  const TilesCase& c = GetParam();
  WriteQuarters(dir_);
  auto image = Make<Image>("frame", "corner_spr");
  image->SetRect(10, 10, 50, 30);
  image->SetFillMode(c.mode);
  image->SetTextureSize(20, 20);
  image->SetFlip(c.flip_x, c.flip_y);
  root_->Attach(std::move(image));
  const Picture p = Draw();
  // The first tile is the picture as it is, at the tile's size.
  EXPECT_EQ(p.Pixel(15, 15), kQuarterNw);
  EXPECT_EQ(p.Pixel(25, 15), kQuarterNe);
  EXPECT_EQ(p.Pixel(15, 25), kQuarterSw);
  // The top-left quarter's spot of the other tiles.
  EXPECT_EQ(p.Pixel(35, 15), c.second_column);
  EXPECT_EQ(p.Pixel(55, 15), c.third_column);
  EXPECT_EQ(p.Pixel(15, 35), c.second_row);
  EXPECT_EQ(p.Pixel(35, 35), c.second_row_second_column);
  // Nothing past the image's edges, though its last tiles reach further.
  EXPECT_EQ(AlphaOf(p.Pixel(62, 15)), 0);
  EXPECT_EQ(AlphaOf(p.Pixel(15, 42)), 0);
  EXPECT_TRUE(MissingSpriteArt().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteTilesTest,
    ::testing::Values(TilesCase{"Tiled", FillMode::Tiled, false, false, kQuarterNw, kQuarterNw,
                                kQuarterNw, kQuarterNw},
                      TilesCase{"TiledIgnoresTheFlipFlags", FillMode::Tiled, true, true, kQuarterNw,
                                kQuarterNw, kQuarterNw, kQuarterNw},
                      TilesCase{"MirroredBothWays", FillMode::MirroredTiled, true, true, kQuarterNe,
                                kQuarterNw, kQuarterSw, kQuarterSe},
                      TilesCase{"MirroredLeftToRight", FillMode::MirroredTiled, true, false,
                                kQuarterNe, kQuarterNw, kQuarterNw, kQuarterNe},
                      TilesCase{"MirroredTopToBottom", FillMode::MirroredTiled, false, true,
                                kQuarterNw, kQuarterNw, kQuarterSw, kQuarterSw},
                      TilesCase{"MirroredWithoutFlips", FillMode::MirroredTiled, false, false,
                                kQuarterNw, kQuarterNw, kQuarterNw, kQuarterNw}),
    qm::testing::ByName());

// A whole image shows its picture mirrored within its rectangle as its flags say: the right end
// of a strip is its left end's picture flipped.
struct WholeCase {
  const char* name;
  bool flip_x, flip_y;
  Color top_left, top_right, bottom_left;  // the quarters seen at the image's corners
};

void PrintTo(const WholeCase& c, std::ostream* os) {
  *os << c.name;
}

class WholeMirrorTest : public SpriteArtTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeMirrorTest, AWholeImageIsMirroredAsItsFlagsSay) {
  const WholeCase& c = GetParam();
  WriteQuarters(dir_);
  auto image = Make<Image>("end", "corner_spr");
  image->SetRect(10, 10, 40, 40);
  image->SetFlip(c.flip_x, c.flip_y);
  root_->Attach(std::move(image));
  const Picture p = Draw();
  EXPECT_EQ(p.Pixel(20, 20), c.top_left);
  EXPECT_EQ(p.Pixel(40, 20), c.top_right);
  EXPECT_EQ(p.Pixel(20, 40), c.bottom_left);
  EXPECT_EQ(AlphaOf(p.Pixel(55, 20)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeMirrorTest,
    ::testing::Values(WholeCase{"AsItIs", false, false, kQuarterNw, kQuarterNe, kQuarterSw},
                      WholeCase{"LeftToRight", true, false, kQuarterNe, kQuarterNw, kQuarterSe},
                      WholeCase{"TopToBottom", false, true, kQuarterSw, kQuarterSe, kQuarterNw},
                      WholeCase{"BothWays", true, true, kQuarterSe, kQuarterSw, kQuarterNe}),
    qm::testing::ByName());

// Two tiles that meet within a pixel leave no seam of what lies below: their edge is laid on the
// pixel's edge.
TEST_F(SpriteArtTest, TilesMeetWithoutASeam) {
  auto image = Make<Image>("plate", "tree_spr");
  image->SetRect(10.25, 10, 40.5, 20);
  image->SetFillMode(FillMode::MirroredTiled);
  image->SetTextureSize(20.25, 20);
  image->SetFlip(true, false);
  root_->Attach(image);
  Picture p(100, 100);
  p.Fill(MakeColor(200, 0, 0));
  DrawTree(*root_, p, Rect{0, 0, 100, 100});
  for (int x = 11; x < 50; ++x) EXPECT_EQ(p.Pixel(x, 20), kGreen) << x;
}

// A tile without a size spans the image, and a fill without a picture is its box with its id
// unmirrored, tile by tile.
TEST_F(SpriteArtTest, AFillWithoutATileSizeIsTheWholePictureAndWithoutArtItsBoxes) {
  auto image = Make<Image>("frame", "tree_spr");
  image->SetRect(10, 10, 60, 40);
  image->SetFillMode(FillMode::MirroredTiled);
  image->SetFlip(true, true);
  root_->Attach(image);
  EXPECT_EQ(Draw().Pixel(65, 45), kGreen);
  image->SetSprite("bush_spr");
  image->SetTextureSize(30, 40);
  SpriteLegend legend;
  const Picture boxes = Draw(&legend);
  EXPECT_TRUE(legend.Names("bush_spr"));
  // The second tile's box has its own border where the first one ends.
  EXPECT_NE(boxes.Pixel(40, 45), boxes.Pixel(55, 45));
  EXPECT_EQ(boxes.Pixel(25, 45), boxes.Pixel(55, 45));
}

TEST_F(SpriteArtTest, AnAnimationWithoutAPictureIsItsBox) {
  auto image = Make<Image>("lamp");
  image->SetRect(10, 10, 80, 80);
  image->SetAnimation("smoke_ani", 4, 400);
  image->SetFrame(2);
  root_->Attach(std::move(image));
  const Picture with_art = Draw();
  EXPECT_EQ(MissingSpriteArt(), std::vector<std::string>{"smoke_ani"});
  SetSpriteArtFolder("");
  const Picture boxes = Draw();
  for (int at : {12, 30, 50, 70}) EXPECT_EQ(with_art.Pixel(at, at), boxes.Pixel(at, at)) << at;
}

TEST_F(SpriteArtTest, APictureIsReadOnceForTheWholeRun) {
  Put("tree_spr", {0, 0, 50, 50});
  EXPECT_EQ(Draw().Pixel(25, 25), kGreen);
  Picture red(10, 10);
  red.Fill(MakeColor(200, 0, 0));
  dir_.Write("art/tree_spr.png", *red.EncodePng());
  EXPECT_EQ(Draw().Pixel(25, 25), kGreen);
  SetSpriteArtFolder(dir_.File("art"));  // naming the folder again reads it anew
  EXPECT_EQ(Draw().Pixel(25, 25), MakeColor(200, 0, 0));
}

// A picture whose every pixel differs from its neighbours, some of them see-through, so that a
// sample taken a fraction of a pixel off shows.
Picture Patterned(int width, int height) {
  Picture out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Picture dot(1, 1);
      dot.Fill(MakeColor((x * 53 + y * 17) % 256, (x * 29 + y * 71) % 256, (x * y * 13) % 256,
                         (x + y) % 3 == 0 ? 128 : 255));
      out.Draw(dot, Rect{double(x), double(y), 1, 1});
    }
  return out;
}

struct ScaledCase {
  const char* name;
  Rect box;
  double alpha;
};

void PrintTo(const ScaledCase& c, std::ostream* os) {
  *os << c.name;
}

class SpriteArtScaledTest : public SpriteArtTest,
                            public ::testing::WithParamInterface<ScaledCase> {};

// A sprite drawn again at the same size is painted from its kept scaled copy, pixel for pixel
// what the first drawing gave.
TEST_P(SpriteArtScaledTest, AKeptScaledCopyPaintsTheSamePixels) {
  const ScaledCase& c = GetParam();
  dir_.Write("art/tile_spr.png", *Patterned(13, 9).EncodePng());
  SetSpriteArtFolder(dir_.File("art"));
  Picture under(100, 100);
  under.Fill(MakeColor(90, 60, 200));
  Put("tile_spr", c.box);
  root_->children().back()->SetAlpha(c.alpha);
  auto draw = [&] {
    Picture p = under.Copy();
    DrawTree(*root_, p, Rect{0, 0, 100, 100});
    return p;
  };
  const Picture first = draw();
  const Picture kept = draw();
  int differing = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (first.Pixel(x, y) != kept.Pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
  // The second drawing made the copy.
  bool scaled_again = false;
  EXPECT_NE(ScaledSpriteArt("tile_spr", int(c.box.w), int(c.box.h),
                            [&] {
                              scaled_again = true;
                              return Picture(1, 1);
                            }),
            nullptr);
  EXPECT_FALSE(scaled_again);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteArtScaledTest,
                         ::testing::Values(ScaledCase{"Enlarged", {7, 11, 61, 40}, 1},
                                           ScaledCase{"Shrunk", {90, 3, 7, 5}, 1},
                                           ScaledCase{"StretchedOneWay", {0, 50, 100, 9}, 1},
                                           ScaledCase{"SeenThrough", {20, 20, 39, 27}, 0.45}),
                         qm::testing::ByName());

// A size asked for once, as each step of a zoom is, is scaled each time; from its second asking
// on it is kept.
TEST_F(SpriteArtTest, ASizeIsKeptFromItsSecondAskingOn) {
  int scaled = 0;
  auto scale = [&] {
    ++scaled;
    return Picture(4, 4);
  };
  for (int step = 10; step < 60; ++step)
    EXPECT_NE(ScaledSpriteArt("tree_spr", step, step, scale), nullptr);
  EXPECT_EQ(scaled, 50);
  const auto kept = ScaledSpriteArt("tree_spr", 20, 20, scale);
  EXPECT_EQ(scaled, 51);
  EXPECT_EQ(ScaledSpriteArt("tree_spr", 20, 20, scale), kept);
  EXPECT_EQ(scaled, 51);
  ScaledSpriteArt("bush_spr", 20, 20, scale);  // another sprite, its own
  EXPECT_EQ(scaled, 52);
  SetSpriteArtFolder(dir_.File("art"));  // the pictures read anew, and their copies made anew
  EXPECT_NE(ScaledSpriteArt("tree_spr", 20, 20, scale), kept);
  EXPECT_EQ(scaled, 53);
}

// The kept copies have a budget: past it, the sizes asked for longest ago are scaled anew when
// asked for again, and the latest stay.
TEST_F(SpriteArtTest, PastTheBudgetTheSizesAskedForLongestAgoGo) {
  int scaled = 0;
  auto scale = [&] {
    ++scaled;
    return Picture(2048, 1024);
  };
  const std::vector<std::string> ids = {"a_spr", "b_spr", "c_spr", "d_spr", "e_spr"};
  for (const std::string& id : ids)
    for (int asking = 0; asking < 2; ++asking) ScaledSpriteArt(id, 2048, 1024, scale);
  EXPECT_EQ(scaled, 10);
  ScaledSpriteArt("e_spr", 2048, 1024, scale);
  EXPECT_EQ(scaled, 10);
  ScaledSpriteArt("a_spr", 2048, 1024, scale);
  EXPECT_EQ(scaled, 11);
}

}  // namespace
}  // namespace qm::engine
