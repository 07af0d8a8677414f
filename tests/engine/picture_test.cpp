// Pictures: composing one into another, the PNG form and its files, refusing what is no PNG, and
// the screenshots and compositions the game takes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/files.h"
#include "engine/filled_rect.h"
#include "engine/image.h"
#include "engine/picture.h"
#include "engine/screen.h"
#include "engine/screenshot.h"
#include "engine/stage.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

constexpr Color kRed = MakeColor(255, 0, 0);
constexpr Color kGreen = MakeColor(0, 255, 0);
constexpr Color kBlue = MakeColor(0, 0, 255);

using PictureTest = qm::testing::RunTest;

// A 4 x 3 picture with a colour of its own in every pixel, some of them see-through.
Picture Sample() {
  Picture p(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      Picture dot(1, 1);
      dot.Fill(MakeColor(x * 60, y * 100, 255 - x * 50, x == 3 ? 128 : 255));
      p.Draw(dot, {double(x), double(y), 1, 1});
    }
  return p;
}

void ExpectSamePixels(const Picture& a, const Picture& b, int tolerance = 0) {
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Color ca = a.Pixel(x, y);
      const Color cb = b.Pixel(x, y);
      const bool near = std::abs(RedOf(ca) - RedOf(cb)) <= tolerance &&
                        std::abs(GreenOf(ca) - GreenOf(cb)) <= tolerance &&
                        std::abs(BlueOf(ca) - BlueOf(cb)) <= tolerance &&
                        AlphaOf(ca) == AlphaOf(cb);
      EXPECT_TRUE(near) << "(" << x << "," << y << ") " << fmt::format("{:08X} {:08X}", ca, cb);
    }
}

TEST_F(PictureTest, ANewPictureIsTransparentAndItsSidesAreBounded) {
  Picture p(3, 2);
  EXPECT_EQ(p.width(), 3);
  EXPECT_EQ(p.height(), 2);
  EXPECT_EQ(p.Pixel(1, 1), 0u);
  EXPECT_EQ(p.Pixel(-1, 0), 0u);
  EXPECT_EQ(p.Pixel(3, 0), 0u);
  EXPECT_TRUE(Picture().empty());
  EXPECT_TRUE(Picture(-5, 10).empty());
  EXPECT_EQ(Picture(kMaxPictureSide + 100, 1).width(), kMaxPictureSide);
}

TEST_F(PictureTest, APictureIsDrawnIntoAnotherAtAPlaceAndScale) {
  Picture dot(2, 2);
  dot.Fill(kRed);
  Picture canvas(10, 10);
  canvas.Fill(kBlue);
  canvas.Draw(dot, {4, 2, 4, 6});
  EXPECT_EQ(canvas.Pixel(5, 5), kRed);
  EXPECT_EQ(canvas.Pixel(7, 7), kRed);
  EXPECT_EQ(canvas.Pixel(3, 5), kBlue);
  EXPECT_EQ(canvas.Pixel(5, 8), kBlue);
  canvas.Draw(dot, {0, 0, 2, 2}, 0.5);
  EXPECT_EQ(RedOf(canvas.Pixel(0, 0)), 128);
  EXPECT_EQ(BlueOf(canvas.Pixel(0, 0)), 127);
}

TEST_F(PictureTest, ACopyHasItsOwnPixels) {
  Picture a = Sample();
  Picture b = a.Copy();
  b.Fill(kGreen);
  EXPECT_NE(a.Pixel(0, 0), kGreen);
  ExpectSamePixels(a, Sample());
  Picture moved = std::move(b);
  EXPECT_EQ(moved.Pixel(2, 2), kGreen);
}

// A picture with see-through pixels is written as RGBA, an opaque one (a screenshot) as RGB;
// either reads back as it was.
TEST_F(PictureTest, ThePngFormKeepsEveryPixel) {
  Picture opaque(4, 3);
  opaque.Fill(MakeColor(0, 0, 0));
  opaque.Draw(Sample(), {0, 0, 4, 3});
  struct Case {
    const char* name;
    const Picture& picture;
    char colour_type;  // of the PNG header: 6 RGBA, 2 RGB
    int tolerance;     // half-transparent pixels pass through premultiplication: one step
  };
  const Picture sample = Sample();
  for (const Case& c : {Case{"see-through", sample, 6, 1}, Case{"opaque", opaque, 2, 0}}) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> png = c.picture.EncodePng();
    ASSERT_TRUE(png);
    EXPECT_EQ(png->substr(1, 3), "PNG");
    EXPECT_EQ((*png)[25], c.colour_type);
    std::string error;
    std::optional<Picture> back = DecodePng(*png, &error);
    ASSERT_TRUE(back) << error;
    ExpectSamePixels(c.picture, *back, c.tolerance);
  }
  EXPECT_FALSE(Picture().EncodePng());
}

