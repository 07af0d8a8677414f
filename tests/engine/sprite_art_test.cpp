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
  EXPECT_EQ(p.Pixel(21, 21), kGreen);   // the picture fills the box to its corners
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
  EXPECT_NE(p.Pixel(0, 10), kGreen);  // the border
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
    for (int at : {12, 30, 50, 70})
      EXPECT_EQ(p->Pixel(at, at), boxes.Pixel(at, at)) << at;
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

class AnimationFrameTest : public SpriteArtTest,
                           public ::testing::WithParamInterface<FrameCase> {};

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
  dir_.Write("art/glow_ani.png", *[] {
    Picture one(10, 10);
    one.Fill(kGreen);
    return one;
  }().EncodePng());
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

}  // namespace
}  // namespace qm::engine
