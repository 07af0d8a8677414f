// Font metrics, alignment texts and label measurement.
#include "engine/label.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/font_metrics.h"
#include "engine/font_table.h"
#include "engine/text_style.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

using FontMetrics = qm::testing::RunTest;

// The size is the font table's for the device class; the number in an id means nothing.
TEST_F(FontMetrics, SizeComesFromTheFontTableForTheDeviceClass) {
  SetFontRow("title_fnt", FontRow{FontFace::SerifBold, 28, 14, MakeColor(0, 0, 0)});
  SetFontRow("console_white_30_fnt", FontRow{FontFace::Mono, 16, 16, MakeColor(0, 0, 0)});
  struct Case {
    const char* id;
    const char* device_class;
    double size;
  } cases[] = {
      {"title_fnt", kTabletClass, 28},
      {"title_fnt", kSmartphoneClass, 14},
      {"console_white_30_fnt", kTabletClass, 16},
      {"xxx_24_fnt", kTabletClass, kDefaultFontSize},
      {"", kSmartphoneClass, kDefaultFontSize},
  };
  for (const auto& c : cases) {
    DeviceProfile device;
    device.device_class = c.device_class;
    SetDevice(device);
    FontInfo f = GetFontInfo(c.id);
    EXPECT_DOUBLE_EQ(f.size, c.size) << c.id << " on " << c.device_class;
    EXPECT_DOUBLE_EQ(f.glyph_width, c.size * 0.5) << c.id;
    EXPECT_DOUBLE_EQ(f.line_height, c.size * 1.15) << c.id;
  }
  // A font the table lacks is noted once; the empty id is no font at all.
  EXPECT_EQ(MissingFonts(), std::vector<std::string>{"xxx_24_fnt"});
}

TEST_F(FontMetrics, WrapsAtSpacesBreaksLongWordsAndCountsUtf8Glyphs) {
  // Size 20: glyphs 10 wide, lines 23 high; a width of 100 holds 10 glyphs.
  struct Case {
    const char* text;
    double wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"hello world", 0, {"hello world"}},
      {"hello world", 100, {"hello", "world"}},
      {"one two three four", 100, {"one two", "three four"}},
      {"abcdefghijklmno", 100, {"abcdefghij", "klmno"}},
      {"a\n\nb", 0, {"a", "", "b"}},
      {"  spaced   out  ", 100, {"spaced out"}},
      {"ééééé ééééé", 100, {"ééééé", "ééééé"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextMetrics m = MeasureText(c.text, "f_20_fnt", c.wrap);
    EXPECT_EQ(m.lines, c.lines);
    EXPECT_DOUBLE_EQ(m.height, 23.0 * c.lines.size());
  }
  EXPECT_EQ(GlyphCount("ééé"), 3);
  EXPECT_DOUBLE_EQ(MeasureText("ééé", "f_20_fnt").width, 30);
  EXPECT_DOUBLE_EQ(MeasureText("", "f_20_fnt").height, 0);
}

TEST(Alignment, TextsOfTheLayouts) {
  struct Case {
    const char* text;
    Alignment a;
  } cases[] = {
      {"LEFT|MIDDLE", {HAlign::Left, VAlign::Middle}},
      {"CENTER|TOP", {HAlign::Center, VAlign::Top}},
      {"RIGHT|BOTTOM", {HAlign::Right, VAlign::Bottom}},
      {"CENTER|CENTER", {HAlign::Center, VAlign::Middle}},
      {"CENTER", {HAlign::Center, VAlign::Middle}},
      {"RIGHT", {HAlign::Right, VAlign::Middle}},
      {"left|top", {HAlign::Left, VAlign::Top}},
      {"TOP|LEFT", {HAlign::Left, VAlign::Top}},
      {"", {HAlign::Left, VAlign::Top}},
      {"SIDEWAYS", {HAlign::Center, VAlign::Middle}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseAlignment(c.text), c.a) << c.text;
}

using LabelTest = qm::testing::RunTest;

TEST_F(LabelTest, MeasuresAndPlacesItsText) {
  auto label = Make<Label>("title_lbl", "Quest complete");
  label->SetFont("title_20_fnt");
  label->SetRect(100, 50, 200, 100);
  EXPECT_EQ(label->MeasuredSize(), (Point{140, 23}));
  label->SetAlignment("CENTER|MIDDLE");
  EXPECT_EQ(label->TextRect(), (Rect{130, 88.5, 140, 23}));
  label->SetAlignment("RIGHT|BOTTOM");
  EXPECT_EQ(label->TextRect(), (Rect{160, 127, 140, 23}));
  // Wrapped at its own width, then at a given one.
  label->SetRect(100, 50, 100, 100);
  label->SetWrap(true);
  EXPECT_EQ(label->Lines(), (std::vector<std::string>{"Quest", "complete"}));
  EXPECT_EQ(label->MeasuredSize(), (Point{80, 46}));
  EXPECT_EQ(label->MeasureWrapped(60), (Point{60, 69}));  // "comple", "te"
  EXPECT_EQ(label->MeasureWrapped(200), (Point{140, 23}));
}

// A box two lines of its font high (46 at size 20) is a text box: the text wraps at its width.
TEST_F(LabelTest, ABoxTwoLinesHighWrapsItsText) {
  auto label = Make<Label>("info_lbl", "Quest complete");
  label->SetFont("title_20_fnt");
  label->SetRect(0, 0, 100, 46);
  EXPECT_EQ(label->Lines(), (std::vector<std::string>{"Quest", "complete"}));
  label->SetRect(0, 0, 100, 45.9);
  EXPECT_EQ(label->Lines(), (std::vector<std::string>{"Quest complete"}));
}

}  // namespace
}  // namespace qm::engine