TEST_F(PictureTest, PngFilesGoThroughTheEnginesFiles) {
  const std::string path = home_.File("shots/sample.png");
  std::string error;
  ASSERT_TRUE(SavePng(Sample(), path, &error)) << error;
  std::optional<Picture> back = LoadPng(path, &error);
  ASSERT_TRUE(back) << error;
  ExpectSamePixels(Sample(), *back, 1);
  EXPECT_FALSE(LoadPng(home_.File("missing.png"), &error));
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
  EXPECT_FALSE(SavePng(Picture(), home_.File("empty.png"), &error));
  EXPECT_FALSE(FileExists(home_.File("empty.png")));
  // Encoded on the writer thread: a read of the file waits for it.
  const std::string away = home_.File("shots/away.png");
  SavePngInBackground(Sample(), away);
  back = LoadPng(away, &error);
  ASSERT_TRUE(back) << error;
  ExpectSamePixels(Sample(), *back, 1);
}

struct BadPngCase {
  std::string name;
  std::string bytes;
  std::string reason;  // a part of the error text
};
void PrintTo(const BadPngCase& c, std::ostream* os) {
  *os << c.name;
}

// A valid PNG of the sample, then changed by the case.
std::string SamplePng() {
  return *Sample().EncodePng();
}
std::string WithSize(std::uint32_t width, std::uint32_t height) {
  std::string png = SamplePng();
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  return png;
}
std::string Damaged() {
  std::string png = SamplePng();
  const std::size_t data = png.find("IDAT") + 6;
  for (std::size_t i = data; i < data + 8 && i < png.size(); ++i)
    png[i] = static_cast<char>(~png[i]);
  return png;
}

class BadPngTest : public PictureTest, public ::testing::WithParamInterface<BadPngCase> {};

TEST_P(BadPngTest, IsRefusedWithAReason) {
  const BadPngCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(DecodePng(c.bytes, &error));
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPngTest,
    ::testing::Values(
        BadPngCase{"empty", "", "not a PNG"},
        BadPngCase{"text", "return { version = 3 }\n-- a save, not a picture", "not a PNG"},
        BadPngCase{"header_only", SamplePng().substr(0, 30), "damaged PNG"},
        BadPngCase{"cut_short", SamplePng().substr(0, SamplePng().size() - 20), "damaged PNG"},
        BadPngCase{"damaged_data", Damaged(), "damaged PNG"},
        BadPngCase{"huge", WithSize(100000, 100000), "100000 x 100000"},
        BadPngCase{"no_pixels", WithSize(0, 3), "0 x 3"}),
    qm::testing::ByName());

// A stage (200 x 100 unless said) showing a screen with a red panel on its left (on its left
// half unless said).
Screen* ScreenWithRedPanel(double width = 200, double height = 100, double panel_width = 100) {
  SetStageSize(width, height);
  auto screen = MakeScreen<Screen>("map");
  screen->SetRect(0, 0, width, height);
  Stage().Attach(screen);
  auto panel = Make<FilledRect>("panel", kRed);
  panel->SetRect(0, 0, panel_width, height);
  screen->Attach(panel);
  return screen.get();
}

TEST_F(PictureTest, AScreenshotShowsTheStageOverBlackAtTheLogicalScreensSize) {
  Screen* screen = ScreenWithRedPanel();
  auto dialog = MakeDialog<Dialog>("dlg");
  dialog->SetRect(50, 25, 100, 50);
  auto dialog_back = Make<FilledRect>("back", kBlue);
  dialog_back->SetRect(50, 25, 100, 50);
  dialog->Attach(dialog_back);
  screen->AttachDialog(dialog);
  dialog->Open();

  Picture shot = TakeScreenshot();
  EXPECT_EQ(shot.width(), 200);
  EXPECT_EQ(shot.height(), 100);
  EXPECT_EQ(shot.Pixel(10, 10), kRed);
  EXPECT_EQ(shot.Pixel(100, 50), kBlue);  // the open dialog above the screen
  EXPECT_EQ(shot.Pixel(190, 10), MakeColor(0, 0, 0));
}

// The tester's picture: the screen as the screenshot shows it, with the legend of the numbered
// sprites in a band below; no band when every sprite's id fits its box.
TEST_F(PictureTest, ALabelledScreenshotAddsTheLegendBelowTheScreenWhenItNeedsOne) {
  Screen* screen = ScreenWithRedPanel();
  EXPECT_EQ(TakeLabelledScreenshot().height(), 100);
  auto corner = Make<Image>("corner", "common_dlg_ui_angle_left_up_spr");
  corner->SetRect(150, 10, 20, 20);
  screen->Attach(corner);
  Picture shot = TakeLabelledScreenshot();
  EXPECT_EQ(shot.width(), 200);
  EXPECT_GT(shot.height(), 100);
  EXPECT_EQ(shot.Pixel(10, 10), kRed);
  EXPECT_EQ(TakeScreenshot().height(), 100);
}

// The tester's picture is drawn at the device's pixels, the logical screen filling them: on a
// device twice as high as its logical screen (a phone), and on one of another shape (a notched
// phone, its logical width a whole even number of points), to the last column and row. The
// game's own screenshot keeps the logical size.
TEST(PictureDeviceTest, ALabelledScreenshotIsDrawnAtTheDevicesPixels) {
  struct Case {
    const char* name;
    double logical_w, logical_h, panel_w;
    int device_w, device_h;
    int black_x;  // a column right of the red panel, or -1 where it fills the screen
  };
  for (const Case& c : {Case{"twice as high", 200, 100, 100, 400, 200, 380},
                        Case{"another shape", 692, 320, 692, 2436, 1125, -1}}) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    ScreenWithRedPanel(c.logical_w, c.logical_h, c.panel_w);
    Display().logical_width = c.logical_w;
    Display().logical_height = c.logical_h;
    Display().device_width = c.device_w;
    Display().device_height = c.device_h;
    Picture shot = TakeLabelledScreenshot();
    EXPECT_EQ(shot.width(), c.device_w);
    EXPECT_EQ(shot.height(), c.device_h);
    EXPECT_EQ(shot.Pixel(0, 0), kRed);
    EXPECT_EQ(shot.Pixel(20, 20), kRed);
    if (c.black_x >= 0) {
      EXPECT_EQ(shot.Pixel(c.black_x, 20), MakeColor(0, 0, 0));
    } else {
      EXPECT_EQ(shot.Pixel(c.device_w - 1, c.device_h - 1), kRed);
    }
    EXPECT_EQ(TakeScreenshot().width(), c.logical_w);
  }
}

TEST_F(PictureTest, ACompositionFillsAPictureOfTheGivenSizeOverTransparency) {
  auto frame = Make<Widget>("photo_dlg");
  frame->SetRect(0, 0, 1024, 768);
  auto inner = Make<FilledRect>("inner", kGreen);
  inner->SetRect(512, 0, 512, 768);
  frame->Attach(inner);
  Picture photo = RenderComposition(*frame, 480, 320);
  EXPECT_EQ(photo.width(), 480);
  EXPECT_EQ(photo.height(), 320);
  EXPECT_EQ(photo.Pixel(100, 100), 0u);
  EXPECT_EQ(photo.Pixel(300, 100), kGreen);
}

TEST_F(PictureTest, PhotosAreKeptInTheUserFolderOnly) {
  std::string error;
  EXPECT_FALSE(SaveToUserFolder(Sample(), "photos/town.png", &error));
  EXPECT_NE(error.find("no user folder"), std::string::npos) << error;

  SetUserFolder(home_.File("user"));
  ASSERT_TRUE(SaveToUserFolder(Sample(), "photos/town.png", &error)) << error;
  EXPECT_TRUE(LoadPng(home_.File("user/photos/town.png")));
  for (const std::string unsafe : {"../town.png", "/tmp/town.png", "photos/../../town.png", ""}) {
    EXPECT_FALSE(SaveToUserFolder(Sample(), unsafe, &error)) << unsafe;
    EXPECT_NE(error.find("not a relative path"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace qm::engine
